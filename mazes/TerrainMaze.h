#pragma once

// Terrain: an open board with patches of dearer cells, each patch one of the costs a
// brush paints. The cheapest route then bends round the dear patches while a route that
// counts moves goes straight through them.

#include "Grid.h"
#include "mazes/MazeRandom.h"

// Makes `share` percent (rounded) of the cells other than the start and the end cost
// more than UNIT_COST, in round patches of random costs from TERRAIN_COSTS; no walls.
// Throws std::runtime_error without a start or an end, before changing anything.
void generate_terrain(Grid& grid, int share, MazeRandom& random);
