#pragma once

// The command line: what the user asked for, and everything that runs without a window
// (the help, the version, the comparison of the algorithms on a board file; the benchmark's
// scenario files run in ScenarioRunner.h).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "mazes/MazeRecipe.h"

// The seed of a maze --generate makes without --seed: the same maze each time, unless asked.
inline constexpr std::uint32_t DEFAULT_MAZE_SEED = 1;

struct CommandLine {
    enum class Mode {
        Window,   // open the window, with board_file loaded when one is given (on map_file for a scenario file)
        Compare,  // print the comparison table for board_file, or for a maze generated as `maze` says
        Scenarios,  // run scenario_files' problems (on map_file when given) with `algorithms`
        Help,
        Version,
        Misuse,   // a command line we do not understand; problem says why
    };
    Mode mode = Mode::Window;
    std::string board_file;
    bool csv = false;
    // Files, or folders of them, in the order given.
    std::vector<std::string> scenario_files;
    // The map of scenario_files, or of the scenario file opened in the window.
    std::string map_file;
    // The threads --scenarios runs on; nothing for one per core.
    std::optional<int> jobs;
    // As the registry names them; empty for the scenario runner's own choice.
    std::vector<std::string> algorithms;
    std::string problem;
    // With --generate: the maze to compare on instead of a board file, on a square board
    // of maze_side cells, its start in the top-left corner and its end in the bottom-right.
    bool generate = false;
    MazeRecipe maze{{MazeKind::Perfect, 0}, DEFAULT_MAZE_SEED};
    int maze_side = GRID_START_SIDE;

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// The arguments after the program's name. "--help" or "--version" anywhere wins over the
// rest; "--" ends the options, so that a board file may begin with '-'.
CommandLine parse_command_line(const std::vector<std::string>& args);

// How to call the program, as --help prints it.
std::string usage_text();
// "pathfinding_visualizer" and the version the build was made with.
std::string version_text();

// The board --compare --generate compares on: a square board of `side` cells, the start and
// the end placed as on a map (the first and the last cell: the top-left and the bottom-right
// corners), made the recipe's maze.
Grid generated_board(const MazeRecipe& recipe, int side);

// The comparison table's rows, the header first: each algorithm, in list order, run to its end on its own copy of the board as loaded. Throws std::runtime_error
// when the board lacks a start or an end.
std::vector<std::array<std::string, 5>> compare_algorithms(const Grid& board);

// Carries out every mode but Window, printing to out and err; returns the exit code: 0,
// 1 when the board file is refused (its message on err) or out cannot take what is
// printed, 2 for a misuse (the usage on err).
int run_without_window(const CommandLine& command, std::ostream& out, std::ostream& err);
