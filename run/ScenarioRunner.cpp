#include "run/ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "search/Heuristics.h"
#include "board/Printable.h"
#include "board/TextFormat.h"
#include "search/Registry.h"

namespace {

const std::array<std::string, 5> SUMMARY_HEADER{"Algorithm", "Problems", "Matched", "Mean explored",
                                                "Mean time µs"};
const std::array<std::string, 5> MISMATCH_HEADER{"Algorithm", "Line", "Optimal", "Found", "Difference"};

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
    std::optional<double> length;
    int explored = 0;
    std::chrono::nanoseconds time{0};
};

Solved solve(PathfinderBase& finder, Grid& board, const ScenarioProblem& problem) {
    board.set_cell(problem.start_y, problem.start_x, CellState::Start);
    board.set_cell(problem.goal_y, problem.goal_x, CellState::End);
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

void print_tables(const std::vector<ScenarioTally>& tallies, bool csv, std::ostream& out) {
    std::vector<std::array<std::string, 5>> summary{SUMMARY_HEADER};
    std::vector<std::array<std::string, 5>> mismatches{MISMATCH_HEADER};
    for (const ScenarioTally& tally : tallies) {
        summary.push_back({tally.algorithm, std::to_string(tally.problems), std::to_string(tally.matched),
                           mean_text(static_cast<double>(tally.explored), tally.searched),
                           mean_text(std::chrono::duration<double, std::micro>(tally.time).count(), tally.searched)});
        for (const Mismatch& miss : tally.mismatches) {
            mismatches.push_back({tally.algorithm, std::to_string(miss.line), length_text(miss.optimal),
                                  miss.found ? length_text(*miss.found) : "-",
                                  miss.found ? difference_text(*miss.found - miss.optimal) : "-"});
        }
    }
    out << format_table(summary, csv);
    if (mismatches.size() > 1) out << '\n' << format_table(mismatches, csv);
}

// A scenario file's problems with their map.
struct ProblemsOnMap {
    const MapFile& map;
    const std::vector<ScenarioProblem>& problems;
};

bool needs_search(const ScenarioProblem& problem) {
    return problem.start_x != problem.goal_x || problem.start_y != problem.goal_y;
}

// A line on the standard error that tells how far a long run is, rewritten in place, and
// taken away at the end. Only a run that lasts longer than a few seconds shows it.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& to) : err(to) {}
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() {
        if (!shown.empty()) err << '\r' << std::string(shown.size(), ' ') << '\r' << std::flush;
    }

    // `done` of `all` problems are solved; called from any thread.
    void tell(std::size_t done, std::size_t all) {
        const std::lock_guard<std::mutex> lock(writing);
        const Clock::time_point now = Clock::now();
        if (now - began < QUIET_START || now - last < BETWEEN_LINES) return;
        last = now;
        const std::string line = "Scenarios: " + std::to_string(done) + " / " + std::to_string(all) + " problems solved";
        // Padded to the last one's length, so that nothing of it stays behind.
        err << '\r' << line << std::string(shown.size() > line.size() ? shown.size() - line.size() : 0, ' ')
            << std::flush;
        shown = line;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds QUIET_START{3};
    static constexpr std::chrono::milliseconds BETWEEN_LINES{250};
    std::ostream& err;
    std::mutex writing;
    const Clock::time_point began = Clock::now();
    Clock::time_point last{};
    std::string shown;
};

// One share of a run: problems [first, last) of one file, by one algorithm.
struct Share {
    std::size_t file;
    std::size_t algorithm;
    std::size_t first;
    std::size_t last;
};

// Problems in shares this small keep every thread busy to the end of a run, whose last
// problems (the files sort them by length) take longest; a share costs next to nothing.
constexpr std::size_t SHARE_PROBLEMS = 16;

std::vector<Share> shares_of(const std::vector<ProblemsOnMap>& files, std::size_t algorithm_count) {
    std::vector<Share> shares;
    for (std::size_t file = 0; file < files.size(); ++file) {
        const std::size_t problems = files[file].problems.size();
        for (std::size_t algorithm = 0; algorithm < algorithm_count; ++algorithm) {
            for (std::size_t first = 0; first < problems; first += SHARE_PROBLEMS) {
                shares.push_back({file, algorithm, first, std::min(problems, first + SHARE_PROBLEMS)});
            }
        }
    }
    return shares;
}

// What one thread works with: a board of the file's map and a finder of the algorithm of
// its latest share, kept while its next share is of the same file and algorithm.
class ShareSolver {
public:
    ShareSolver(const std::vector<ProblemsOnMap>& all_files, const std::vector<const Algorithm*>& all_algorithms)
        : files(all_files), algorithms(all_algorithms) {}

    void solve_share(const Share& share, std::vector<std::vector<std::vector<Solved>>>& solved) {
        const ProblemsOnMap& file = files[share.file];
        if (share.file != file_now || !board) {
            board = map_board(file.map);
            finder.reset();
        }
        if (share.file != file_now || share.algorithm != algorithm_now || !finder) {
            file_now = share.file;
            algorithm_now = share.algorithm;
            finder = algorithms[share.algorithm]->make();
            finder->set_options({BENCHMARK_MOVES, default_heuristic(BENCHMARK_MOVES), 1.0});
            // The first search on a map grows the finder's tables to the map's size, once
            // for all its problems: done here, untimed, it does not weigh on a problem's time.
            const auto first = std::find_if(file.problems.begin(), file.problems.end(), needs_search);
            if (first != file.problems.end()) solve(*finder, *board, *first);
        }
        std::vector<Solved>& into = solved[share.file][share.algorithm];
        for (std::size_t i = share.first; i < share.last; ++i) {
            const ScenarioProblem& problem = file.problems[i];
            // A board holds a start and an end on cells of their own: a problem whose start
            // is its goal is solved by the empty path, without a search.
            into[i] = needs_search(problem) ? solve(*finder, *board, problem) : Solved{0.0, 0, {}};
        }
    }

private:
    const std::vector<ProblemsOnMap>& files;
    const std::vector<const Algorithm*>& algorithms;
    std::size_t file_now = 0;
    std::size_t algorithm_now = 0;
    std::optional<Grid> board;
    std::unique_ptr<PathfinderBase> finder;
};

// What the problems of one file came to with one algorithm, counted in the file's order.
ScenarioTally tally_of(const Algorithm& algorithm, const std::vector<ScenarioProblem>& problems,
                       const std::vector<Solved>& solved) {
    ScenarioTally tally;
    tally.algorithm = algorithm.name;
    tally.promises_cheapest = algorithm.supports.cheapest;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const ScenarioProblem& problem = problems[i];
        ++tally.problems;
        if (needs_search(problem)) {
            ++tally.searched;
            tally.explored += solved[i].explored;
            tally.time += solved[i].time;
        }
        const std::optional<double>& length = solved[i].length;
        if (length && matches_optimal(*length, problem.optimal_length)) {
            ++tally.matched;
        } else {
            tally.mismatches.push_back({problem.line, problem.optimal_length, length});
        }
    }
    return tally;
}

// Runs every file's problems with each algorithm on `jobs` threads, each taking the next
// share left; every problem's outcome is kept in its place, so the tallies, made in the
// files' order afterwards, do not depend on which thread solved what. The tallies per file,
// an algorithm each.
std::vector<std::vector<ScenarioTally>> run_problem_sets(const std::vector<ProblemsOnMap>& files,
                                                         const std::vector<std::string>& algorithm_names, int jobs,
                                                         ProgressLine* progress) {
    std::vector<const Algorithm*> chosen;
    for (const std::string& name : algorithm_names) chosen.push_back(&registered(name));
    std::vector<std::vector<std::vector<Solved>>> solved(files.size());
    std::size_t all_problems = 0;
    for (std::size_t file = 0; file < files.size(); ++file) {
        solved[file].assign(chosen.size(), std::vector<Solved>(files[file].problems.size()));
        all_problems += files[file].problems.size() * chosen.size();
    }

    const std::vector<Share> shares = shares_of(files, chosen.size());
    std::atomic<std::size_t> next_share{0};
    std::atomic<std::size_t> problems_done{0};
    std::mutex failing;
    std::exception_ptr failure;
    const auto work = [&] {
        ShareSolver solver(files, chosen);
        try {
            for (std::size_t taken = next_share++; taken < shares.size(); taken = next_share++) {
                solver.solve_share(shares[taken], solved);
                const std::size_t done = problems_done += shares[taken].last - shares[taken].first;
                if (progress != nullptr) progress->tell(done, all_problems);
            }
        } catch (...) {
            // The others stop at their next share; the first failure is passed on.
            next_share = shares.size();
            const std::lock_guard<std::mutex> lock(failing);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    const auto helper_count = static_cast<std::size_t>(std::max(1, jobs) - 1);
    for (std::size_t i = 0; i < std::min(helper_count, shares.size()); ++i) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);

    std::vector<std::vector<ScenarioTally>> tallies(files.size());
    for (std::size_t file = 0; file < files.size(); ++file) {
        for (std::size_t algorithm = 0; algorithm < chosen.size(); ++algorithm) {
            tallies[file].push_back(tally_of(*chosen[algorithm], files[file].problems, solved[file][algorithm]));
        }
    }
    return tallies;
}

}  // namespace

bool matches_optimal(double found, double optimal) {
    // Relative to the optimal length; a length below 1 can only be 0 (start at the goal).
    return std::abs(found - optimal) <= LENGTH_TOLERANCE * std::max(1.0, optimal);
}

std::vector<std::string> default_scenario_algorithms() {
    std::vector<std::string> names;
    for (const Algorithm& entry : algorithms()) {
        if (entry.supports.cheapest && entry.supports.all_moves) names.push_back(entry.name);
    }
    return names;
}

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
    const fs::path name = fs::path(problems.front().map).filename();
    const fs::path folder = fs::path(scenario_file).parent_path();
    const fs::path places[] = {folder / name, folder / ".." / "maps" / name};
    for (const fs::path& place : places) {
        std::error_code error;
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
                                         const std::vector<std::string>& algorithm_names, int jobs) {
    ProblemsOnMap file{map, problems};
    return run_problem_sets({file}, algorithm_names, jobs, nullptr).front();
}

int default_scenario_jobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::vector<std::string> scenario_files_in(const std::vector<std::string>& named) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& given : named) {
        std::error_code error;
        if (!fs::is_directory(given, error)) {
            files.push_back(given);
            continue;
        }
        std::vector<std::string> inside;
        for (const fs::directory_entry& entry : fs::directory_iterator(given, error)) {
            if (entry.is_regular_file(error) && is_scenario_file_name(entry.path().string())) {
                inside.push_back(entry.path().string());
            }
        }
        if (inside.empty()) throw BenchmarkFileError(given + ": a folder without a scenario file (.scen)");
        std::sort(inside.begin(), inside.end());
        files.insert(files.end(), inside.begin(), inside.end());
    }
    return files;
}

int run_scenario_command(const ScenarioRequest& command, std::ostream& out, std::ostream& err) {
    // Every file is read before any is run: a file refused is told at once, not after the
    // hours the others before it take.
    struct ReadFile {
        std::string scenario_file;
        std::string map_file;
        MapFile map;
        std::vector<ScenarioProblem> problems;
    };
    std::vector<ReadFile> read;
    std::vector<std::vector<ScenarioTally>> tallies;
    try {
        for (const std::string& scenario_file : scenario_files_in(command.scenario_files)) {
            std::vector<ScenarioProblem> problems = read_scenario_file(scenario_file);
            std::string map_file = scenario_map_file(scenario_file, problems, command.map_file);
            MapFile map = read_map_file(map_file);
            check_problems_fit(scenario_file, problems, map_file, map);
            read.push_back({scenario_file, std::move(map_file), std::move(map), std::move(problems)});
        }
        std::vector<ProblemsOnMap> sets;
        for (const ReadFile& file : read) sets.push_back({file.map, file.problems});
        ProgressLine progress(err);
        tallies = run_problem_sets(sets, command.algorithms.empty() ? default_scenario_algorithms() : command.algorithms,
                                   command.jobs, command.progress ? &progress : nullptr);
    } catch (const BenchmarkFileError& e) {
        err << e.what() << '\n';
        return 1;
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (i > 0) out << '\n';
        if (!command.csv) out << summary_title(read[i].scenario_file, read[i].problems.size(), read[i].map_file, read[i].map);
        print_tables(tallies[i], command.csv, out);
    }
    const bool faulty = std::any_of(tallies.begin(), tallies.end(), [](const std::vector<ScenarioTally>& of_file) {
        return std::any_of(of_file.begin(), of_file.end(), [](const ScenarioTally& tally) {
            return tally.promises_cheapest && !tally.mismatches.empty();
        });
    });
    return faulty ? 1 : 0;
}
