/*
 * Checks the rules a board keeps apart from how it is drawn: its letter codes, lookups and counts,
 * clearing, clicks, resizing, copying and its revision counter. Many tests write a board as text
 * with one row between slashes, apply one operation and compare the result as text again, so a
 * failure shows the whole board. That text uses its own signs (S, E, #, v, * and the dot), which
 * are separate from the capital letters the first test maps. Tables of cases build a new grid for
 * each case, so no case depends on the one before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Boards.h"
#include "DemoMazes.h"
#include "Grid.h"
#include "search/Registry.h"

namespace {

TEST(CellCode, LettersMapBothWaysAndAnythingElseIsEmpty) {
    const std::vector<std::pair<char, CellState>> letters{
        {'W', CellState::Empty}, {'Y', CellState::Wall},    {'G', CellState::Start},
        {'R', CellState::End},   {'C', CellState::Visited}, {'P', CellState::Path},
    };
    for (const auto& [letter, state] : letters) {
        EXPECT_EQ(char_to_state(letter), state) << letter;
        EXPECT_EQ(state_to_char(state), letter) << letter;
    }
    // Matching is case-sensitive: 'g' and 'y' are not taken for 'G' and 'Y'. The message prints
    // the character's number because a space or '\0' would not be readable in it.
    for (char other : {'g', 'y', ' ', '1', '\0', '.'}) {
        EXPECT_EQ(char_to_state(other), CellState::Empty) << int(other);
    }
    // The casts make values that none of the six letters above stands for. They must fall back to
    // the letter of Empty, mirroring how unknown letters are read.
    EXPECT_EQ(state_to_char(static_cast<CellState>(6)), 'W');
    EXPECT_EQ(state_to_char(static_cast<CellState>(-1)), 'W');
}

TEST(GridBasics, NewGridIsEmptyWithoutStartEndOrDemo) {
    const Grid grid(20, 20);
    EXPECT_EQ(grid.get_rows(), 20);
    EXPECT_EQ(grid.get_cols(), 20);
    EXPECT_EQ(grid.count_state(CellState::Empty), 400);
    EXPECT_EQ(grid.get_current_demo(), -1);
    EXPECT_FALSE(grid.find_start());
    EXPECT_FALSE(grid.find_end());
}

TEST(GridBasics, NonSquareGridKeepsRowsAndColumnsApart) {
    Grid grid(3, 7);
    // Row 2, column 6 is the last of the 21 cells, at 2 * 7 + 6 = 20. With row and column swapped
    // it would fall outside a board of 3 rows, which a square grid would not reveal.
    grid.set_cell(2, 6, CellState::Wall);
    EXPECT_EQ(board_to_text(grid), "......./......./......#");
    EXPECT_EQ(grid.count_state(CellState::Wall), 1);
}

TEST(GridBasics, FindersReturnTheFirstInRowMajorOrder) {
    struct Case {
        CellPos earlier;
        CellPos later;
    };
    // On a board 10 wide, (3, 9) is cell 39 and (4, 0) is cell 40, so the first pair lies next to
    // each other in row-major order although its columns point the other way.
    const std::vector<Case> cases{
        {{3, 9}, {4, 0}},  // a smaller row wins over a smaller column
        {{2, 1}, {2, 5}},  // within a row, the smaller column
        {{0, 0}, {9, 9}},
    };
    for (const auto& c : cases) {
        for (CellState state : {CellState::Start, CellState::End}) {
            Grid grid(10, 10);
            // The later cell is set first, so a finder that went by the order of placement instead
            // of the position would return the wrong one.
            grid.set_cell(c.later.first, c.later.second, state);
            grid.set_cell(c.earlier.first, c.earlier.second, state);
            const auto found = state == CellState::Start ? grid.find_start() : grid.find_end();
            EXPECT_EQ(found, std::optional<CellPos>(c.earlier))
                << c.earlier.first << "," << c.earlier.second;
        }
    }
}

TEST(GridBasics, CountStateCountsEveryState) {
    // Four rows of five: the six counts below add up to 20, so each cell is counted under exactly
    // one state.
    const Grid grid = board_from_text("S.#v*/E##vv/****./.....");
    EXPECT_EQ(grid.count_state(CellState::Start), 1);
    EXPECT_EQ(grid.count_state(CellState::End), 1);
    EXPECT_EQ(grid.count_state(CellState::Wall), 3);
    EXPECT_EQ(grid.count_state(CellState::Visited), 3);
    EXPECT_EQ(grid.count_state(CellState::Path), 5);
    EXPECT_EQ(grid.count_state(CellState::Empty), 7);
}

// Clearing the marks skips unmarked stretches on a large board and rewrites every cell
// once marks lie thick; both ways, and the switch between them, must leave every other
// state as it was.
TEST(ClearVisited, TurnsEveryMarkEmptyAndNothingElseOnAnyBoardAndAnyDensity) {
    struct Case {
        int rows;
        int cols;
        int every;  // a mark on every n-th cell
    };
    // The boards run from 25 cells to 537,600 and the marks from every cell down to two on a whole
    // board: 64 by 64 with a step of 4096 marks just the first cell and the last.
    const std::vector<Case> cases{{5, 5, 1},       {5, 5, 7},       {1, 33, 2},     {70, 70, 1},
                                  {70, 70, 97},    {300, 301, 1},   {300, 301, 13}, {700, 768, 4099},
                                  {700, 768, 211}, {64, 64, 4096}};
    for (const Case& c : cases) {
        Grid grid(c.rows, c.cols);
        const int cells = c.rows * c.cols;
        const CellState others[] = {CellState::Empty, CellState::Wall, CellState::Path, CellState::Start,
                                    CellState::End};
        std::vector<CellState> expected(static_cast<std::size_t>(cells));
        for (int i = 0; i < cells; ++i) {
            // The last cell is marked whatever the step, so a scan that stops short of the end is
            // caught. On 5 by 5 with a step of 7 the marks are cells 0, 7, 14, 21 and 24, and the
            // cells between them cycle through the five other states.
            const CellState state = i % c.every == 0 || i == cells - 1 ? CellState::Visited : others[i % 5];
            grid.set_cell_at(i, state);
            expected[static_cast<std::size_t>(i)] = state == CellState::Visited ? CellState::Empty : state;
        }
        grid.clear_visited();
        for (int i = 0; i < cells; ++i) {
            // An assertion that stops at the first wrong cell, as a broken clear could otherwise
            // report hundreds of thousands of them.
            ASSERT_EQ(grid.get_cell_at(i), expected[static_cast<std::size_t>(i)])
                << c.rows << " x " << c.cols << ", a mark every " << c.every << ", cell " << i;
        }
    }
}

TEST(RightClick, PlacesTheMissingStartThenEndAndRemovesEither) {
    struct Case {
        const char* name;
        std::string before;
        CellPos click;
        std::string after;
    };
    // The cases fix the order of the decisions. A click on a start or an end empties that very
    // cell, even if another start exists; otherwise a missing start is placed before a missing
    // end; with both present the click does nothing. Placing one overwrites whatever the cell
    // held.
    const std::vector<Case> cases{
        {"first click places the start", "..../..../....", {1, 2}, "..../..S./...."},
        {"second click places the end", "S.../..../....", {2, 3}, "S.../..../...E"},
        {"third click changes nothing", "S.../..../...E", {1, 1}, "S.../..../...E"},
        {"click on the start removes it", "S.../..../...E", {0, 0}, "..../..../...E"},
        {"click on the end removes it", "S.../..../...E", {2, 3}, "S.../..../...."},
        {"start missing again comes back first", "..../..../...E", {1, 0}, "..../S.../...E"},
        {"a wall becomes the start", ".#../..../....", {0, 1}, ".S../..../...."},
        {"a visited cell becomes the end", "S.../.v../....", {1, 1}, "S.../.E../...."},
        {"a path cell becomes the start", "..*./..../...E", {0, 2}, "..S./..../...E"},
        {"a wall stays when both exist", "S#../..../...E", {0, 1}, "S#../..../...E"},
        {"one of two starts is removed", "S..S/..../...E", {0, 3}, "S.../..../...E"},
    };
    for (const auto& c : cases) {
        Grid grid = board_from_text(c.before);
        grid.right_click(c.click.first, c.click.second);
        EXPECT_EQ(board_to_text(grid), c.after) << c.name;
    }
}

// Here one grid carries its state from click to click, where the table above sets up each stage by
// hand.
TEST(RightClick, ThreeClicksOnAFreshGridGiveStartEndAndNothing) {
    Grid grid(20, 20);
    grid.right_click(4, 4);
    grid.right_click(10, 2);
    grid.right_click(15, 15);
    EXPECT_EQ(grid.get_cell(4, 4), CellState::Start);
    EXPECT_EQ(grid.get_cell(10, 2), CellState::End);
    EXPECT_EQ(grid.get_cell(15, 15), CellState::Empty);
}

TEST(Resize, ClampsToTheAllowedSidesAndClearsTheBoard) {
    struct Case {
        int rows;
        int cols;
        int delta;
        int side;
    };
    // The new side is the number of rows plus the delta, held between 5 and 70, and the columns
    // are ignored: 10 by 40 with +5 becomes 15 by 15. 85 with -5 gives 80 and so still ends at 70,
    // while 8 with -5 gives 3 and ends at 5.
    const std::vector<Case> cases{
        {20, 20, 5, 25}, {20, 20, -5, 15}, {68, 68, 5, 70}, {70, 70, 5, 70}, {8, 8, -5, 5},
        {5, 5, -5, 5},   {10, 40, 5, 15},  {40, 10, -5, 35}, {85, 85, 5, 70}, {85, 85, -5, 70},
    };
    for (const auto& c : cases) {
        Grid grid(c.rows, c.cols);
        grid.set_cell(0, 0, CellState::Start);
        grid.set_cell(c.rows - 1, c.cols - 1, CellState::End);
        grid.set_cell(1, 1, CellState::Wall);
        grid.set_current_demo(2);

        grid.resize(c.delta);

        const std::string label =
            std::to_string(c.rows) + "x" + std::to_string(c.cols) + " " + std::to_string(c.delta);
        EXPECT_EQ(grid.get_rows(), c.side) << label;
        EXPECT_EQ(grid.get_cols(), c.side) << label;
        EXPECT_EQ(grid.count_state(CellState::Empty), c.side * c.side) << label;
        // The cell size must be worked out anew for the new side, so it is compared with that of a
        // grid built at that size.
        EXPECT_EQ(grid.get_cell_size(), Grid(c.side, c.side).get_cell_size()) << label;
        EXPECT_EQ(grid.get_current_demo(), 2) << label;
    }
}

TEST(Reset, EmptiesEveryCellAndKeepsSizeScaleAndDemo) {
    Grid grid(50, 50);
    // One cell of each state other than Empty, so a reset that missed any of them would leave
    // fewer than 2500 empty cells.
    grid.set_cell(0, 0, CellState::Start);
    grid.set_cell(49, 49, CellState::End);
    grid.set_cell(10, 10, CellState::Wall);
    grid.set_cell(11, 10, CellState::Visited);
    grid.set_cell(12, 10, CellState::Path);
    grid.set_current_demo(1);
    const int cell_size = grid.get_cell_size();

    grid.reset();

    EXPECT_EQ(grid.count_state(CellState::Empty), 2500);
    EXPECT_EQ(grid.get_rows(), 50);
    EXPECT_EQ(grid.get_cols(), 50);
    EXPECT_EQ(grid.get_cell_size(), cell_size);
    EXPECT_EQ(grid.get_current_demo(), 1);
}

TEST(Copies, ACopyIsIndependentAndCopyingBackRestoresEverything) {
    Grid grid = board_from_text("S..../.###./.#E#./.#v#./..*..");
    grid.set_current_demo(2);
    const std::string original = board_to_text(grid);
    const int original_cell_size = grid.get_cell_size();

    Grid backup(grid);
    backup.set_cell(0, 1, CellState::Wall);
    EXPECT_EQ(board_to_text(grid), original) << "changing the copy changed the source";

    backup = grid;
    // Takes the source from 5 by 5 to 25 by 25, so assigning the backup below has to bring back
    // dimensions, cells, cell size and demo number together, not just the cells.
    grid.resize(20);
    grid.set_cell(3, 3, CellState::Wall);
    grid.set_current_demo(-1);
    EXPECT_EQ(board_to_text(backup), original) << "changing the source changed the copy";

    grid = backup;
    EXPECT_EQ(grid.get_rows(), 5);
    EXPECT_EQ(grid.get_cols(), 5);
    EXPECT_EQ(board_to_text(grid), original);
    EXPECT_EQ(grid.get_cell_size(), original_cell_size);
    EXPECT_EQ(grid.get_current_demo(), 2);
}

}  // namespace

// The run kept for looking back trusts the revision: while it stands, the cells and the
// costs are as they were. So every change of either moves it on, whatever made it (the
// searches' runs among them, which colour cells without counting each), and assigning a
// copy made earlier never brings back a revision the board had.
TEST(GridRevision, EveryChangeOfCellsOrCostsMovesItOnAndReadingDoesNot) {
    struct Change {
        std::string name;
        std::function<void(Grid&)> apply;
    };
    // Some of these leave the cells as they were and must still count: (1, 1) is already a wall on
    // the board used below, and the last entry assigns the board its own contents. The maze
    // generator gets a chooser that returns 0 each time, which keeps chance out of the test.
    std::vector<Change> changes = {
        {"set_cell", [](Grid& g) { g.set_cell(1, 1, CellState::Wall); }},
        {"set_cost", [](Grid& g) { g.set_cost(g.index_of(1, 2), 5); }},
        {"clear_costs", [](Grid& g) { g.clear_costs(); }},
        {"clear_visited", [](Grid& g) { g.clear_visited(); }},
        {"reset", [](Grid& g) { g.reset(); }},
        {"resize", [](Grid& g) { g.resize(5); }},
        {"right_click", [](Grid& g) { g.right_click(0, 0); }},
        {"generate_maze", [](Grid& g) { g.generate_maze([](int) { return 0; }); }},
        {"load_demo_maze", [](Grid& g) { g.load_demo_maze(demo_mazes[0]); }},
        {"a copy made before assigned over it",
         [](Grid& g) {
             // The copy holds the older revision. If that is 10 and the edit makes it 11, the
             // assignment must end at 12 or more; going back to 10 would let a run kept for that
             // revision pass as current.
             const Grid before = g;
             g.set_cell(1, 1, CellState::Wall);
             const std::uint64_t edited = g.get_revision();
             g = before;
             EXPECT_GT(g.get_revision(), edited);
         }},
        {"a copy moved over it", [](Grid& g) { g = Grid(g); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Grid board = board_from_text("S...v/.#.../..*../....E");
        const std::uint64_t before = board.get_revision();
        change.apply(board);
        EXPECT_GT(board.get_revision(), before);
    }
    // A run that finds a path and one that finds none (whose marks, where it leaves any,
    // are all its own: no path drawn clears them).
    for (const Algorithm& algorithm : algorithms()) {
        // In the second board the end sits in a corner with walls on all its neighbours, diagonal
        // ones included, so no search can reach it.
        for (const char* text : {"S...v/.#.../..*../....E", "S..#E/...##/....."}) {
            SCOPED_TRACE(algorithm.name + " on " + text);
            Grid board = board_from_text(text);
            const std::uint64_t before = board.get_revision();
            algorithm.make()->search(board, nullptr);
            EXPECT_GT(board.get_revision(), before);
        }
    }

    // Reading, copying and searching for cells change nothing.
    const Grid board = board_from_text("S...v/.#.../..*../....E");
    const std::uint64_t before = board.get_revision();
    // A newly constructed copy has the same contents and keeps the revision, unlike assignment
    // over an existing board, which has to move it on.
    const Grid copy = board;
    EXPECT_EQ(copy.get_revision(), before);
    (void)board.find_start();
    (void)board.count_state(CellState::Wall);
    (void)board.view();
    EXPECT_EQ(board.get_revision(), before);
}
