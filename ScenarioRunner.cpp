/*
 * Runs the problems of a scenario file through search algorithms and compares each path length
 * with the optimal one the file gives. Control goes from the command through reading the files,
 * choosing the map and checking that the problems fit it, to the runs, whose tallies become a
 * summary table and, where lengths differ, a table of mismatches. One board serves all the
 * algorithms and problems, so each search has to hand it back bare before the next. The checks
 * come before the runs because a search places its start and goal without testing the cells.
 */
#include "ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>
#include <utility>

#include "Heuristics.h"
#include "Printable.h"
#include "TextFormat.h"
#include "search/Registry.h"

namespace {

// The order of these names is the column order of the rows built in print_tables; a column changed
// here must change there too.
const std::array<std::string, 5> SUMMARY_HEADER{"Algorithm", "Problems", "Matched", "Mean explored",
                                                "Mean time µs"};
const std::array<std::string, 5> MISMATCH_HEADER{"Algorithm", "Line", "Optimal", "Found", "Difference"};

// Turns the null of an unknown name into an exception, so that callers can use the entry without a
// test.
const Algorithm& registered(const std::string& name) {
    const Algorithm* entry = find_algorithm(name);
    if (!entry) throw std::invalid_argument("no algorithm is named " + name);
    return *entry;
}

// A length as the files print theirs: up to eight significant digits.
std::string length_text(double length) {
    std::ostringstream text;
    text << std::setprecision(8) << length;
    return text.str();
}

std::string difference_text(double difference) {
    std::ostringstream text;
    text << std::showpos << std::setprecision(6) << difference;
    return text.str();
}

// A mean to one decimal, "-" over nothing.
std::string mean_text(double total, int count) {
    if (count == 0) return "-";
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << total / count;
    return text.str();
}

// One problem, searched on `board` (the map with no marks), which is left as it was.
struct Solved {
    // Empty when the search found no path, which is not the same as a length of 0.
    std::optional<double> length;
    int explored = 0;
    std::chrono::nanoseconds time{0};
};

// Start and goal must be different cells, since the second mark would overwrite the first;
// run_scenarios keeps such problems away.
Solved solve(PathfinderBase& finder, Grid& board, const ScenarioProblem& problem) {
    // Cells are addressed row first, so y comes before x, while the problems and the messages give
    // x first.
    board.set_cell(problem.start_y, problem.start_x, CellState::Start);
    board.set_cell(problem.goal_y, problem.goal_x, CellState::End);
    // The clock covers the search alone: the marks are placed before it starts, and the results
    // are read and the board tidied after it stops.
    const auto began = std::chrono::steady_clock::now();
    const bool found = finder.search(board);
    Solved solved;
    solved.time = std::chrono::steady_clock::now() - began;
    solved.explored = finder.explored_cells();
    // Back to the bare map: a found path replaced the run's marks, which otherwise stay.
    if (found) {
        solved.length = finder.path_cost();
        for (const std::vector<int>& cell : finder.get_final_path()) board.set_cell(cell[0], cell[1], CellState::Empty);
    } else {
        board.clear_visited();
    }
    // Needed whether or not a path was found: left in place, these marks would give the next
    // problem's board a second start and end.
    board.set_cell(problem.start_y, problem.start_x, CellState::Empty);
    board.set_cell(problem.goal_y, problem.goal_x, CellState::Empty);
    return solved;
}

std::string summary_title(const std::string& scenario_file, std::size_t problems, const std::string& map_file,
                          const MapFile& map) {
    return printable(scenario_file) + ": " + std::to_string(problems) + " problems on " + printable(map_file) + " (" +
           std::to_string(map.width) + " x " + std::to_string(map.height) + "), moves " +
           moves_name(BENCHMARK_MOVES) + "\n";
}

// Each tally gives one summary row, and each of its mismatches a row in the second table. Means
// are taken over the problems searched, not over all of them.
void print_tables(const std::vector<ScenarioTally>& tallies, bool csv, std::ostream& out) {
    std::vector<std::array<std::string, 5>> summary{SUMMARY_HEADER};
    std::vector<std::array<std::string, 5>> mismatches{MISMATCH_HEADER};
    for (const ScenarioTally& tally : tallies) {
        summary.push_back({tally.algorithm, std::to_string(tally.problems), std::to_string(tally.matched),
                           mean_text(static_cast<double>(tally.explored), tally.searched),
                           mean_text(std::chrono::duration<double, std::micro>(tally.time).count(), tally.searched)});
        for (const Mismatch& miss : tally.mismatches) {
            // A problem without a path has no length to compare, so both its last columns show
            // "-".
            mismatches.push_back({tally.algorithm, std::to_string(miss.line), length_text(miss.optimal),
                                  miss.found ? length_text(*miss.found) : "-",
                                  miss.found ? difference_text(*miss.found - miss.optimal) : "-"});
        }
    }
    out << format_table(summary, csv);
    // The header is always the first row, so a size above 1 means at least one mismatch.
    if (mismatches.size() > 1) out << '\n' << format_table(mismatches, csv);
}

}  // namespace

// With an optimal length of 200 the gap allowed is 200 times LENGTH_TOLERANCE; with 0 it is
// LENGTH_TOLERANCE itself, where a purely relative test would demand exact equality.
bool matches_optimal(double found, double optimal) {
    // Relative to the optimal length; a length below 1 can only be 0 (start at the goal).
    return std::abs(found - optimal) <= LENGTH_TOLERANCE * std::max(1.0, optimal);
}

// Used when the command names no algorithms. One that does not promise the cheapest path may be
// longer than optimal without being at fault, so it runs only when asked for by name.
std::vector<std::string> default_scenario_algorithms() {
    std::vector<std::string> names;
    for (const Algorithm& entry : algorithms()) {
        if (entry.supports.cheapest && entry.supports.all_moves) names.push_back(entry.name);
    }
    return names;
}

// The base class is initialised before the members, so the message is put together from the
// strings before they are moved away.
ScenarioMapNotFound::ScenarioMapNotFound(std::string scenario, std::string named, std::string beside_it,
                                         std::string in_maps_folder)
    : BenchmarkFileError(scenario + ": the map " + named + " is neither " + beside_it + " nor " + in_maps_folder +
                         "; give it with --map"),
      scenario_file(std::move(scenario)),
      map(std::move(named)),
      beside(std::move(beside_it)),
      in_maps(std::move(in_maps_folder)) {}

std::string scenario_map_file(const std::string& scenario_file, const std::vector<ScenarioProblem>& problems,
                              const std::string& given) {
    // This check comes first, so a file that names several maps is refused even when a map is
    // given. The names are compared as written, folders included.
    for (const ScenarioProblem& problem : problems) {
        if (problem.map != problems.front().map) {
            throw BenchmarkFileError(scenario_file + ", line " + std::to_string(problem.line) + ": the map " +
                                     problem.map + " is not the map of the lines before, " +
                                     problems.front().map + "; a file is read with one map");
        }
    }
    if (!given.empty()) return given;
    if (problems.empty()) throw BenchmarkFileError(scenario_file + ": no problem names a map; give one with --map");

    namespace fs = std::filesystem;
    // Only the last part of the name counts: for "a/b/room.map" in "scen/x.scen" the places tried
    // are "scen/room.map" and then "scen/../maps/room.map".
    const fs::path name = fs::path(problems.front().map).filename();
    const fs::path folder = fs::path(scenario_file).parent_path();
    const fs::path places[] = {folder / name, folder / ".." / "maps" / name};
    for (const fs::path& place : places) {
        std::error_code error;
        // With the error code given, a place that cannot be examined counts as not found instead
        // of throwing, and the next is tried.
        if (fs::is_regular_file(place, error)) return place.string();
    }
    throw ScenarioMapNotFound(scenario_file, problems.front().map, places[0].string(), places[1].string());
}

void check_problems_fit(const std::string& scenario_file, const std::vector<ScenarioProblem>& problems,
                        const std::string& map_file, const MapFile& map) {
    for (const ScenarioProblem& problem : problems) {
        const auto fail = [&](const std::string& what) {
            throw BenchmarkFileError(scenario_file + ", line " + std::to_string(problem.line) + ": " + what);
        };
        // The sizes are compared before the cells are looked up: fail throws, so a problem made
        // for a larger map never indexes this one.
        if (problem.map_width != map.width || problem.map_height != map.height) {
            fail("the problem is for a map of " + std::to_string(problem.map_width) + " x " +
                 std::to_string(problem.map_height) + ", " + map_file + " is " + std::to_string(map.width) +
                 " x " + std::to_string(map.height));
        }
        const auto blocked = [&](int x, int y) { return !map.passable[y][x]; };
        const auto at = [](int x, int y) {
            // Appended to one string: GCC 12 at -O3 takes a literal + string for an overlapping copy.
            std::string text = "(";
            text += std::to_string(x) + ", " + std::to_string(y) + ")";
            return text;
        };
        if (blocked(problem.start_x, problem.start_y)) {
            fail("the start " + at(problem.start_x, problem.start_y) + " is blocked on " + map_file);
        }
        if (blocked(problem.goal_x, problem.goal_y)) {
            fail("the goal " + at(problem.goal_x, problem.goal_y) + " is blocked on " + map_file);
        }
    }
}

std::vector<ScenarioTally> run_scenarios(const MapFile& map, const std::vector<ScenarioProblem>& problems,
                                         const std::vector<std::string>& algorithm_names) {
    Grid board = map_board(map);
    std::vector<ScenarioTally> tallies;
    for (const std::string& name : algorithm_names) {
        const Algorithm& entry = registered(name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        // The optimal lengths hold for BENCHMARK_MOVES, so every finder is set to that rule, with
        // the heuristic that goes with it.
        finder->set_options({BENCHMARK_MOVES, default_heuristic(BENCHMARK_MOVES), 1.0});
        // The first search on a map grows the finder's tables to the map's size, once for
        // all its problems: done here, untimed, it does not weigh on the first problem's time.
        const auto first = std::find_if(problems.begin(), problems.end(), [](const ScenarioProblem& p) {
            return p.start_x != p.goal_x || p.start_y != p.goal_y;
        });
        // The result is dropped; the loop below searches this problem again and times it. Without
        // such a problem nothing is searched, and there is nothing to prepare.
        if (first != problems.end()) solve(*finder, board, *first);
        ScenarioTally tally;
        tally.algorithm = entry.name;
        tally.promises_cheapest = entry.supports.cheapest;
        for (const ScenarioProblem& problem : problems) {
            ++tally.problems;
            // A board holds a start and an end on cells of their own: a problem whose start
            // is its goal is solved by the empty path, without a search.
            std::optional<double> length = 0.0;
            if (problem.start_x != problem.goal_x || problem.start_y != problem.goal_y) {
                const Solved solved = solve(*finder, board, problem);
                length = solved.length;
                // Counted apart from the problems: of 10 problems with 2 that start at their goal,
                // the means are taken over 8.
                ++tally.searched;
                tally.explored += solved.explored;
                tally.time += solved.time;
            }
            // No path at all counts as a mismatch, and the test of length first keeps an empty one
            // from being read.
            if (length && matches_optimal(*length, problem.optimal_length)) {
                ++tally.matched;
            } else {
                tally.mismatches.push_back({problem.line, problem.optimal_length, length});
            }
        }
        tallies.push_back(std::move(tally));
    }
    return tallies;
}

int run_scenario_command(const ScenarioRequest& command, std::ostream& out, std::ostream& err) {
    std::vector<ScenarioTally> tallies;
    try {
        const std::vector<ScenarioProblem> problems = read_scenario_file(command.scenario_file);
        const std::string map_file = scenario_map_file(command.scenario_file, problems, command.map_file);
        const MapFile map = read_map_file(map_file);
        check_problems_fit(command.scenario_file, problems, map_file, map);
        tallies = run_scenarios(map, problems,
                                command.algorithms.empty() ? default_scenario_algorithms() : command.algorithms);
        // Written only after the files were read and the runs done, so a refused file leaves
        // nothing on out. CSV output goes without it, to begin with its header row.
        if (!command.csv) out << summary_title(command.scenario_file, problems.size(), map_file, map);
    } catch (const BenchmarkFileError& e) {
        err << e.what() << '\n';
        return 1;
    }
    print_tables(tallies, command.csv, out);
    // Only an algorithm that promises the cheapest path makes the command fail by a mismatch; the
    // others have theirs listed and the result stays 0.
    const bool faulty = std::any_of(tallies.begin(), tallies.end(), [](const ScenarioTally& tally) {
        return tally.promises_cheapest && !tally.mismatches.empty();
    });
    return faulty ? 1 : 0;
}
