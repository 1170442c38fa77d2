// JPS+ against Jump Point Search: its jumps come from a table worked out once per map, so
// it must take the very jump points JPS takes, in the same order, on every board and under
// every moves rule, and build its table again when, and only when, a wall changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchFixture.h"
#include "search/Heuristics.h"
#include "search/JumpPlusFinder.h"
#include "search/JumpPointFinder.h"

namespace {

// What a run leaves and reports: the board as text, the events in order, the path.
struct Outcome {
    bool found = false;
    std::string board;
    std::vector<SearchEvent> events;
    Path path;
};

class EventLog : public StepObserver {
public:
    bool step(const Grid&, const PathfinderBase&) override { return true; }
    void note(const SearchEvent& event) override { events.push_back(event); }
    std::vector<SearchEvent> events;
};

Outcome run_on(PathfinderBase& finder, Grid& grid, Moves moves) {
    finder.set_options({moves, default_heuristic(moves), 1.0});
    EventLog log;
    Outcome outcome;
    outcome.found = finder.search(grid, &log);
    outcome.board = board_to_text(grid);
    outcome.events = log.events;
    outcome.path = finder.get_final_path();
    return outcome;
}

void expect_same_run(const Outcome& jps, const Outcome& plus) {
    EXPECT_EQ(plus.found, jps.found);
    EXPECT_EQ(plus.board, jps.board);
    EXPECT_EQ(plus.path, jps.path);
    EXPECT_TRUE(plus.events == jps.events) << "the jump points are taken in another order";
}

TEST(JumpPlus, TakesTheJumpPointsOfJumpPointSearchOnEveryBoardAndRule) {
    // Ends on a line with each other, beside walls, in corners, and boards with no way
    // through; then random boards from open to dense, where jump points crowd.
    std::vector<Grid> boards{
        board_from_text("S...E"),
        board_from_text("S..../.###./.#E#./.#.#./....."),
        board_from_text("S.#../..#../..#.E/....."),
        board_from_text("E.#../.#.#./..#.S"),
        board_from_text("S#.../##.../...#E"),
        board_from_text("...../.S.#./...#./.#..E/....."),
        board_from_text("..E../...../...../...../S...."),
        board_from_text("S...../.#.#../....#./.#...E"),
    };
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const int rows = 2 + static_cast<int>(seed % 23);
        const int cols = 2 + static_cast<int>((seed * 5) % 29);
        boards.push_back(random_board(seed, rows, cols, 0.06 * static_cast<double>(seed % 8)));
    }
    for (std::size_t b = 0; b < boards.size(); ++b) {
        for (const Moves moves : ALL_MOVES) {
            SCOPED_TRACE("board " + std::to_string(b) + ": " + board_to_text(boards[b]) + ", " + moves_name(moves));
            JumpPointFinder jps;
            JumpPlusFinder plus;
            Grid for_jps = boards[b];
            Grid for_plus = boards[b];
            expect_same_run(run_on(jps, for_jps, moves), run_on(plus, for_plus, moves));
            // And again on the boards as the runs left them: the table is kept, the marks
            // of the run before are taken over as they stand.
            expect_same_run(run_on(jps, for_jps, moves), run_on(plus, for_plus, moves));
            EXPECT_EQ(plus.tables_built(), 1);
        }
    }
}

TEST(JumpPlus, AWallPaintedBetweenTwoRunsIsJumpedAround) {
    for (const Moves moves : ALL_MOVES) {
        SCOPED_TRACE(moves_name(moves));
        JumpPlusFinder plus;
        Grid grid = board_from_text("S......./......../......../.......E");
        run_on(plus, grid, moves);
        EXPECT_EQ(plus.tables_built(), 1);
        EXPECT_GT(plus.table_bytes(), 0u);
        const auto back_to_bare = [&] {
            for (int index = 0; index < grid.get_rows() * grid.get_cols(); ++index) {
                const CellState state = grid.get_cell_at(index);
                if (state == CellState::Visited || state == CellState::Path) grid.set_cell_at(index, CellState::Empty);
            }
        };

        // The start moved and the marks gone: the walls stand as they were.
        back_to_bare();
        grid.set_cell(0, 0, CellState::Empty);
        grid.set_cell(1, 0, CellState::Start);
        run_on(plus, grid, moves);
        EXPECT_EQ(plus.tables_built(), 1);

        // Walls across the middle: the way now runs round their end.
        back_to_bare();
        for (int c = 1; c < 7; ++c) grid.set_cell(2, c, CellState::Wall);
        grid.set_cell(1, 7, CellState::Wall);
        Grid for_fresh = grid;
        const Outcome after_edit = run_on(plus, grid, moves);
        EXPECT_EQ(plus.tables_built(), 2);
        EXPECT_TRUE(after_edit.found);
        JumpPointFinder fresh;
        expect_same_run(run_on(fresh, for_fresh, moves), after_edit);
    }
}

TEST(JumpPlus, AnotherBoardOfTheSameSizeGetsATableOfItsOwn) {
    // Both boards are made the same way, so only their walls tell them apart.
    const Grid open = board_from_text("S..../...../....E");
    const Grid walled = board_from_text("S.#../..#../..#.E");
    JumpPlusFinder plus;
    Grid first = open;
    EXPECT_TRUE(run_on(plus, first, Moves::Four).found);
    Grid second = walled;
    EXPECT_FALSE(run_on(plus, second, Moves::Four).found);
    EXPECT_EQ(plus.tables_built(), 2);
    // Under another rule, another table.
    Grid third = walled;
    EXPECT_FALSE(run_on(plus, third, Moves::EightAlways).found);
    EXPECT_EQ(plus.tables_built(), 3);
}

}  // namespace
