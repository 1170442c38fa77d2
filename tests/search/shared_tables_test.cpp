// The finders of one program keep one set of tables between them (make_finders). Each
// must still search exactly as a finder with tables of its own: after any other finder's
// runs, on boards larger and smaller than those before, and when the run numbers that
// tell one run's marks from another's have come round again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "search/Heuristics.h"
#include "SearchFixture.h"
#include "search/DijkstraFinder.h"
#include "search/Registry.h"

namespace {

// What a run came to: the board as it left it (the explored cells and the path) and what
// the finder reports.
struct Outcome {
    bool found = false;
    std::string board;
    std::vector<std::vector<int>> path;
    int explored = 0;
    double cost = 0;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome run_once(PathfinderBase& finder, const Grid& board, Moves moves, unsigned seed) {
    finder.set_options({moves, default_heuristic(moves), 1.0});
    // The random walk draws from the C library's generator: the same numbers for both.
    std::srand(seed);
    Grid grid = board;
    Outcome outcome;
    outcome.found = finder.search(grid);
    outcome.board = board_to_text(grid);
    outcome.path = finder.get_final_path();
    outcome.explored = finder.explored_cells();
    outcome.cost = finder.path_cost();
    return outcome;
}

// One finder of each algorithm with tables of its own.
std::vector<std::unique_ptr<PathfinderBase>> finders_on_their_own() {
    std::vector<std::unique_ptr<PathfinderBase>> finders;
    for (const Algorithm& entry : algorithms()) finders.push_back(entry.make());
    return finders;
}

}  // namespace

TEST(SharedTables, EveryFinderSearchesAsOneWithTablesOfItsOwn) {
    const std::vector<std::unique_ptr<PathfinderBase>> shared = make_finders();
    const std::vector<std::unique_ptr<PathfinderBase>> own = finders_on_their_own();
    ASSERT_EQ(shared.size(), own.size());
    // Sizes up and down, so that a finder meets tables fitted by another to a larger board
    // than any it searched itself, and boards smaller than the tables.
    const int sides[][2] = {{6, 9}, {31, 27}, {4, 5}, {45, 60}, {12, 12}, {60, 45}, {7, 40}};
    unsigned seed = 0;
    for (const auto& side : sides) {
        for (const Moves moves : ALL_MOVES) {
            ++seed;
            const Grid board = random_board(seed, side[0], side[1], 0.05 * static_cast<double>(seed % 6));
            // Every finder in turn, in the list's order and then back, so each run follows
            // another finder's in the shared tables.
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t k = 0; k < shared.size(); ++k) {
                    const std::size_t i = pass == 0 ? k : shared.size() - 1 - k;
                    SCOPED_TRACE(shared[i]->name() + " on " + std::to_string(side[0]) + " x " +
                                 std::to_string(side[1]) + ", " + moves_name(moves) + ", seed " +
                                 std::to_string(seed));
                    EXPECT_EQ(run_once(*shared[i], board, moves, seed), run_once(*own[i], board, moves, seed));
                }
            }
        }
    }
}

TEST(SharedTables, MarksOfARunLongAgoDoNotCountWhenItsNumberComesRoundAgain) {
    // Another finder's runs bring the numbering round to the number of this finder's
    // previous run: the marks that run left in the finder's own tables must not count.
    const Grid board = random_board(7, 24, 30, 0.2);
    const Grid tiny = board_from_text("SE");
    // Every number but one is taken in between, so the next run gets the old one again.
    constexpr int RUNS_BETWEEN = 65534;
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        const std::unique_ptr<PathfinderBase> other = registered_algorithm("BFS").make();
        other->share_tables(*finder);
        // The end beside the start: the board stays as it is, run after run.
        Grid grid = tiny;
        // Not the first number, which a finder numbering its own runs also clears for.
        other->search(grid);
        for (const Moves moves : {Moves::Four, Moves::EightNoCornerCutting}) {
            const Outcome first = run_once(*finder, board, moves, 1);
            for (int run = 0; run < RUNS_BETWEEN; ++run) other->search(grid);
            EXPECT_EQ(run_once(*finder, board, moves, 1), first) << moves_name(moves);
        }
    }
}

TEST(SharedTables, TheCheapestCostSearchedInAFindersTablesLeavesItsLastRunAsItWas) {
    const std::vector<std::unique_ptr<PathfinderBase>> shared = make_finders();
    PathfinderBase& astar = *shared[2];
    ASSERT_EQ(astar.name(), "A*");
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const Moves moves = ALL_MOVES[seed % ALL_MOVES.size()];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + moves_name(moves));
        const Grid board = random_board(seed, 10 + static_cast<int>(seed), 30, 0.25);
        const Outcome ran = run_once(astar, board, moves, seed);
        const RunReport report = astar.report();
        // Another board, larger, so that the tables grow under the finder.
        const Grid other = random_board(seed + 100, 40, 35, 0.2);
        EXPECT_EQ(cheapest_path_cost(other, moves, &astar), cheapest_path_cost(other, moves));
        EXPECT_EQ(astar.get_final_path(), ran.path);
        EXPECT_EQ(astar.explored_cells(), report.explored);
        EXPECT_EQ(astar.path_cost(), report.cost);
        EXPECT_EQ(run_once(astar, board, moves, seed), ran) << "the next run as the first";
    }
}
