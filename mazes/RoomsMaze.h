#pragma once

// Rooms by recursive division: the open board is split by a wall with one door, each part
// again, until the parts are rooms of three to six cells across.

#include "Grid.h"
#include "mazes/MazeRandom.h"

// Throws std::runtime_error without a start or an end, before changing anything. A wall
// that would cover the start or the end leaves it open, one more way through.
void generate_rooms(Grid& grid, MazeRandom& random);
