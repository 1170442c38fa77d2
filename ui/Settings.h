#pragma once

// The process-wide settings and tables that the interaction layer reads deep inside.
//
// They are globals, not members of an object the program owns, because that is the
// simplest thing that works here: the pacing settings are read at every step of any run
// shown in a window, also one started by a finder's find_path(grid, win) in a window the
// program does not own (the tests'), which knows only its board and its window; and the
// path-length table is read by draw_panel(win, grid, p), which the run's frames call with
// those three alone. Passing an object instead would widen the search interface every
// finder shares, and the side panel's, for values of which there is one per process (one
// slider, one check box, one information box). Only the main loop and the control panel's
// callbacks write them.

#include <string>
#include <vector>

#include "ui/MazeChoices.h"
#include "ui/SearchChoices.h"

// The slider's value at start, in milliseconds.
inline constexpr int ANIMATION_STEP_START_MS = 10;

// Pause after each animation frame, in seconds; written by the speed slider.
extern double animation_step;
// While true, searches show no frames and make no pauses.
extern bool instant;
// While true, every run begins on a board with the earlier runs' marks cleared (the undo
// copy keeps them); off, a run goes over the marks it finds, as runs always did.
extern bool clear_marks_before_run;

// The algorithm names in list order, and the last recorded path length of each (-1 for
// none), for the information box. Filled at start-up.
extern std::vector<std::string> g_algo_names;
extern std::vector<int> g_path_lengths;

// The moves rule, heuristic, A* weight and brush chosen; the keys M, H, W and B step them.
extern SearchChoices search_choices;

// The kind of maze GENERATE makes and its share; the keys G and D step them.
extern MazeStyle maze_style;
