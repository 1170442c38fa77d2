#pragma once

// The side panel: the information box, its legend, and the captions over the control
// panel's groups.

#include "Grid.h"
#include "WindowKit.h"

class PathfinderBase;

// The information box and the captions of the control groups; p is shown as current.
// The box names the board file, when the board came from one.
void draw_panel(kit::AnimationWindow& win, const Grid& grid, const PathfinderBase& p);

// One line at the foot of the information box: a swatch of each colour a cell can show
// but Empty's, with its name.
void draw_legend(kit::AnimationWindow& win, bool with_terrain = false);
