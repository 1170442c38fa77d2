#pragma once

// The choices a user makes for the searches beyond the algorithm: the moves rule, the
// heuristic of A* and greedy best-first, A*'s weight, and the brush the left mouse button
// paints with (walls, or a cell cost). Each is one key away and steps round its values;
// the information box states them once any differs from where the program starts.

#include <iterator>
#include <string>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"

// What the left mouse button paints: walls, or a cell cost, the terrain's costs; B steps
// through them in this order.
inline constexpr int BRUSH_WALL = 0;
static_assert(std::size(TERRAIN_COSTS) == 4);
inline constexpr int BRUSHES[] = {BRUSH_WALL, TERRAIN_COSTS[0], TERRAIN_COSTS[1], TERRAIN_COSTS[2], TERRAIN_COSTS[3]};
// A*'s weights on offer, from A* itself to a greedy-leaning one.
inline constexpr double A_STAR_WEIGHTS[] = {1.0, 1.5, 2.0, 3.0, 5.0};

struct SearchChoices {
    SearchOptions options;
    int brush = BRUSH_WALL;

    friend bool operator==(const SearchChoices&, const SearchChoices&) = default;
};

// The moves rule `moves`; a heuristic left at the old rule's default follows to the new
// rule's default (Manhattan with four-way moves, Octile with eight).
void choose_moves(SearchChoices& choices, Moves moves);
// The next moves rule, chosen as above.
void next_moves(SearchChoices& choices);
void next_heuristic(SearchChoices& choices);
void next_weight(SearchChoices& choices);
void next_brush(SearchChoices& choices);

// The brush as the information box names it: "wall" or its cost.
std::string brush_name(int brush);

// The information box's lines for the choices: none while every choice is where the
// program starts, so that a user who touches none of them sees the box as it always was.
std::vector<std::string> choices_lines(const SearchChoices& choices);
