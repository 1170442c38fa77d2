#pragma once

// The run band beside the board: the comparison table's latest rows, as the window shows
// them.

#include <cstddef>

#include "run/Comparison.h"
#include "Grid.h"
#include "WindowKit.h"

// Draws the run band: its captions, how many grid actions wait for the run in progress
// (nothing when none), and the table, a line per algorithm in list order; once more rows
// are kept than the band has lines for, a hint at the key of the page that shows them all.
void draw_run_band(kit::AnimationWindow& win, const Grid& grid, const Comparison& comparison,
                   std::size_t waiting);
