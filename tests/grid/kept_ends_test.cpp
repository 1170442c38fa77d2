// The board keeps its first start, its first end and its count of Visited cells through
// every kind of change, so that a search needs no pass over the board for them. Each is
// checked against a scan of the cells after every edit.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Boards.h"
#include "DemoMazes.h"
#include "Grid.h"
#include "GridTestSupport.h"

namespace {

// Reference answer for the kept ends, taken from the front of the list the scan returns, or
// nullopt when no cell has the state. The explicit optional is needed because nullopt and a bare
// CellPos have no common type for the conditional.
std::optional<CellPos> first_scanned(const Grid& grid, CellState state) {
    const std::vector<CellPos> found = cells_in_state(grid, state);
    return found.empty() ? std::nullopt : std::optional<CellPos>(found.front());
}

// Compares the three kept values with a fresh scan. The checks are non-fatal, so one bad edit
// reports each value that is off, and the trace adds the edit's name and the board to every
// failure.
void expect_kept_as_scanned(const Grid& grid, const std::string& after) {
    SCOPED_TRACE(after + ": " + board_to_text(grid));
    EXPECT_EQ(grid.find_start(), first_scanned(grid, CellState::Start));
    EXPECT_EQ(grid.find_end(), first_scanned(grid, CellState::End));
    EXPECT_EQ(grid.visited_count(), grid.count_state(CellState::Visited));
}

// One change to try on a board. std::function lets lambdas with and without captures share one
// list.
struct Edit {
    std::string name;
    std::function<void(Grid&)> apply;
};

TEST(KeptEnds, EveryKindOfEditKeepsTheEndsAndTheMarksAsAScanFindsThem) {
    // Three starts, three ends and three marks, so that removing the first of a kind leaves a
    // later one to be found.
    const Grid before = board_from_text("S.S.E/.#v#./E.v.S/.#.#./v...E");
    // Four rows instead of five, so assigning it changes the board's size along with its ends and
    // marks.
    const Grid other = board_from_text(".v.../..E../.#S#./.....");
    // Clearing (0, 0) must move the first start to (0, 2), and clearing (0, 4) the first end to
    // (2, 0). Turning (0, 2) into an end must put the first end there, ahead of (0, 4).
    const std::vector<Edit> edits{
        {"the first start removed, two more left", [](Grid& g) { g.set_cell(0, 0, CellState::Empty); }},
        {"a start removed that is not the first", [](Grid& g) { g.set_cell(2, 4, CellState::Wall); }},
        {"the first end removed", [](Grid& g) { g.set_cell(0, 4, CellState::Empty); }},
        {"a start placed before the first", [](Grid& g) { g.set_cell_at(0, CellState::Start); }},
        {"an end turned start", [](Grid& g) { g.set_cell(4, 4, CellState::Start); }},
        {"a start turned end", [](Grid& g) { g.set_cell(0, 2, CellState::End); }},
        {"a start written over itself", [](Grid& g) { g.set_cell(0, 0, CellState::Start); }},
        {"a mark painted over", [](Grid& g) { g.set_cell(1, 2, CellState::Wall); }},
        {"a mark made by a search", [](Grid& g) { g.mark_at(g.index_of(3, 2), CellState::Visited); }},
        {"a mark turned path by a search", [](Grid& g) { g.mark_at(g.index_of(2, 2), CellState::Path); }},
        {"every mark cleared", [](Grid& g) { g.clear_visited(); }},
        {"the ends removed by right clicks",
         [](Grid& g) {
             // The list is made once, before the first click, so the clicks do not disturb the
             // loop.
             for (const CellPos& cell : cells_in_state(g, CellState::Start)) g.right_click(cell.first, cell.second);
             for (const CellPos& cell : cells_in_state(g, CellState::End)) g.right_click(cell.first, cell.second);
         }},
        {"the ends removed and placed again by right clicks",
         [](Grid& g) {
             for (const CellPos& cell : cells_in_state(g, CellState::Start)) g.right_click(cell.first, cell.second);
             g.right_click(3, 4);
         }},
        {"reset", [](Grid& g) { g.reset(); }},
        {"resized larger", [](Grid& g) { g.resize(3); }},
        {"another board assigned over it (an undo)", [&](Grid& g) { g = other; }},
        {"a demo maze loaded", [](Grid& g) { g.load_demo_maze(demo_mazes[3]); }},
        {"a maze carved around its ends",
         [](Grid& g) { g.generate_maze([](int n) { return n - 1; }); }},
    };
    for (const Edit& edit : edits) {
        // Each edit gets its own copy of the starting board, so no edit depends on those before
        // it.
        Grid grid = before;
        edit.apply(grid);
        expect_kept_as_scanned(grid, edit.name);
        // The kept copy answers for itself, and a copy taken back restores its ends.
        const Grid copy = grid;
        grid.reset();
        expect_kept_as_scanned(grid, edit.name + ", then reset");
        // The copy was made after the edit, so this brings back the edited board, not the starting
        // one.
        grid = copy;
        expect_kept_as_scanned(grid, edit.name + ", then taken back");
    }
}

TEST(KeptEnds, ABoardFileReadKeepsItsEndsAndMarks) {
    const TempDir scratch;
    const std::string file = (scratch.path() / "board.txt").string();
    board_from_text("...../.v*E./..S../S..v./....E").save_to_file(file);
    Grid grid(GRID_START_SIDE, GRID_START_SIDE);
    grid.load_from_file(file);
    expect_kept_as_scanned(grid, "loaded");
    // Row order decides: (2, 2) comes before the other start at (3, 0), although its column is
    // higher.
    EXPECT_EQ(grid.find_start(), std::optional<CellPos>({2, 2}));
    EXPECT_EQ(grid.find_end(), std::optional<CellPos>({1, 3}));
}

TEST(KeptEnds, ALongRunOfRandomEditsNeverLosesTrack) {
    // Starts and ends come and go in numbers, as a board file may hold them.
    std::mt19937 random(34);
    // 9 rows of 11 make 99 cells, which the remainder by 99 below covers as indices 0 to 98.
    Grid grid(9, 11);
    const CellState states[] = {CellState::Empty, CellState::Wall, CellState::Start,
                                CellState::End,   CellState::Visited, CellState::Path};
    for (int edit = 0; edit < 4000; ++edit) {
        const int index = static_cast<int>(random() % 99u);
        grid.set_cell_at(index, states[random() % 6u]);
        // Runs after edits 499, 999 and so on up to 3999, eight times in all, so the count also
        // has to start again from zero in mid-run.
        if (edit % 500 == 499) grid.clear_visited();
        expect_kept_as_scanned(grid, "edit " + std::to_string(edit));
        // Stops at the first mismatch, since the edits after it would likely repeat the same
        // failure.
        if (HasFailure()) return;
    }
}

TEST(ClearVisited, OnlyTheCellsGivenAreLookedAtAndEveryMarkAmongThemGoes) {
    Grid grid = board_from_text("S.v../.v#v./*..vE");
    // The list is out of board order and holds five cells for four marks: (2, 0) is the '*' cell,
    // which must stay. A count lowered once per listed cell would end at -1 instead of 0.
    const std::vector<int> marked{grid.index_of(2, 3), grid.index_of(0, 2), grid.index_of(1, 1),
                                  grid.index_of(1, 3), grid.index_of(2, 0)};
    const std::uint64_t revision = grid.get_revision();
    grid.clear_visited(marked.data(), marked.size());
    EXPECT_EQ(board_to_text(grid), "S..../..#../*...E");
    EXPECT_EQ(grid.visited_count(), 0);
    // Only growth is asked for, so clearing may raise the revision by any amount.
    EXPECT_GT(grid.get_revision(), revision);
}

}  // namespace
