#pragma once

#include "Grid.h"
#include "Utils.h"

// The boards the frame measurements draw: a board of the given side with every state on
// it, so that every colour is drawn; any side beyond the largest the user can size gives
// the largest demo maze (85 by 85).
inline Grid frame_board(int side) {
    if (side > GRID_MAX_SIDE) {
        Grid grid(GRID_MIN_SIDE, GRID_MIN_SIDE);
        grid.load_demo_maze(demo_mazes[3]);
        return grid;
    }
    Grid grid(side, side);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) grid.set_cell(r, c, static_cast<CellState>((r * 7 + c) % 6));
    }
    return grid;
}

// The sides measured, smallest first: the start-up board, the largest the user can
// size, and the largest demo maze.
inline constexpr int FRAME_BOARD_SIDES[] = {20, 70, 85};

// A board the size of the benchmark's widest game map, 1491 by 656, with a fifth of its
// cells walls in a fixed pattern and the start and the end in opposite corners.
inline Grid large_frame_board() {
    constexpr int cols = 1491;
    constexpr int rows = 656;
    Grid grid(rows, cols);
    unsigned state = 12345;
    for (int i = 0; i < rows * cols; ++i) {
        state = state * 1103515245U + 12345U;
        if ((state >> 16) % 5 == 0) grid.set_cell_at(i, CellState::Wall);
    }
    grid.set_cell(0, 0, CellState::Start);
    grid.set_cell(rows - 1, cols - 1, CellState::End);
    return grid;
}
