/*
 * Defines the process-wide settings; the starting step of 10 ms becomes 0.01 s.
 */
#include "ui/Settings.h"

double animation_step = ANIMATION_STEP_START_MS / 1000.0;
bool instant = false;
bool clear_marks_before_run = false;
std::vector<std::string> g_algo_names;
std::vector<int> g_path_lengths;
SearchChoices search_choices;
MazeStyle maze_style;
