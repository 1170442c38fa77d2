#pragma once

// The side panel: the information box, its legend, and the captions over the control
// panel's groups.

#include <string>

#include "Grid.h"
#include "WindowKit.h"

class PathfinderBase;

// What the information box shows of a benchmark scenario while its problem is on the
// board: the problem in the demo maze's place, its optimal length (and what the last run
// came to) in the board file's, and whether the moves rule is the benchmark's.
struct ScenarioPanel {
    std::string problem_line;
    std::string optimal_line;
    kit::Color optimal_colour;
    bool benchmark_moves = false;
};

// The information box and the captions of the control groups; p is shown as current.
// The box names the board file, when the board came from one; with `scenario`, it shows
// the scenario's lines instead of the demo maze and the board file.
void draw_panel(kit::AnimationWindow& win, const Grid& grid, const PathfinderBase& p,
                const ScenarioPanel* scenario = nullptr);

// One line at the foot of the information box: a swatch of each colour a cell can show
// but Empty's, with its name.
void draw_legend(kit::AnimationWindow& win, bool with_terrain = false);
