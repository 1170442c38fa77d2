#pragma once

// Walls scattered at random over the board, a cell in `density` percent of the draws, as
// the grid benchmark's random maps have them; a few taken down again where they would cut
// the start off from the end.

#include "Grid.h"
#include "mazes/MazeRandom.h"

// Throws std::runtime_error without a start or an end, before changing anything. Where the
// walls drawn leave no route from the start to the end, the walls of a route crossing
// the fewest of them are taken down.
void generate_random_walls(Grid& grid, int density, MazeRandom& random);
