#pragma once

// The grid benchmark from the command line: every problem of a scenario file run headless
// by each algorithm chosen, its path's length held against the optimal length the file
// gives, under the rule those lengths assume (eight moves, no corner cutting, a diagonal
// sqrt(2)).

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "board/Moves.h"
#include "files/MapFile.h"
#include "files/ScenarioFile.h"

// The rule the benchmark's optimal lengths assume.
inline constexpr Moves BENCHMARK_MOVES = Moves::EightNoCornerCutting;
// How far a length found may differ from the optimal one, relative to it: the files print
// lengths rounded to about six significant digits.
inline constexpr double LENGTH_TOLERANCE = 1e-5;

// Whether a length found is the optimal one, to the files' rounding.
bool matches_optimal(double found, double optimal);

// A problem an algorithm did not solve at its optimal length.
struct Mismatch {
    int line = 0;
    double optimal = 0;
    std::optional<double> found;  // nothing when it found no path
};

// What one algorithm did over a scenario file.
struct ScenarioTally {
    std::string algorithm;
    bool promises_cheapest = false;  // a mismatch of such an algorithm is a fault
    int problems = 0;
    int matched = 0;
    std::vector<Mismatch> mismatches;
    // Over the problems it searched: those whose start is their goal need no search.
    int searched = 0;
    long long explored = 0;
    std::chrono::nanoseconds time{0};
};

// The algorithms that run when none is named: those that promise a cheapest path under
// eight moves, in list order (for the others a mismatch says nothing is wrong).
std::vector<std::string> default_scenario_algorithms();

// A scenario's map found in none of the places it was looked for. what() says so as the
// command line does, with its option for giving the map; the parts are there for a
// message where that option cannot be given (a file dropped on the window).
class ScenarioMapNotFound : public BenchmarkFileError {
public:
    ScenarioMapNotFound(std::string scenario_file, std::string map, std::string beside, std::string in_maps);
    const std::string scenario_file;
    const std::string map;     // as the problems name it
    const std::string beside;  // the places looked in: the scenario's folder,
    const std::string in_maps; // and a "maps" folder next to it
};

// The map a scenario file's problems name: `given` when not empty, else the file the
// problems name (by its last part) beside the scenario file or in a "maps" folder next to
// the scenario file's folder. Throws BenchmarkFileError when the problems name different
// maps, ScenarioMapNotFound when no such file is there.
std::string scenario_map_file(const std::string& scenario_file,
                              const std::vector<ScenarioProblem>& problems, const std::string& given);

// Checks that every problem fits the map (its size, a start and a goal that can be
// entered); throws BenchmarkFileError naming the scenario file's line otherwise.
void check_problems_fit(const std::string& scenario_file, const std::vector<ScenarioProblem>& problems,
                        const std::string& map_file, const MapFile& map);

// Runs every problem with each algorithm named (as the registry names them), in the
// order given, each finder alone without a window, on `jobs` threads at once. Whatever
// the threads, the tallies are those of one thread, but for the times.
std::vector<ScenarioTally> run_scenarios(const MapFile& map, const std::vector<ScenarioProblem>& problems,
                                         const std::vector<std::string>& algorithm_names, int jobs = 1);

// The threads a run of scenario files uses unless told otherwise: one per core.
int default_scenario_jobs();

// The scenario files named: a file as it is, a folder as its scenario files (.scen, in any
// case of letters), sorted by name. Throws BenchmarkFileError for a folder without one.
std::vector<std::string> scenario_files_in(const std::vector<std::string>& named);

// Reads the files of a --scenarios command, runs it and prints its tables to `out`
// (messages to `err`): 0 when every algorithm that promises a cheapest path matched every
// problem, 1 when one did not or a file was refused. Several files are read first, all of
// them, and their tables printed one file after the other in the order named.
struct ScenarioRequest {
    std::vector<std::string> scenario_files;  // files, or folders of them
    std::string map_file;                     // empty: found from each scenario file's name
    std::vector<std::string> algorithms;      // empty: those that promise a cheapest path
    bool csv = false;
    int jobs = 1;
    // Whether a run that takes more than a few seconds tells on `err` how far it is.
    bool progress = false;
};
int run_scenario_command(const ScenarioRequest& command, std::ostream& out, std::ostream& err);
