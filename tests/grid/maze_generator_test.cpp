#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Boards.h"
#include "Grid.h"
#include "GridTestSupport.h"
#include "Utils.h"

namespace {

struct Placement {
    int rows;
    int cols;
    CellPos start;
    CellPos end;
};

std::string describe(const Placement& p, unsigned seed) {
    return std::to_string(p.rows) + "x" + std::to_string(p.cols) + " start (" +
           std::to_string(p.start.first) + ", " + std::to_string(p.start.second) + ") end (" +
           std::to_string(p.end.first) + ", " + std::to_string(p.end.second) + ") seed " +
           std::to_string(seed);
}

// A board with the start and end placed over leftovers of earlier work: walls and the
// marks of a finished search, which generation must all replace.
Grid cluttered_board(const Placement& p) {
    Grid grid(p.rows, p.cols);
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.cols; ++c) {
            const int kind = (r * 3 + c) % 5;
            if (kind == 1) grid.set_cell(r, c, CellState::Wall);
            if (kind == 2) grid.set_cell(r, c, CellState::Visited);
            if (kind == 3) grid.set_cell(r, c, CellState::Path);
        }
    }
    grid.set_cell(p.start.first, p.start.second, CellState::Start);
    grid.set_cell(p.end.first, p.end.second, CellState::End);
    return grid;
}

bool same_parity(int a, int b) { return (a - b) % 2 == 0; }

bool next_to(CellPos a, CellPos b) {
    return std::abs(a.first - b.first) + std::abs(a.second - b.second) == 1;
}

// Checks every property the rest of the program relies on after a generation.
void expect_maze_properties(const Grid& grid, const Placement& p, const std::string& label) {
    ASSERT_EQ(grid.get_rows(), p.rows) << label;
    ASSERT_EQ(grid.get_cols(), p.cols) << label;
    EXPECT_EQ(grid.get_cell(p.start.first, p.start.second), CellState::Start) << label;
    EXPECT_EQ(grid.get_cell(p.end.first, p.end.second), CellState::End) << label;
    EXPECT_EQ(grid.count_state(CellState::Start), 1) << label;
    EXPECT_EQ(grid.count_state(CellState::End), 1) << label;
    EXPECT_EQ(grid.count_state(CellState::Visited), 0) << label;
    EXPECT_EQ(grid.count_state(CellState::Path), 0) << label;

    const auto reach = distances_from(grid, p.start);
    EXPECT_GE(reach[p.end.first][p.end.second], 0) << label << ": no route to the end";

    int lattice_cells = 0;
    int carved_connectors = 0;
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.cols; ++c) {
            const bool row_on = same_parity(r, p.start.first);
            const bool col_on = same_parity(c, p.start.second);
            const bool open = grid.get_cell(r, c) != CellState::Wall;
            const bool near_end = next_to({r, c}, p.end) || CellPos{r, c} == p.end;
            const std::string where = label + " cell (" + std::to_string(r) + ", " +
                                      std::to_string(c) + ")";
            if (next_to({r, c}, p.end)) {
                EXPECT_TRUE(open) << where << ": end neighbour closed";
            }
            if (row_on && col_on) {
                ++lattice_cells;
                EXPECT_TRUE(open) << where << ": lattice cell closed";
                EXPECT_GE(reach[r][c], 0) << where << ": lattice cell not reached";
            } else if (!row_on && !col_on) {
                EXPECT_TRUE(!open || near_end) << where << ": open off the lattice";
            } else if (open && !near_end) {
                // A connector lies between two lattice cells, both inside the board.
                const bool joins = row_on ? c >= 1 && c + 1 < p.cols : r >= 1 && r + 1 < p.rows;
                EXPECT_TRUE(joins) << where << ": open at the edge without a lattice cell beyond";
                ++carved_connectors;
            }
        }
    }
    // The walk forms a tree over the lattice: one connector per lattice cell but one.
    EXPECT_LE(carved_connectors, lattice_cells - 1) << label;
}

TEST(MazeGenerator, PropertiesHoldForManySeedsAndPlacements) {
    const std::vector<Placement> placements{
        {20, 20, {0, 0}, {19, 19}},  // the end on neither of the lattice's parities
        {5, 5, {1, 1}, {3, 3}},      // the start in an odd row: row 0 stays closed
        {21, 21, {0, 0}, {20, 20}},  // the end on the lattice
        {15, 30, {3, 4}, {10, 27}},  // not square; the end shares the row parity only
        {12, 12, {6, 5}, {6, 6}},    // the end next to the start
        {70, 70, {69, 0}, {0, 69}},
        {5, 70, {4, 69}, {0, 0}},
    };
    for (const auto& p : placements) {
        for (unsigned seed = 0; seed < 200; ++seed) {
            Grid grid = cluttered_board(p);
            grid.set_current_demo(3);
            const int cell_size = grid.get_cell_size();
            std::srand(seed);
            grid.generate_maze();

            const std::string label = describe(p, seed);
            expect_maze_properties(grid, p, label);
            EXPECT_EQ(grid.get_current_demo(), 3) << label;
            EXPECT_EQ(grid.get_cell_size(), cell_size) << label;
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(MazeGenerator, StartInTheCornerOfAStartUpBoard) {
    Grid grid(20, 20);
    grid.set_cell(0, 0, CellState::Start);
    grid.set_cell(19, 19, CellState::End);
    std::srand(42);
    grid.generate_maze();

    EXPECT_EQ(grid.get_cell(18, 19), CellState::Empty);
    EXPECT_EQ(grid.get_cell(19, 18), CellState::Empty);
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 20; ++c) {
            if (r % 2 == 0 && c % 2 == 0 && (r || c)) {
                EXPECT_EQ(grid.get_cell(r, c), CellState::Empty) << r << ", " << c;
            }
            if (r % 2 == 1 && c % 2 == 1 && (r != 19 || c != 19)) {
                EXPECT_EQ(grid.get_cell(r, c), CellState::Wall) << r << ", " << c;
            }
        }
    }
}

TEST(MazeGenerator, SmallBoardWithTheStartOffTheEdge) {
    for (unsigned seed = 0; seed < 20; ++seed) {
        Grid grid(5, 5);
        grid.set_cell(1, 1, CellState::Start);
        grid.set_cell(3, 3, CellState::End);
        std::srand(seed);
        grid.generate_maze();

        // Row and column 0, row and column 4 but the end's neighbours, and (2, 2) stay walls.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(grid.get_cell(0, i), CellState::Wall) << seed;
            EXPECT_EQ(grid.get_cell(i, 0), CellState::Wall) << seed;
            if (i != 3) {
                EXPECT_EQ(grid.get_cell(4, i), CellState::Wall) << seed;
                EXPECT_EQ(grid.get_cell(i, 4), CellState::Wall) << seed;
            }
        }
        EXPECT_EQ(grid.get_cell(2, 2), CellState::Wall) << seed;
        for (const CellPos& open : {CellPos{1, 3}, CellPos{3, 1}, CellPos{2, 3}, CellPos{3, 2},
                                   CellPos{4, 3}, CellPos{3, 4}}) {
            EXPECT_EQ(grid.get_cell(open.first, open.second), CellState::Empty) << seed;
        }
        EXPECT_TRUE(grid.get_cell(1, 2) == CellState::Empty ||
                    grid.get_cell(2, 1) == CellState::Empty)
            << seed;
    }
}

TEST(MazeGenerator, ExtraStartsAndEndsStay) {
    Grid grid = board_from_text("S.......E/........./........./S.......E/.........");
    std::srand(1);
    grid.generate_maze();
    EXPECT_EQ(cells_in_state(grid, CellState::Start), (std::vector<CellPos>{{0, 0}, {3, 0}}));
    EXPECT_EQ(cells_in_state(grid, CellState::End), (std::vector<CellPos>{{0, 8}, {3, 8}}));
}

// The walk draws one number from the program's generator per step, and nothing else:
// the same seed gives the same maze, and consecutive generations go on in the sequence.
TEST(MazeGenerator, DrawsOneNumberPerStepFromTheProgramsGenerator) {
    const Placement p{20, 20, {0, 0}, {19, 19}};
    const int steps = 10 * 10 - 1;  // lattice cells but one

    std::srand(5);
    Grid first = cluttered_board(p);
    first.generate_maze();
    const int after_generation = std::rand();

    std::srand(5);
    for (int i = 0; i < steps; ++i) std::rand();
    EXPECT_EQ(std::rand(), after_generation);

    std::srand(5);
    Grid again = cluttered_board(p);
    again.generate_maze();
    EXPECT_EQ(board_to_text(again), board_to_text(first));

    again.generate_maze();  // not reseeded: a different maze on the same placement
    EXPECT_NE(board_to_text(again), board_to_text(first));
}

TEST(MazeGenerator, RefusesWithoutStartOrEndAndChangesNothing) {
    for (const std::string board : {"S..../.#.../..v..", "..E../.#.../..*..", "...../.#.../..v.."}) {
        Grid grid = board_from_text(board);
        try {
            grid.generate_maze();
            ADD_FAILURE() << board << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Må velge start punkt og endepunkt") << board;
        }
        EXPECT_EQ(board_to_text(grid), board);
    }
}

}  // namespace
