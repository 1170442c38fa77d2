#pragma once

// Every kind of generated board, made from its recipe.

#include "Grid.h"
#include "mazes/MazeRecipe.h"

// Makes the board the recipe's kind of maze around its placed start and end, from the
// recipe's seed alone (the perfect maze too: its choices then come from the seed, not
// from rand()), and records the recipe on the board. Throws std::runtime_error when the
// start or the end is missing, before changing anything.
void generate_maze(Grid& grid, const MazeRecipe& recipe);
