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
