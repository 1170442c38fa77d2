#pragma once

// The boards the searches are measured on, one of each kind a user meets: the largest
// board the user can size, open and with walls strewn over it, a maze the program
// generates on it, and the largest demo maze. The benchmarks and the cross-check's timing
// both use these, so that their figures are about the same boards.

#include <cstddef>
#include <cstdlib>
#include <random>
#include <vector>

#include "Grid.h"
#include "Utils.h"

enum class BoardKind { Open, RandomWalls, Mazes };

struct SearchBoard {
    const char* name;
    BoardKind kind;
};

inline constexpr SearchBoard SEARCH_BOARDS[] = {
    {"open70", BoardKind::Open},
    {"walls70", BoardKind::RandomWalls},
    {"maze70", BoardKind::Mazes},
    {"demo_maze_4", BoardKind::Mazes},
};

// The largest board the user can size, start and end in opposite corners, otherwise as
// `fill` leaves it.
template <class Fill>
Grid corner_to_corner(Fill fill) {
    Grid grid(GRID_MAX_SIDE, GRID_MAX_SIDE);
    fill(grid);
    grid.set_cell(0, 0, CellState::Start);
    grid.set_cell(GRID_MAX_SIDE - 1, GRID_MAX_SIDE - 1, CellState::End);
    return grid;
}

// The board of SEARCH_BOARDS[which]. Made on first use, not before the program runs:
// the demo mazes are not there yet while static objects are being made.
inline const Grid& search_board(std::size_t which) {
    static const std::vector<Grid> boards = [] {
        std::vector<Grid> made;
        made.push_back(corner_to_corner([](Grid&) {}));
        // Three cells in ten walls, drawn from a fixed seed that leaves a way through.
        made.push_back(corner_to_corner([](Grid& grid) {
            std::mt19937 gen(1);
            for (int r = 0; r < grid.get_rows(); ++r) {
                for (int c = 0; c < grid.get_cols(); ++c) {
                    if (gen() % 10 < 3) grid.set_cell(r, c, CellState::Wall);
                }
            }
        }));
        // The generator draws on the process-wide generator; seeded, it carves one maze.
        made.push_back(corner_to_corner([](Grid&) {}));
        std::srand(2);
        made.back().generate_maze();
        made.emplace_back(GRID_MIN_SIDE, GRID_MIN_SIDE);
        made.back().load_demo_maze(demo_mazes[3]);
        return made;
    }();
    return boards.at(which);
}
