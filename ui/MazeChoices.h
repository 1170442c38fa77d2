#pragma once

// The maze GENERATE makes: G steps round the kinds, D round the shares of the kind chosen
// (of dead ends opened, of cells walled, of cells made dearer). Beyond the perfect maze,
// which stays what it always was, each GENERATE draws a new seed, which the information
// box shows, so that the board can be made again (`--compare --generate`).

#include <cstdint>
#include <string>

#include "Grid.h"
#include "mazes/MazeRecipe.h"

// The next kind, at its default share.
void next_maze_kind(MazeStyle& style);
// The next share the kind offers; nothing for a kind that takes none.
void next_maze_share(MazeStyle& style);

// What GENERATE makes, as the line beside the "Maze" caption says it ("Braided: 25% of
// dead ends opened"); empty for the perfect maze, so that the column stays as it always was.
std::string maze_style_text(const MazeStyle& style);
// The information box's line for a board made from a seed: "Seed:       48213 braided 25%",
// the kind and share as the command line takes them.
std::string maze_seed_line(const MazeRecipe& recipe);

// GENERATE: the perfect maze by rand(), exactly as ever, without a recipe on the board;
// any other kind from a new seed. Throws std::runtime_error without a start or an end.
void generate_chosen_maze(Grid& grid, const MazeStyle& style);

// A seed short enough to read off the box and type again: 1 to 999999.
std::uint32_t fresh_maze_seed();
