#pragma once

// A perfect maze with a share of its dead ends opened into loops: between two cells there
// are then routes of different lengths, and the searches that promise no shortest path
// show it.

#include "Grid.h"
#include "mazes/MazeRandom.h"

// Carves the perfect maze with `random`'s choices, then opens `share` percent of its dead
// ends (rounded), each by taking down a wall between it and a passage beyond. Throws
// std::runtime_error without a start or an end, before changing anything.
void generate_braided_maze(Grid& grid, int share, MazeRandom& random);

// A cell a route can enter with exactly one neighbour (of the four) a route can enter.
bool is_dead_end(const Grid& grid, int r, int c);
