#pragma once

// The grid benchmark's scenario format (".scen"): the line "version 1" (or "version 1.0"),
// then a problem a line, its nine fields separated by tabs or blanks:
//
//   bucket  map  map-width  map-height  start-x  start-y  goal-x  goal-y  optimal-length
//
// x is the column and y the row, (0, 0) the top-left corner. The optimal length counts a
// straight step 1 and a diagonal sqrt(2), under eight moves without corner cutting.

#include <string>
#include <vector>

#include "files/TextLines.h"

struct ScenarioProblem {
    int line = 0;  // in the file, for the user to look the problem up
    int bucket = 0;
    std::string map;  // the map's path as the file names it
    int map_width = 0;
    int map_height = 0;
    int start_x = 0;
    int start_y = 0;
    int goal_x = 0;
    int goal_y = 0;
    double optimal_length = 0;
};

// Reads the problems in `filename`, skipping blank lines. Throws BenchmarkFileError when
// the file cannot be opened, lacks the version line, or has a line that is not a problem
// as above (a field missing or not a number, a start or goal off the map it names), with
// the line number.
std::vector<ScenarioProblem> read_scenario_file(const std::string& filename);

// Whether `filename` names a scenario file by its extension (".scen", in any case of letters).
bool is_scenario_file_name(const std::string& filename);
