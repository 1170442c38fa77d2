/*
 * Pins the built-in demo mazes and the way Grid::load_demo_maze takes them over. The catalogue
 * tests read the letter tables, where 'Y' is a wall, 'W' an open cell, 'G' the start and 'R' the
 * end, and compare figures measured on the loaded grid. The loading tests check what a load
 * replaces on a grid and what it leaves alone. Mazes are picked by their index in demo_mazes, so
 * their order matters as much as their content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Boards.h"
#include "Grid.h"
#include "GridTestSupport.h"
#include "Utils.h"

namespace {

TEST(DemoCatalogue, EveryMazeIsRectangularWithOneStartAndOneEnd) {
    ASSERT_EQ(demo_mazes.size(), 4u);
    for (std::size_t i = 0; i < demo_mazes.size(); ++i) {
        const Maze& maze = demo_mazes[i];
        // An assertion that stops the test, because maze.front() below needs a first row.
        ASSERT_FALSE(maze.empty()) << i;
        int starts = 0;
        int ends = 0;
        for (const auto& row : maze) {
            EXPECT_EQ(row.size(), maze.front().size()) << "maze " << i;
            for (char cell : row) {
                EXPECT_NE(std::string("WYGR").find(cell), std::string::npos)
                    << "maze " << i << " holds '" << cell << "'";
                starts += cell == 'G';
                ends += cell == 'R';
            }
        }
        EXPECT_EQ(starts, 1) << i;
        EXPECT_EQ(ends, 1) << i;
    }
}

// The largest demo maze is 85 cells a side, within what the window shows.
TEST(DemoCatalogue, TheLargestMazeIsOneTheWindowShows) {
    std::size_t largest = 0;
    for (const Maze& maze : demo_mazes) largest = std::max({largest, maze.size(), maze.front().size()});
    EXPECT_EQ(largest, 85U);
    EXPECT_LE(largest, static_cast<std::size_t>(BOARD_SHOWN_MAX_SIDE));
}

TEST(DemoCatalogue, FiguresOfEachMaze) {
    struct Figures {
        int rows;
        int cols;
        CellPos start;
        CellPos end;
        int walls;
        int empty;
        std::size_t areas;
        int start_area;  // start and end included
        int route;
    };
    // Walls, empty cells, start and end fill the board: 11 + 12 + 2 = 25 for the first maze. Its
    // route runs (0,0), (1,0), (1,1), (1,2), (2,2), (3,2), (4,2), (4,3), (4,4), (3,4), which is 9
    // steps without diagonals. A changed maze needs its whole row measured again.
    const std::vector<Figures> expected{
        {5, 5, {0, 0}, {3, 4}, 11, 12, 1, 14, 9},
        {30, 30, {0, 0}, {0, 29}, 407, 491, 21, 396, 139},
        {50, 50, {0, 0}, {0, 29}, 1004, 1494, 36, 1387, 183},
        {85, 85, {2, 1}, {76, 40}, 508, 6715, 1, 6717, 209},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Figures& want = expected[i];
        Grid grid(20, 20);
        grid.load_demo_maze(demo_mazes[i]);

        EXPECT_EQ(grid.get_rows(), want.rows) << "maze " << i;
        EXPECT_EQ(grid.get_cols(), want.cols) << "maze " << i;
        EXPECT_EQ(grid.find_start(), std::optional<CellPos>(want.start)) << "maze " << i;
        EXPECT_EQ(grid.find_end(), std::optional<CellPos>(want.end)) << "maze " << i;
        EXPECT_EQ(grid.count_state(CellState::Wall), want.walls) << "maze " << i;
        EXPECT_EQ(grid.count_state(CellState::Empty), want.empty) << "maze " << i;

        const auto areas = area_sizes(grid);
        EXPECT_EQ(areas.size(), want.areas) << "maze " << i;
        const auto dist = distances_from(grid, want.start);
        int start_area = 0;
        for (const auto& row : dist) {
            // A distance below 0 marks a cell that the start does not reach; the start itself
            // counts with 0.
            start_area += static_cast<int>(
                std::count_if(row.begin(), row.end(), [](int d) { return d >= 0; }));
        }
        EXPECT_EQ(start_area, want.start_area) << "maze " << i;
        EXPECT_EQ(dist[want.end.first][want.end.second], want.route) << "maze " << i;
    }
}

// The large field: strokes only between rows 7 and 72, thin, and enclosing nothing.
TEST(DemoCatalogue, TheLargeFieldKeepsItsStrokesThinAndInTheirBand) {
    // That the strokes enclose nothing is held by the figures above: one area of 6717 cells, which
    // is the 6715 empty ones with start and end.
    const Maze& maze = demo_mazes[3];
    for (int r = 0; r < 85; ++r) {
        const bool has_wall = std::count(maze[r].begin(), maze[r].end(), 'Y') > 0;
        if (r < 7 || r > 72) {
            EXPECT_FALSE(has_wall) << "wall in row " << r;
        }
    }
    // No stroke is three cells thick anywhere.
    for (int r = 0; r + 3 <= 85; ++r) {
        for (int c = 0; c + 3 <= 85; ++c) {
            bool solid = true;
            for (int dr = 0; dr < 3; ++dr) {
                for (int dc = 0; dc < 3; ++dc) solid = solid && maze[r + dr][c + dc] == 'Y';
            }
            EXPECT_FALSE(solid) << "3 by 3 block of walls at (" << r << ", " << c << ")";
        }
    }
}

TEST(LoadDemoMaze, AdoptsSizeScaleAndCellsButNotTheDemoNumber) {
    Grid grid = board_from_text("S.v*./.vvv./..**E/...../.....");
    // No index of demo_mazes, so a load that set the number would show.
    grid.set_current_demo(-1);
    grid.load_demo_maze(demo_mazes[0]);

    EXPECT_EQ(board_to_text(grid), "S####/....#/##.##/...#E/.#...");
    EXPECT_EQ(grid.get_cell_size(), 166);
    EXPECT_EQ(grid.get_current_demo(), -1);

    grid.load_demo_maze(demo_mazes[3]);
    EXPECT_EQ(grid.get_cell_size(), 9);
    // The board begins at 20 and a cell is 9 wide, so 20 + 756 + 8 = 784 is the last position
    // inside cell 84.
    EXPECT_EQ(grid.cell_at_pos(20 + 9 * 84 + 8, 20 + 9 * 84 + 8), std::optional<CellPos>({84, 84}));
}

// Resizing keeps every side within what the file loader accepts, so a shrunk large field
// can be saved and loaded again.
TEST(LoadDemoMaze, ResizingTheLargeFieldComesBackIntoTheAllowedRange) {
    for (int delta : {5, -5}) {
        Grid grid(20, 20);
        grid.load_demo_maze(demo_mazes[3]);
        grid.resize(delta);
        // 85 + 5 = 90 and 85 - 5 = 80 both lie above 70, so growing and shrinking end at the same
        // side.
        EXPECT_EQ(grid.get_rows(), 70) << delta;
        EXPECT_EQ(grid.get_cols(), 70) << delta;
    }
}

TEST(LoadDemoMaze, AcceptsAnySizeAndReadsUnknownLettersAsEmpty) {
    const Maze maze{{'G', 'x', 'y', 'C', 'P', 'R', ' '}, {'Y', 'w', '1', 'W', 'g', 'Y', 'Y'}};
    Grid grid(20, 20);
    grid.load_demo_maze(maze);
    EXPECT_EQ(grid.get_rows(), 2);
    EXPECT_EQ(grid.get_cols(), 7);
    // 'C' and 'P' load as the search marks v and *. Case counts: 'y', 'w' and 'g' are unknown
    // letters and give empty cells.
    EXPECT_EQ(board_to_text(grid), "S..v*E./#....##");
    EXPECT_EQ(grid.get_cell_size(), 140);
}

}  // namespace
