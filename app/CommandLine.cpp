/*
 * Turns the program's arguments into one command and carries out the commands that need no window.
 * parse_command_line first collects the options' values as they come, then checks how they
 * combine; whatever it refuses comes back as a Misuse command with a message, not as an exception.
 * run_without_window takes that command, builds or loads a board to compare on, or hands scenario
 * files to their runner, writes to the two streams it is given and returns the exit code. A
 * command in Window mode must be kept from it, as it throws std::logic_error for one.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "run/Comparison.h"
#include "GridException.h"
#include "Pathfinder.h"
#include "board/Printable.h"
#include "app/Terminal.h"
#include "run/ScenarioRunner.h"
#include "board/TextFormat.h"
#include "files/MapFile.h"
#include "files/ScenarioFile.h"
#include "mazes/Mazes.h"
#include "search/Registry.h"

namespace {

// The parser and its messages share these names, but usage_text spells the options out by hand, as
// the parser does --csv, --help and --version. A renamed option has to be changed in the help as
// well.
const std::string PROGRAM = "pathfinding_visualizer";
const std::string COMPARE_OPTION = "--compare";
const std::string SCENARIOS_OPTION = "--scenarios";
const std::string MAP_OPTION = "--map";
const std::string ALGORITHM_OPTION = "--algorithm";
const std::string GENERATE_OPTION = "--generate";
const std::string SEED_OPTION = "--seed";
const std::string SIZE_OPTION = "--size";
const std::string SHARE_OPTION = "--share";
const std::string JOBS_OPTION = "--jobs";
// More threads than this would only wait for the cores.
constexpr int MAX_JOBS = 256;

// A run without a window: times it from its start to its end, as the window's run
// control does less the frames it shows.
class Stopwatch : public StepObserver {
public:
    // The clock starts here and not at construction, so what happens before the search calls this
    // is not counted.
    bool started(const Grid&, const PathfinderBase&) override {
        began = Clock::now();
        return true;
    }
    bool step(const Grid&, const PathfinderBase&) override { return true; }
    void ended(const Grid&, const PathfinderBase& search, RunOutcome) override {
        // Read before the report is copied, so that the copy is not part of the time.
        const Clock::duration took = Clock::now() - began;
        report = search.report();
        // Has to follow the assignment of the report, which would overwrite it. The cast cuts off
        // fractions: 1.9 microseconds become 1.
        report.own_time = std::chrono::duration_cast<std::chrono::microseconds>(took);
    }

    // Filled in by ended(), so it holds a run's result once the search has returned.
    RunReport report;

private:
    using Clock = std::chrono::steady_clock;
    // Set by started(), which has to come before ended(). A steady clock does not jump when the
    // system's time is changed during a run.
    Clock::time_point began;
};

// The width of the help's lines, and where an option's description begins.
constexpr std::size_t HELP_WIDTH = 80;
// The --csv, --help and --version lines at the end of usage_text are padded to this column by hand
// and have to follow it if it changes.
constexpr std::size_t OPTION_DESCRIPTION_COLUMN = 18;

// "a", "a and b", "a, b and c"; or with another word for the last "and".
std::string listed(const std::vector<std::string>& names, const std::string& last_joint = "and") {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last joint takes the comma's place: of three names, the second gets ", " before it
        // and the third " and ". One name stands alone, and an empty list gives an empty text.
        if (i > 0) text += i + 1 == names.size() ? " " + last_joint + " " : ", ";
        text += names[i];
    }
    return text;
}

// An option and its description, the description's words wrapped to the help's width in
// a column of their own; an option too long for its column has its description begin on
// the next line.
std::string option_help(const std::string& option, const std::string& description) {
    std::string text = "  " + option;
    // Less than, not equal, so that at least one blank parts the option from its description.
    // "--generate KIND" makes 17 characters with its indent and gets one blank; "--scenarios FILE"
    // makes 18 and sends its description to the next line.
    if (text.size() < OPTION_DESCRIPTION_COLUMN) {
        text.append(OPTION_DESCRIPTION_COLUMN - text.size(), ' ');
    } else {
        text += "\n" + std::string(OPTION_DESCRIPTION_COLUMN, ' ');
    }
    // Counts the characters of the line being filled, its indent included, so that it can be held
    // against HELP_WIDTH directly.
    std::size_t line_length = OPTION_DESCRIPTION_COLUMN;
    // While this is false no line break is made, so a word wider than the 62 characters of the
    // column overruns its line instead of leaving an empty one above it.
    bool line_has_words = false;
    std::size_t at = 0;
    while (at < description.size()) {
        std::size_t end = description.find(' ', at);
        if (end == std::string::npos) end = description.size();
        const std::string word = description.substr(at, end - at);
        // Steps over the blank. After the last word this is one past the description's size, which
        // ends the loop.
        at = end + 1;
        // The 1 is the blank before the word: a line of 74 characters still takes a word of 5,
        // making 80, but not one of 6.
        if (line_has_words && line_length + 1 + word.size() > HELP_WIDTH) {
            text += "\n" + std::string(OPTION_DESCRIPTION_COLUMN, ' ');
            line_length = OPTION_DESCRIPTION_COLUMN;
            line_has_words = false;
        }
        if (line_has_words) {
            text += ' ';
            ++line_length;
        }
        text += word;
        line_length += word.size();
        line_has_words = true;
    }
    return text + "\n";
}

// The other fields keep their defaults, so what was read from the arguments before a misuse is
// dropped.
CommandLine only(CommandLine::Mode mode) {
    CommandLine command;
    command.mode = mode;
    return command;
}

// The exit code of a command that printed to out, once it is sure the text got there:
// output to a full disk or a closed standard output fails only when flushed, and a report
// that is lost is no success.
int delivered(int exit_code, std::ostream& out, std::ostream& err) {
    // A stream's failure stays set until it is cleared, so this also catches a write that failed
    // earlier in the command. The exit code handed in is then replaced by 1.
    if (out.flush()) return exit_code;
    err << PROGRAM << ": could not write to the standard output\n";
    return 1;
}

int print(const std::string& text, std::ostream& out, std::ostream& err) {
    out << text;
    return delivered(0, out, err);
}

// The problem is a bare phrase without the program's name or a line end; run_without_window adds
// both, and the usage text after it.
CommandLine misuse(std::string problem) {
    CommandLine command = only(CommandLine::Mode::Misuse);
    command.problem = std::move(problem);
    return command;
}

// An option that takes a value, as "NAME VALUE" or "NAME=VALUE".
struct OptionValue {
    bool missing = false;  // NAME came last
    // Empty for "NAME=", which counts as given with an empty value and not as missing; for a
    // number, whole_number then refuses it.
    std::string value;
};

// The value of option `name` if args[i] is that option; i then moves past a separate value.
std::optional<OptionValue> option_value(const std::vector<std::string>& args, std::size_t& i,
                                        const std::string& name) {
    // The next argument is taken whatever it looks like: "--seed --csv" makes "--csv" the seed's
    // text, which is refused later as no number.
    if (args[i] == name) {
        if (i + 1 == args.size()) return OptionValue{true, {}};
        return OptionValue{false, args[++i]};
    }
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The "=" belongs to it, so that "--maps" is not read as "--map".
    if (args[i].rfind(name + "=", 0) == 0) return OptionValue{false, args[i].substr(name.size() + 1)};
    // i has not moved here, so the caller can try the next option name on the same argument.
    return std::nullopt;
}

// The registry's name of the algorithm a user named, whatever the letters' case.
std::optional<std::string> algorithm_named(const std::string& given) {
    const auto lower = [](std::string text) {
        // std::tolower is defined for the values of unsigned char and EOF; a plain char can be
        // negative for letters outside ASCII, hence the inner cast.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const std::string& name : algorithm_names()) {
        // Hands back the registry's spelling, not the user's, which lets parse_command_line find
        // repeated names by plain comparison.
        if (lower(name) == lower(given)) return name;
    }
    return std::nullopt;
}

// The maze kinds as the command line names them, for its messages.
std::vector<std::string> maze_kind_words() {
    std::vector<std::string> words;
    for (MazeKind kind : ALL_MAZE_KINDS) words.push_back(maze_kind_word(kind));
    return words;
}

// The kinds that take a share, "braided, walls or terrain".
std::string kinds_with_shares() {
    std::vector<std::string> words;
    for (MazeKind kind : ALL_MAZE_KINDS) {
        // The same test by which parse_command_line refuses --share for a kind, so the message
        // lists just the kinds it would accept.
        if (!offered_shares(kind).empty()) words.push_back(maze_kind_word(kind));
    }
    return listed(words, "or");
}

// Each kind's share without --share: "braided 25, walls 20, terrain 25".
std::string default_shares_text() {
    std::string text;
    for (MazeKind kind : ALL_MAZE_KINDS) {
        if (offered_shares(kind).empty()) continue;
        if (!text.empty()) text += ", ";
        text += maze_kind_word(kind) + " " + std::to_string(default_style(kind).share);
    }
    return text;
}

// `text` as a whole number from `least` to `most`: digits only, no sign, no blanks.
std::optional<long long> whole_number(const std::string& text, long long least, long long most) {
    // Twelve digits stay far below the limit of long long, so the sum below cannot overflow. The
    // length includes leading zeros: a text of 13 digits is refused even if its value is small.
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "42" the value goes from 0 to 4, then to 4 * 10 + 2 = 42.
        value = value * 10 + (c - '0');
    }
    if (value < least || value > most) return std::nullopt;
    return value;
}

// The board of a board file, or of a benchmark map within the board's sizes, with a start
// and an end placed as place_start_and_end does.
Grid board_to_compare(const std::string& file) {
    if (!is_map_file_name(file)) {
        Grid board(GRID_MIN_SIDE, GRID_MIN_SIDE);
        board.load_from_file(file);
        return board;
    }
    const MapFile map = read_map_file(file);
    // Checked before the board is built, and one side over the limit is enough to refuse the map.
    if (map.width > GRID_MAX_SIDE || map.height > GRID_MAX_SIDE) {
        throw BenchmarkFileError(file + ": the map is " + std::to_string(map.width) + " x " +
                                 std::to_string(map.height) + "; " + COMPARE_OPTION + " takes maps of up to " +
                                 std::to_string(GRID_MAX_SIDE) + " cells a side (" + SCENARIOS_OPTION +
                                 " runs larger ones)");
    }
    Grid board = map_board(map);
    // compare_algorithms throws on a board without a start or an end, so a map's board needs both
    // before it is returned.
    place_start_and_end(board);
    return board;
}

}  // namespace

// args must not hold the program's own name, which would be taken for a board file. Among several
// problems the first one met is reported: those of single arguments in the order given, then those
// of their combination in the order of the checks after the loop.
CommandLine parse_command_line(const std::vector<std::string>& args) {
    // Help and version win over the rest of the line, so "--bogus --help" prints the help. They
    // are found even where an option's value would stand, as in "--map -h"; after "--" they are
    // file names.
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return only(CommandLine::Mode::Help);
        if (arg == "--version") return only(CommandLine::Mode::Version);
    }

    CommandLine command;
    bool compare = false;
    bool options_ended = false;
    std::vector<std::string> files;
    std::vector<std::string> scenario_files;
    std::vector<std::string> map_files;
    // The maze options as given, each at most once.
    std::optional<std::string> kind_given;
    // Kept as text until the loop is over: whether a value is allowed depends on the mode and the
    // maze kind, which may come later on the line.
    std::optional<std::string> seed_given;
    std::optional<std::string> size_given;
    std::optional<std::string> share_given;
    std::optional<std::string> jobs_given;
    // True the first time an option is given. A second value overwrites the first, but the callers
    // then return a misuse at once. An empty value counts as given too.
    const auto take_once = [](std::optional<std::string>& given, const OptionValue& value) {
        const bool first = !given;
        given = value.value;
        return first;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Stays on the option itself while i may move on to the option's value.
        const std::string& arg = args[i];
        // A lone "-" and an empty argument count as file names, not as options.
        if (options_ended || arg == "-" || arg.empty() || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "--csv") {
            command.csv = true;
        } else if (arg == COMPARE_OPTION) {
            compare = true;
            // The next argument is the board file unless it is a long option or the end
            // of the options: then the file comes elsewhere, after "--" say.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // A name with a single leading dash is taken as well: "--compare -a.txt" names the
                // file "-a.txt".
                files.push_back(args[++i]);
            }
        } else if (arg.rfind(COMPARE_OPTION + "=", 0) == 0) {
            compare = true;
            files.push_back(arg.substr(COMPARE_OPTION.size() + 1));
        } else if (const auto scenarios = option_value(args, i, SCENARIOS_OPTION)) {
            if (scenarios->missing) return misuse(SCENARIOS_OPTION + " needs a scenario file");
            scenario_files.push_back(scenarios->value);
        } else if (const auto map = option_value(args, i, MAP_OPTION)) {
            if (map->missing) return misuse(MAP_OPTION + " needs a map file");
            // The maps are counted after the loop, separately for --scenarios and for the window.
            map_files.push_back(map->value);
        } else if (const auto algorithm = option_value(args, i, ALGORITHM_OPTION)) {
            if (algorithm->missing) return misuse(ALGORITHM_OPTION + " needs an algorithm's name");
            const std::optional<std::string> name = algorithm_named(algorithm->value);
            if (!name) {
                return misuse("unknown algorithm '" + algorithm->value + "'; the algorithms are " +
                              listed(algorithm_names()));
            }
            // Keeps the order in which the algorithms were first named; one given twice, even in
            // different letters' case, is kept once.
            if (std::find(command.algorithms.begin(), command.algorithms.end(), *name) == command.algorithms.end()) {
                command.algorithms.push_back(*name);
            }
        } else if (const auto kind = option_value(args, i, GENERATE_OPTION)) {
            if (kind->missing) return misuse(GENERATE_OPTION + " needs a maze kind: " + listed(maze_kind_words(), "or"));
            if (!take_once(kind_given, *kind)) return misuse("one " + GENERATE_OPTION + " at a time");
        } else if (const auto seed = option_value(args, i, SEED_OPTION)) {
            if (seed->missing) return misuse(SEED_OPTION + " needs a number");
            if (!take_once(seed_given, *seed)) return misuse(SEED_OPTION + " given twice");
        } else if (const auto size = option_value(args, i, SIZE_OPTION)) {
            if (size->missing) return misuse(SIZE_OPTION + " needs a number");
            if (!take_once(size_given, *size)) return misuse(SIZE_OPTION + " given twice");
        } else if (const auto jobs = option_value(args, i, JOBS_OPTION)) {
            if (jobs->missing) return misuse(JOBS_OPTION + " needs a number");
            if (!take_once(jobs_given, *jobs)) return misuse(JOBS_OPTION + " given twice");
        } else if (const auto share = option_value(args, i, SHARE_OPTION)) {
            if (share->missing) return misuse(SHARE_OPTION + " needs a number");
            if (!take_once(share_given, *share)) return misuse(SHARE_OPTION + " given twice");
        } else {
            // Single-dash arguments other than "-h" end here, as does "--csv=1", since --csv takes
            // no value.
            return misuse("unknown option '" + arg + "'");
        }
    }

    if (kind_given) {
        if (!compare) return misuse(GENERATE_OPTION + " goes with " + COMPARE_OPTION);
        if (!files.empty()) return misuse(COMPARE_OPTION + " takes a board file or " + GENERATE_OPTION + ", not both");
        const std::optional<MazeKind> kind = maze_kind_of_word(*kind_given);
        if (!kind) {
            return misuse("unknown maze kind '" + *kind_given + "'; the kinds are " + listed(maze_kind_words()));
        }
        command.generate = true;
        // Sets the whole style, the kind's usual share included, so a given --share has to be
        // applied after it.
        command.maze.style = default_style(*kind);
        if (seed_given) {
            // The upper limit makes the cast below lossless: 4294967295 is accepted, 4294967296
            // refused.
            const auto seed = whole_number(*seed_given, 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed) {
                return misuse(SEED_OPTION + " takes a whole number from 0 to " +
                              std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not '" + *seed_given + "'");
            }
            command.maze.seed = static_cast<std::uint32_t>(*seed);
        }
        if (size_given) {
            const auto side = whole_number(*size_given, GRID_MIN_SIDE, GRID_MAX_SIDE);
            if (!side) {
                return misuse(SIZE_OPTION + " takes a whole number from " + std::to_string(GRID_MIN_SIDE) + " to " +
                              std::to_string(GRID_MAX_SIDE) + ", not '" + *size_given + "'");
            }
            command.maze_side = static_cast<int>(*side);
        }
        if (share_given) {
            // Asked before the number is read, so that a kind without shares gives this message
            // even when the number is wrong too.
            if (offered_shares(*kind).empty()) return misuse(SHARE_OPTION + " goes with " + kinds_with_shares());
            const auto share = whole_number(*share_given, 0, 100);
            if (!share) return misuse(SHARE_OPTION + " takes a whole number from 0 to 100, not '" + *share_given + "'");
            command.maze.style.share = static_cast<int>(*share);
        }
    } else {
        // Pairs of pointers, so that the loop copies no text. If several are given without
        // --generate, the message names the first in this order, not in that of the command line.
        for (const auto& [given, option] : {std::pair{&seed_given, &SEED_OPTION}, std::pair{&size_given, &SIZE_OPTION},
                                            std::pair{&share_given, &SHARE_OPTION}}) {
            if (*given) return misuse(*option + " goes with " + GENERATE_OPTION);
        }
    }

    // This branch returns in every case, so the checks after it deal with command lines without
    // --scenarios. A --generate is ruled out here as well, since it was let through only together
    // with --compare.
    if (!scenario_files.empty()) {
        if (compare) return misuse(SCENARIOS_OPTION + " and " + COMPARE_OPTION + " run one at a time");
        if (!files.empty()) return misuse(SCENARIOS_OPTION + " takes no board file");
        if (map_files.size() > 1) return misuse("one map file at a time");
        if (jobs_given) {
            const auto jobs = whole_number(*jobs_given, 1, MAX_JOBS);
            if (!jobs) {
                return misuse(JOBS_OPTION + " takes a whole number from 1 to " + std::to_string(MAX_JOBS) + ", not '" +
                              *jobs_given + "'");
            }
            // Without --jobs the field stays empty, and run_without_window puts in
            // default_scenario_jobs().
            command.jobs = static_cast<int>(*jobs);
        }
        command.mode = CommandLine::Mode::Scenarios;
        command.scenario_files = scenario_files;
        if (!map_files.empty()) command.map_file = map_files.front();
        return command;
    }
    if (jobs_given) return misuse(JOBS_OPTION + " goes with " + SCENARIOS_OPTION);
    if (!command.algorithms.empty()) return misuse(ALGORITHM_OPTION + " goes with " + SCENARIOS_OPTION);
    if (files.size() > 1) return misuse("one board file at a time");
    if (!map_files.empty()) {
        // The window opens a scenario file's problems on this map.
        if (compare || files.empty() || !is_scenario_file_name(files.front())) {
            return misuse(MAP_OPTION + " goes with " + SCENARIOS_OPTION + " or a scenario file (.scen)");
        }
        if (map_files.size() > 1) return misuse("one map file at a time");
        command.map_file = map_files.front();
    }
    // A file together with --generate was refused above, so past this check a comparison has
    // exactly one source for its board.
    if (compare && files.empty() && !command.generate) return misuse(COMPARE_OPTION + " needs a board file");
    if (command.csv && !compare) {
        return misuse("--csv goes with " + COMPARE_OPTION + " or " + SCENARIOS_OPTION);
    }
    // At most one file is left by now. Without one the field keeps its default, as for a generated
    // maze or a window opened with no file.
    if (!files.empty()) command.board_file = files.front();
    command.mode = compare ? CommandLine::Mode::Compare : CommandLine::Mode::Window;
    return command;
}

// The limits, defaults, maze kinds and algorithm names come from the constants and functions that
// the parser uses too, so they follow a change there; the wording around them does not.
std::string usage_text() {
    // A line that continues a command begins with as many blanks as the program's name has
    // letters, which lines its options up under those above.
    return "Usage: " + PROGRAM + " [FILE]\n"
           "       " + PROGRAM + " SCENARIO.scen [--map MAP]\n"
           "       " + PROGRAM + " --compare FILE [--csv]\n"
           "       " + PROGRAM + " --compare --generate KIND [--seed N] [--size N]\n"
           "       " + std::string(PROGRAM.size(), ' ') + " [--share P] [--csv]\n"
           "       " + PROGRAM + " --scenarios FILE... [--map MAP] [--algorithm NAME]...\n"
           "       " + std::string(PROGRAM.size(), ' ') + " [--jobs N] [--csv]\n"
           "       " + PROGRAM + " --help | --version\n"
           "\n"
           "Opens the Pathfinding Visualizer window, with the board saved in FILE when one\n"
           "is given (a board file as SAVE writes it). Ctrl+S then saves the board back to\n"
           "FILE.\n"
           "A scenario file of the grid benchmark (.scen) opens as its map with its first\n"
           "problem's start and end, under eight moves without corner cutting; PageDown and\n"
           "PageUp go to the next and the previous problem. Its map is found as --scenarios\n"
           "finds it, or given with --map.\n"
           "\n"
           + option_help("--compare FILE",
                         "runs " + listed(algorithm_names()) +
                             " on the board in FILE, each on the board as loaded, without "
                             "opening a window, and prints the comparison table: algorithm, "
                             "path length in moves (\"-\" for none; its cost in brackets where the "
                             "two differ), explored cells (the same on a board with marks as on a "
                             "clean one), against "
                             "the shortest path (\"shortest\" or \"+k\" moves), time in "
                             "microseconds. FILE may also be a grid benchmark map (.map) of up "
                             "to " + std::to_string(GRID_MAX_SIDE) + " cells a side, its start "
                             "the first open cell in reading order and its end the last") +
           option_help("--generate KIND",
                       "with --compare: compares on a maze the program generates instead of "
                       "a board file, the start in the top-left corner and the end in the "
                       "bottom-right. KIND is " + listed(maze_kind_words(), "or") +
                           " (\"walls\": random walls)") +
           option_help("--seed N",
                       "the maze's seed, 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max()) +
                           " (" + std::to_string(DEFAULT_MAZE_SEED) + " without it): a seed makes the same maze again, as the "
                           "window's information box shows it") +
           option_help("--size N",
                       "the maze's cells a side, " + std::to_string(GRID_MIN_SIDE) + " to " +
                           std::to_string(GRID_MAX_SIDE) + " (" + std::to_string(GRID_START_SIDE) +
                           " without it)") +
           option_help("--share P",
                       "for braided, the percentage of dead ends opened into loops; for walls, "
                       "of cells walled; for terrain, of cells that cost more (0 to 100; "
                       "without it " + default_shares_text() + ")") +
           option_help("--scenarios FILE",
                       "runs every problem of the grid benchmark's scenario file FILE (.scen) "
                       "without a window, with eight moves and no corner cutting, the rule of "
                       "its optimal lengths, and prints for each algorithm the problems, how "
                       "many it solved at the optimal length, its mean explored cells and mean "
                       "time in microseconds, then every problem it did not (line, optimal, "
                       "found). The map is the one the problems name, beside FILE or in a "
                       "\"maps\" folder next to FILE's folder. FILE may be a folder: its "
                       "scenario files, by name. Given again, one more FILE; the files are "
                       "read first, then their tables printed one after the other, in the "
                       "order given. A run that takes more than a few seconds tells how far it "
                       "is on the standard error, where that is a terminal (not with --csv)") +
           option_help("--map MAP", "the map for --scenarios (for every FILE) or a scenario file opened in the window, "
                                    "wherever it is") +
           option_help("--jobs N",
                       "with --scenarios: solves the problems on N threads at once, 1 to " +
                           std::to_string(MAX_JOBS) + " (without it one per core); the tables "
                           "are the same whatever N, but for the times") +
           option_help("--algorithm NAME",
                       "runs NAME with --scenarios (given again, one more; in any case of "
                       "letters). Without it the algorithms that promise a shortest path run: " +
                           listed(default_scenario_algorithms())) +
           "  --csv           prints the table as comma-separated values\n"
           "  --help          prints this help\n"
           "  --version       prints the version\n"
           "\n"
           "The Random row depends on the pseudo-random sequence, which is seeded from the\n"
           "clock at start as in the window: it changes from one second to the next; with\n"
           "--generate, from the seed.\n"
           "\n"
           "Exit status: 0 when done, 1 when FILE is refused or the output cannot be\n"
           "written (the reason goes to the standard error), 2 for a command line not\n"
           "understood. With --scenarios, 0 when every algorithm that promises a shortest\n"
           "path solved every problem at its optimal length, 1 when one did not or a file\n"
           "is refused.\n";
}

std::string version_text() { return PROGRAM + " " + PV_VERSION + "\n"; }

// The start and end are placed before the maze is made, while the first and last open cells are
// still the corners that the help names.
Grid generated_board(const MazeRecipe& recipe, int side) {
    Grid board(side, side);
    place_start_and_end(board);
    generate_maze(board, recipe);
    return board;
}

// The first row is the header, then comes one for each finder. Without a start or an end it
// throws, and run_without_window turns that into a message and exit code 1.
std::vector<std::array<std::string, 5>> compare_algorithms(const Grid& board) {
    if (!board.find_start() || !board.find_end()) throw std::runtime_error(MSG_NEED_START_AND_END);
    Comparison table;
    std::vector<std::array<std::string, 5>> rows{COMPARISON_HEADER};
    // In the order of the program's algorithm list.
    for (const std::unique_ptr<PathfinderBase>& search : make_finders()) {
        // Each search gets a copy of its own, so that no run sees the marks of the one before, and
        // the report is recorded against the untouched board.
        Grid copy = board;
        Stopwatch stopwatch;
        search->search(copy, &stopwatch);
        // Has to come before row_of, whose result is dereferenced at once: recording is what puts
        // this search's row in the table.
        table.record(stopwatch.report, board);
        rows.push_back(Comparison::columns(*table.row_of(search->name())));
    }
    return rows;
}

int run_without_window(const CommandLine& command, std::ostream& out, std::ostream& err) {
    switch (command.mode) {
        case CommandLine::Mode::Help:
            return print(usage_text(), out, err);
        case CommandLine::Mode::Version:
            return print(version_text(), out, err);
        case CommandLine::Mode::Misuse:
            // All of it goes to the error stream, so a program reading the output gets nothing.
            // Code 2 sets this apart from the 1 of a refused file.
            err << PROGRAM << ": " << command.problem << "\n\n" << usage_text();
            return 2;
        case CommandLine::Mode::Compare:
            try {
                if (command.generate) {
                    // The random walk's numbers from the seed as well: the whole table, but
                    // for the times, comes out the same again on this platform.
                    std::srand(command.maze.seed);
                }
                const Grid board = command.generate ? generated_board(command.maze, command.maze_side)
                                                    : board_to_compare(command.board_file);
                // The whole table is made before anything is printed, so a failure in between
                // leaves the output empty rather than cut short.
                return print(format_table(compare_algorithms(board), command.csv), out, err);
            } catch (const GridException& e) {
                err << printable(e.what()) << '\n';
            } catch (const std::runtime_error& e) {
                // The missing start or end that compare_algorithms reports arrives here.
                err << printable(e.what()) << '\n';
            }
            // Reached after either handler, as a finished comparison has already returned.
            // Exceptions of other types go on to the caller.
            return 1;
        case CommandLine::Mode::Scenarios:
            // The scenarios run while the arguments are being evaluated, so their output is
            // complete when delivered flushes it. Their own exit code is returned unless that
            // flush fails.
            return delivered(
                run_scenario_command({command.scenario_files, command.map_file, command.algorithms, command.csv,
                                      command.jobs.value_or(default_scenario_jobs()),
                                      // Only where a user watches the standard error, and never among
                                      // the values of a table of comma-separated values.
                                      !command.csv && &err == &std::cerr && standard_error_is_terminal()},
                                     out, err),
                out, err);
        case CommandLine::Mode::Window:
            break;
    }
    throw std::logic_error("the window is opened by the entry function, not here");
}
