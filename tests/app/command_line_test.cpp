// The command line: what each form asks for, and what the forms that need no window
// print and return.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "app/CommandLine.h"
#include "files/MapFile.h"
#include "mazes/MazeRecipe.h"
#include "search/Registry.h"

namespace {

using Mode = CommandLine::Mode;

// Sets four fields and leaves the rest of a CommandLine at its defaults. Tests that compare whole
// commands rely on that: what a form does not ask for must come back from the parser at its
// default too.
CommandLine expect(Mode mode, std::string file = {}, bool csv = false, std::string problem = {}) {
    CommandLine command;
    command.mode = mode;
    command.board_file = std::move(file);
    command.csv = csv;
    command.problem = std::move(problem);
    return command;
}

// Most cases come in pairs that pin a rule of reading: --csv counts before or after --compare, and
// "--compare=x" equals "--compare x". After "--" an argument is a file name whatever it looks
// like, so "--", "--help" opens a file called --help. --compare takes "-lead.txt" as its file but
// not "--csv", which it knows as an option. --help wins even over an unknown option earlier in the
// line.
TEST(CommandLineParsing, EachFormMeansWhatAUserExpects) {
    const struct {
        std::vector<std::string> args;
        CommandLine meant;
    } cases[] = {
        {{}, expect(Mode::Window)},
        {{"exercise.txt"}, expect(Mode::Window, "exercise.txt")},
        {{"--", "-odd name.txt"}, expect(Mode::Window, "-odd name.txt")},
        {{"--compare", "exercise.txt"}, expect(Mode::Compare, "exercise.txt")},
        {{"--compare", "exercise.txt", "--csv"}, expect(Mode::Compare, "exercise.txt", true)},
        {{"--csv", "--compare", "exercise.txt"}, expect(Mode::Compare, "exercise.txt", true)},
        {{"--compare=exercise.txt"}, expect(Mode::Compare, "exercise.txt")},
        {{"--compare", "--", "-lead.txt"}, expect(Mode::Compare, "-lead.txt")},
        {{"--compare", "--csv", "--", "-lead.txt"}, expect(Mode::Compare, "-lead.txt", true)},
        {{"--compare", "-lead.txt"}, expect(Mode::Compare, "-lead.txt")},
        {{"--compare", "--csv"}, expect(Mode::Misuse, {}, false, "--compare needs a board file")},
        {{"--csv", "--compare"}, expect(Mode::Misuse, {}, false, "--compare needs a board file")},
        {{"--help"}, expect(Mode::Help)},
        {{"-h"}, expect(Mode::Help)},
        {{"exercise.txt", "--bogus", "--help"}, expect(Mode::Help)},
        {{"--version"}, expect(Mode::Version)},
        {{"--", "--help"}, expect(Mode::Window, "--help")},
        {{"--bogus"}, expect(Mode::Misuse, {}, false, "unknown option '--bogus'")},
        {{"-x", "exercise.txt"}, expect(Mode::Misuse, {}, false, "unknown option '-x'")},
        {{"--compare"}, expect(Mode::Misuse, {}, false, "--compare needs a board file")},
        {{"a.txt", "b.txt"}, expect(Mode::Misuse, {}, false, "one board file at a time")},
        {{"--compare", "a.txt", "b.txt"}, expect(Mode::Misuse, {}, false, "one board file at a time")},
        {{"--csv", "a.txt"}, expect(Mode::Misuse, {}, false, "--csv goes with --compare or --scenarios")},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The brackets show where each argument starts and ends, so "-odd name.txt" reads as one
        // argument and an empty one still shows, as [].
        for (const std::string& arg : c.args) shown += "[" + arg + "] ";
        SCOPED_TRACE(shown);
        const CommandLine parsed = parse_command_line(c.args);
        // Compared field by field, so that a failure names the field that differs. Only these four
        // are looked at here; the scenario and maze tests below compare whole commands.
        EXPECT_EQ(parsed.mode, c.meant.mode);
        EXPECT_EQ(parsed.board_file, c.meant.board_file);
        EXPECT_EQ(parsed.csv, c.meant.csv);
        EXPECT_EQ(parsed.problem, c.meant.problem);
    }
}

// Checks the options that belong to a run of scenario files, and which options may not meet. --map
// has two homes: a run of scenarios, or a window opened on a file ending in .scen in either case
// ("A.SCEN" counts). With a board, a .map file or --compare it is refused.
TEST(CommandLineParsing, ScenarioFormsMeanWhatAUserExpects) {
    // The command a run of scenarios should parse to. An empty algorithms list means that none was
    // named, and jobs without a value means that --jobs was not given, which the parser must keep
    // apart from any number it was given.
    const auto scenarios = [](std::vector<std::string> scenario_files, std::string map,
                              std::vector<std::string> algorithms, bool csv = false, std::optional<int> jobs = {}) {
        CommandLine command;
        command.mode = Mode::Scenarios;
        command.scenario_files = std::move(scenario_files);
        command.map_file = std::move(map);
        command.algorithms = std::move(algorithms);
        command.csv = csv;
        command.jobs = jobs;
        return command;
    };
    // A misuse carries only its problem: the file, map or algorithms read before the mistake must
    // not stay behind in the command.
    const auto misuse = [](std::string problem) { return expect(Mode::Misuse, {}, false, std::move(problem)); };
    // A scenario file for the window goes into board_file, the field a plain board uses, not into
    // scenario_files; only map_file tells the two forms apart.
    const auto window_scenario = [](std::string scenario, std::string map) {
        CommandLine command = expect(Mode::Window, std::move(scenario));
        command.map_file = std::move(map);
        return command;
    };
    // Built from the registry, so the expected message follows when an algorithm is added there.
    std::string algorithm_list = "; the algorithms are ";
    for (std::size_t i = 0; i < algorithms().size(); ++i) {
        // No separator before the first name, " and " before the last, ", " before those between.
        // With three names: i = 1 gives ", " since 2 is not 3, and i = 2 gives " and " since 3 is,
        // so the text reads "a, b and c".
        if (i > 0) algorithm_list += i + 1 == algorithms().size() ? " and " : ", ";
        algorithm_list += algorithms()[i].name;
    }
    const struct {
        std::vector<std::string> args;
        CommandLine meant;
    } cases[] = {
        {{"--scenarios", "a.scen"}, scenarios({"a.scen"}, {}, {})},
        {{"--scenarios=a.scen", "--csv"}, scenarios({"a.scen"}, {}, {}, true)},
        {{"--map", "m.map", "--scenarios", "a.scen"}, scenarios({"a.scen"}, "m.map", {})},
        {{"--scenarios", "a.scen", "--map=m.map"}, scenarios({"a.scen"}, "m.map", {})},
        // Names in the registry's spelling whatever the case given, each once, in the order given.
        {{"--scenarios", "a.scen", "--algorithm", "jps", "--algorithm=a*", "--algorithm", "JPS"},
         scenarios({"a.scen"}, {}, {"JPS", "A*"})},
        {{"--scenarios", "a.scen", "--algorithm", "bidirectional dijkstra"},
         scenarios({"a.scen"}, {}, {"Bidirectional Dijkstra"})},
        {{"--scenarios"}, misuse("--scenarios needs a scenario file")},
        {{"--scenarios", "a.scen", "--map"}, misuse("--map needs a map file")},
        {{"--scenarios", "a.scen", "--algorithm"}, misuse("--algorithm needs an algorithm's name")},
        {{"--scenarios", "a.scen", "--algorithm", "Astar"}, misuse("unknown algorithm 'Astar'" + algorithm_list)},
        // Several files (or folders of them), in the order given, on as many threads as asked.
        {{"--scenarios", "b.scen", "--scenarios=a.scen", "--scenarios", "set"},
         scenarios({"b.scen", "a.scen", "set"}, {}, {})},
        {{"--scenarios", "a.scen", "--jobs", "2"}, scenarios({"a.scen"}, {}, {}, false, 2)},
        {{"--jobs=256", "--scenarios", "a.scen", "--csv"}, scenarios({"a.scen"}, {}, {}, true, 256)},
        {{"--scenarios", "a.scen", "--jobs"}, misuse("--jobs needs a number")},
        {{"--scenarios", "a.scen", "--jobs", "0"}, misuse("--jobs takes a whole number from 1 to 256, not '0'")},
        {{"--scenarios", "a.scen", "--jobs", "257"}, misuse("--jobs takes a whole number from 1 to 256, not '257'")},
        {{"--scenarios", "a.scen", "--jobs", "two"}, misuse("--jobs takes a whole number from 1 to 256, not 'two'")},
        {{"--scenarios", "a.scen", "--jobs", "1", "--jobs", "2"}, misuse("--jobs given twice")},
        {{"--compare", "board.txt", "--jobs", "2"}, misuse("--jobs goes with --scenarios")},
        {{"--scenarios", "a.scen", "--map", "m.map", "--map", "n.map"}, misuse("one map file at a time")},
        {{"--scenarios", "a.scen", "board.txt"}, misuse("--scenarios takes no board file")},
        {{"--scenarios", "a.scen", "--compare", "board.txt"}, misuse("--scenarios and --compare run one at a time")},
        {{"--map", "m.map"}, misuse("--map goes with --scenarios or a scenario file (.scen)")},
        // In the window, a scenario file's map.
        {{"a.scen", "--map", "m.map"}, window_scenario("a.scen", "m.map")},
        {{"--map=m.map", "A.SCEN"}, window_scenario("A.SCEN", "m.map")},
        {{"a.scen"}, window_scenario("a.scen", {})},
        {{"board.txt", "--map", "m.map"}, misuse("--map goes with --scenarios or a scenario file (.scen)")},
        {{"m.map", "--map", "m.map"}, misuse("--map goes with --scenarios or a scenario file (.scen)")},
        {{"--compare", "a.scen", "--map", "m.map"}, misuse("--map goes with --scenarios or a scenario file (.scen)")},
        {{"a.scen", "--map", "m.map", "--map", "n.map"}, misuse("one map file at a time")},
        {{"--compare", "board.txt", "--algorithm", "BFS"}, misuse("--algorithm goes with --scenarios")},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += "[" + arg + "] ";
        SCOPED_TRACE(shown);
        // One comparison of whole commands, so a field set by mistake fails the case as well as a
        // wrong one.
        EXPECT_EQ(parse_command_line(c.args), c.meant);
    }
}

// What a user of the terminal sees of one run. The tests below expect exit code 0 for success, 1
// for a refused file, a missed optimal length or lost output, and 2 for a misuse.
struct Outcome {
    int exit_code;
    std::string out;
    std::string err;
};

// Takes the arguments through the real parser and then the real run, with string streams in place
// of the terminal's two outputs, so that a test can also check which of the two a text went to.
Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = run_without_window(parse_command_line(args), out, err);
    return {code, out.str(), err.str()};
}

// True for digits alone: an empty text, a sign, a decimal point or a trailing letter makes it
// false. So "12" passes, while "-", "1.5" and "12a" do not.
bool is_number(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast is needed because isdigit is undefined for a negative char, which the bytes of
        // "µ" are where char is signed.
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Gives one part more than there are separators, empty ones included: "a,,b" becomes "a", "" and
// "b", and an empty text becomes one empty part. Quotes have no meaning here, so a comma inside
// them would split as well.
std::vector<std::string> split_at(const std::string& text, char separator) {
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// A line's cells: separated by a comma, or by two blanks or more.
std::vector<std::string> split(const std::string& line, bool csv) {
    if (csv) return split_at(line, ',');
    std::vector<std::string> cells{""};
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A single blank belongs to the cell, which keeps "Bidirectional Dijkstra" and "vs.
        // shortest" whole. In "BFS", eight blanks, "8", the gap is found at index 3, the inner
        // loop moves i on to its last blank at 10, one new cell starts, and the outer loop goes on
        // at 11 with the "8". A lone blank at the line's end does not match, since only one
        // character is left to compare.
        if (line.compare(i, 2, "  ") == 0) {
            while (i + 1 < line.size() && line[i + 1] == ' ') ++i;
            cells.emplace_back();
        } else {
            cells.back() += line[i];
        }
    }
    return cells;
}

// The table's lines, split into their cells; the time column, which no run repeats, is
// checked to be a number and then blanked.
std::vector<std::vector<std::string>> table_cells(const std::string& text, bool csv) {
    // The first line stays at index 0 as the header, so row 1 + i belongs to the algorithm at
    // index i of the registry. Text and CSV come out in the same form, which lets one expected
    // table serve both.
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells = split(line, csv);
        // The header is let through as it is, since its fifth cell is a title and not a number.
        // The count of five comes before cells[4] is read; a line of another length is kept
        // unchanged and fails in the comparison of the caller.
        if (!lines.empty() && cells.size() == 5) {
            EXPECT_TRUE(is_number(cells[4])) << line;
            cells[4] = "t";
        }
        lines.push_back(cells);
    }
    return lines;
}

using Table = std::vector<std::vector<std::string>>;

class Comparing : public ProgramTest {};

// Each board goes through a file and both output forms, and is held against one set of rows. Fixed
// numbers are given for the three algorithms that repeat themselves; for Random only what must
// hold for any walk is checked.
TEST_F(Comparing, PrintsEachAlgorithmsRunOnTheBoardAsLoaded) {
    const std::vector<std::string> header{"Algorithm", "Path", "Explored", "vs. shortest", "Time µs"};
    // A shortest of 0 marks a board without a way through. On the first board the end is 4 rows
    // and 4 columns away, hence 8 moves; BFS explores 22 there, which is its 25 cells without the
    // wall, the start and the end.
    const struct {
        std::string what;
        std::string board;
        Table rows;  // BFS, Greedy and A*; Random is checked against its rules below, the
                     // algorithms after it by their names
        int shortest;
    } cases[] = {
        // The board of the save file's description: start (0, 0), a wall at (1, 1), end (4, 4).
        {"the save file's example", "S..../.#.../...../...../....E",
         {{"BFS", "8", "22", "shortest", "t"},
          {"Greedy", "8", "7", "shortest", "t"},
          {"A*", "8", "18", "shortest", "t"}},
         8},
        // The first demo maze, which has one way through, 9 moves long.
        {"the first demo maze", "S####/....#/##.##/...#E/.#...",
         {{"BFS", "9", "12", "shortest", "t"},
          {"Greedy", "9", "9", "shortest", "t"},
          {"A*", "9", "10", "shortest", "t"}},
         9},
        // No way through: every search colours the ten cells on the start's side but the
        // start itself.
        {"no way through", "S.#../..#../..#../..#E./..#..",
         {{"BFS", "-", "9", "-", "t"},
          {"Greedy", "-", "9", "-", "t"},
          {"A*", "-", "9", "-", "t"}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board_from_text(c.board).save_to_file("board.txt");
        for (bool csv : {false, true}) {
            SCOPED_TRACE(csv ? "CSV" : "text");
            std::vector<std::string> args{"--compare", "board.txt"};
            if (csv) args.push_back("--csv");
            const Outcome outcome = run(args);
            EXPECT_EQ(outcome.exit_code, 0);
            EXPECT_EQ(outcome.err, "");
            const Table table = table_cells(outcome.out, csv);
            // Must hold before the rows are picked by index below: a header and one line for each
            // registered algorithm.
            ASSERT_EQ(table.size(), 1 + algorithms().size()) << outcome.out;
            EXPECT_EQ(table[0], header);
            // Rows 1 to 3, the end of the range being exclusive. This ties the test to the
            // registry's order, with BFS, Greedy and A* first and Random fourth.
            EXPECT_EQ(Table(table.begin() + 1, table.begin() + 4), c.rows);

            const std::vector<std::string>& random = table[4];
            ASSERT_EQ(random.size(), 5u);
            EXPECT_EQ(random[0], "Random");
            // Asked first because the path cell is then "-", on which std::stoi would throw.
            if (c.shortest == 0) {
                EXPECT_EQ(random[1], "-");
                EXPECT_EQ(random[3], "-");
            } else {
                const int moves = std::stoi(random[1]);
                EXPECT_GE(moves, c.shortest);
                // The fourth column is the surplus over the shortest path: a walk of 12 moves
                // where 8 is the shortest must read "+4", and one of exactly 8 reads "shortest".
                EXPECT_EQ(random[3], moves == c.shortest ? "shortest" : "+" + std::to_string(moves - c.shortest));
            }
            // The algorithms from index 4 on are checked by name only, so a new one at the end of
            // the registry needs no new row here.
            for (std::size_t i = 4; i < algorithms().size(); ++i) EXPECT_EQ(table[1 + i][0], algorithms()[i].name);
        }
    }
}

// Measures where the second column begins on each line and asks for the same place on all of them,
// the header included.
TEST_F(Comparing, TheTextColumnsLineUp) {
    board_from_text("S..../.#.../...../...../....E").save_to_file("board.txt");
    const Outcome outcome = run({"--compare", "board.txt"});
    std::istringstream in(outcome.out);
    std::string line;
    std::vector<std::size_t> second_column;
    std::vector<std::size_t> widths;
    while (std::getline(in, line)) {
        // "µ" is two bytes and one character: columns are counted in characters.
        std::string characters = line;
        if (const std::size_t micro = characters.find("µ"); micro != std::string::npos) {
            characters.replace(micro, std::string("µ").size(), "u");
        }
        // Finds the first gap of two blanks and then the first character after it. For "BFS",
        // eight blanks, "8" that is 11. Searching for a single blank would stop inside
        // "Bidirectional Dijkstra".
        second_column.push_back(characters.find_first_not_of(' ', characters.find("  ")));
        EXPECT_NE(characters.back(), ' ') << "no blanks at the end: " << line;
    }
    // Signed, because std::count returns a signed number and the two are compared below.
    const auto lines = static_cast<long>(1 + algorithms().size());
    ASSERT_EQ(static_cast<long>(second_column.size()), lines);
    // When as many lines share the first line's column as there are lines, they all line up.
    EXPECT_EQ(std::count(second_column.begin(), second_column.end(), second_column[0]), lines);
    EXPECT_EQ(outcome.out.substr(0, 11), "Algorithm  ");
}

// One case for each stage at which a board can fail: opening the file, reading its size, and
// needing a start and an end to search between. --csv changes nothing about the message, and no
// half table may reach the output.
TEST_F(Comparing, ARefusedBoardEndsWithItsMessageAndCodeOne) {
    // One row or column over the limit of 70. No cells follow, so the size has to be refused
    // before any are asked for.
    std::ofstream("wide.txt") << "71 5\n";
    board_from_text("S..../...../...../...../.....").save_to_file("no_end.txt");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"missing.txt", "Kan ikke åpne filen: missing.txt"},
        {"wide.txt", "Filen inneholder dimensjoner utenfor tillatt område: 71x5"},
        {"no_end.txt", "Må velge start punkt og endepunkt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (bool csv : {false, true}) {
            std::vector<std::string> args{"--compare", c.file};
            if (csv) args.push_back("--csv");
            const Outcome outcome = run(args);
            EXPECT_EQ(outcome.exit_code, 1);
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, c.message + "\n");
        }
    }
}

// The benchmark's scenario files: a scratch copy of two maps of the repository's set, laid
// out as the benchmark's folders are (scenarios/ beside maps/).
class Scenarios : public ProgramTest {
protected:
    // The base's preparation runs first, since the relative folders made after it land in the
    // working directory it leaves. The two folders must lie side by side: without --map, the
    // program looks for a scenario's map next to the scenario file and then in ../maps.
    void SetUp() override {
        ProgramTest::SetUp();
        const std::filesystem::path data = PV_BENCHMARK_DATA;
        for (const char* folder : {"scenarios", "maps"}) std::filesystem::create_directory(folder);
        for (const char* name : {"den201d", "arena"}) {
            std::filesystem::copy_file(data / "maps" / (std::string(name) + ".map"), std::string("maps/") + name + ".map");
            std::filesystem::copy_file(data / "scenarios" / (std::string(name) + ".map.scen"),
                                       std::string("scenarios/") + name + ".map.scen");
        }
    }

    // The output's blocks (separated by an empty line), each as its lines' cells; the time
    // column of a summary table, which no run repeats, checked to be a number and blanked.
    static std::vector<Table> blocks_of(const std::string& out, bool csv) {
        // Starts with one empty block, so an output without an empty line is a single block. Each
        // empty line opens a new one, even when nothing follows it, so an extra blank line in the
        // output shows up as an empty block and fails the comparison.
        std::vector<Table> blocks{{}};
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) {
                blocks.emplace_back();
                continue;
            }
            std::vector<std::string> cells = split(line, csv);
            // Summary and mismatch tables both have five columns, so the time column is told by
            // its form: it has a decimal point and no sign. The last column of a mismatch, such as
            // "-1" or "+0.8", starts with its sign and is left as it is. Asking for the point
            // first also makes sure that the cell is not empty before its first character is read.
            if (cells.size() == 5 && cells[4] != "Mean time µs" && cells[0] != "Algorithm" &&
                cells[4].find('.') != std::string::npos && cells[4][0] != '+' && cells[4][0] != '-') {
                EXPECT_NO_THROW((void)std::stod(cells[4])) << line;
                cells[4] = "t";
            }
            blocks.back().push_back(cells);
        }
        return blocks;
    }
};

// Runs one intact file and one with a single changed length. A miss by an algorithm that promises
// a shortest path adds a second table and turns the exit code to 1. Without --algorithm only the
// algorithms with that promise run, which is why BFS, Greedy and Random are missing from the first
// table.
TEST_F(Scenarios, EachAlgorithmsTallyThenItsMismatches) {
    // Line 3 of den201d is 2 long (two straight steps); here it claims 2.5.
    std::ifstream original("scenarios/den201d.map.scen");
    std::ofstream altered("scenarios/altered.scen");
    std::string line;
    for (int n = 1; std::getline(original, line); ++n) {
        if (n == 3) {
            // Makes sure that the length is the single character 2 before its last character is
            // replaced; were it "12", the swap below would make it 13.
            ASSERT_EQ(line.substr(line.size() - 2), "\t2");
            // The file now asks for 3 where the path found is 2 long. The difference is found
            // minus optimal, 2 - 3 = -1, and one of the 110 problems is missed, which leaves 109
            // matched.
            line.back() = '3';
        }
        altered << line << '\n';
    }
    // Writes out what is still buffered. The stream lives on to the end of the test, so without
    // this the run could read a file cut short.
    altered.close();

    const struct {
        std::string what;
        std::vector<std::string> args;
        int exit_code;
        std::vector<Table> blocks;  // after the title line, in text
    } cases[] = {
        {"the algorithms that promise a shortest path, all matched",
         {"--scenarios", "scenarios/den201d.map.scen"},
         0,
         {{{"Algorithm", "Problems", "Matched", "Mean explored", "Mean time µs"},
           {"A*", "110", "110", "x", "t"},
           {"Dijkstra", "110", "110", "x", "t"},
           {"Bidirectional Dijkstra", "110", "110", "x", "t"},
           {"JPS", "110", "110", "x", "t"},
           {"JPS+", "110", "110", "x", "t"}}}},
        {"a line the optimal ones miss",
         {"--scenarios", "scenarios/altered.scen", "--map", "maps/den201d.map", "--algorithm", "Dijkstra",
          "--algorithm", "JPS"},
         1,
         {{{"Algorithm", "Problems", "Matched", "Mean explored", "Mean time µs"},
           {"Dijkstra", "110", "109", "x", "t"},
           {"JPS", "110", "109", "x", "t"}},
          {{"Algorithm", "Line", "Optimal", "Found", "Difference"},
           {"Dijkstra", "3", "3", "2", "-1"},
           {"JPS", "3", "3", "2", "-1"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool csv : {false, true}) {
            SCOPED_TRACE(csv ? "CSV" : "text");
            std::vector<std::string> args = c.args;
            if (csv) args.push_back("--csv");
            const Outcome outcome = run(args);
            EXPECT_EQ(outcome.exit_code, c.exit_code);
            EXPECT_EQ(outcome.err, "");
            std::string out = outcome.out;
            // Only the text form has a title line; the CSV starts with the table's header.
            if (!csv) {
                const std::string title = args[1] + ": 110 problems on ";
                ASSERT_EQ(out.rfind(title, 0), 0u) << out;
                // Looks from the map's file name on, because the folders before it differ: a map
                // the program found itself is named by way of scenarios/../maps, one given with
                // --map as it was given.
                EXPECT_NE(out.find("den201d.map (37 x 37), moves 8, no corner cutting\n"), std::string::npos) << out;
                // Removes the title with its line break, so that the first block starts at the
                // table's header in both forms.
                out.erase(0, out.find('\n') + 1);
            }
            std::vector<Table> blocks = blocks_of(out, csv);
            ASSERT_EQ(blocks.size(), c.blocks.size()) << out;
            // Mean explored: a number with one decimal.
            for (std::size_t row = 1; row < blocks[0].size(); ++row) {
                ASSERT_EQ(blocks[0][row].size(), 5u) << out;
                std::string& explored = blocks[0][row][3];
                // In "12.3" the point is at index 2 of 4 characters, which leaves 2: the point and
                // one digit.
                EXPECT_EQ(explored.size() - explored.find('.'), 2u) << out;
                EXPECT_GT(std::stod(explored), 0) << out;
                // The number itself is not pinned, only its form and that it is above zero, so a
                // search may come to explore more or fewer cells without failing this test.
                explored = "x";
            }
            EXPECT_EQ(blocks, c.blocks) << out;
        }
    }
}

// Takes each file's output from a run of its own as the model and expects a joint run to print the
// two in the order given, whatever the number of threads. A thread that finishes early must
// therefore not get its file printed first.
TEST_F(Scenarios, SeveralFilesOnAnyNumberOfThreadsPrintWhatEachFileAloneDoes) {
    // Breadth-first misses lines of arena, so that its mismatch table is compared too.
    const std::vector<std::string> chosen{"--algorithm", "BFS", "--algorithm", "A*", "--algorithm", "JPS+"};
    // Takes the arguments by value and returns them extended, so the forms below can be used again
    // for the next number of jobs.
    const auto with_chosen = [&](std::vector<std::string> args) {
        args.insert(args.end(), chosen.begin(), chosen.end());
        return args;
    };
    for (bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "CSV" : "text");
        const auto run_with = [&](std::vector<std::string> args) {
            if (csv) args.push_back("--csv");
            return run(with_chosen(args));
        };
        const Outcome arena = run_with({"--scenarios", "scenarios/arena.map.scen", "--jobs", "1"});
        const Outcome den = run_with({"--scenarios", "scenarios/den201d.map.scen", "--jobs", "1"});
        ASSERT_EQ(arena.err + den.err, "");
        // The added line break makes the empty line that parts the two outputs. Titles are left in
        // here, so the file named above each table is compared as well.
        const std::vector<Table> expected = blocks_of(arena.out + "\n" + den.out, csv);
        const std::vector<std::vector<std::string>> forms{
            {"--scenarios", "scenarios/arena.map.scen", "--scenarios", "scenarios/den201d.map.scen"},
            // A folder's files by name: arena before den201d.
            {"--scenarios", "scenarios"},
        };
        for (const std::vector<std::string>& form : forms) {
            // One thread, one for each file, and more threads than there are files.
            for (const char* jobs : {"1", "2", "5"}) {
                SCOPED_TRACE(form.back() + ", jobs " + jobs);
                std::vector<std::string> args = form;
                args.insert(args.end(), {"--jobs", jobs});
                const Outcome both = run_with(args);
                // Breadth-first promises no shortest path: its misses are no fault.
                EXPECT_EQ(both.exit_code, 0);
                EXPECT_EQ(both.err, "");
                EXPECT_EQ(blocks_of(both.out, csv), expected) << both.out;
            }
        }
    }
}

// The first file is good and would have printed a table; the empty output shows that all the
// arguments are looked through before the first search starts. The maps folder does hold files,
// but none ending in .scen.
TEST_F(Scenarios, AFolderWithoutScenarioFilesIsRefusedBeforeAnyRuns) {
    const Outcome outcome = run({"--scenarios", "scenarios/den201d.map.scen", "--scenarios", "maps"});
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "maps: a folder without a scenario file (.scen)\n");
}

// BFS finds the path of fewest steps, which is not the shortest in length once diagonal steps are
// longer than straight ones. Its misses are listed like any other, but the exit code stays 0.
TEST_F(Scenarios, AnAlgorithmThatPromisesNoShortestPathMayMissWithoutFailing) {
    const Outcome outcome = run({"--scenarios", "scenarios/arena.map.scen", "--algorithm", "BFS"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.out;
    const std::vector<Table> blocks = blocks_of(outcome.out.substr(outcome.out.find('\n') + 1), false);
    ASSERT_EQ(blocks.size(), 2u) << outcome.out;
    ASSERT_EQ(blocks[0].size(), 2u);
    // Row 1, column 2 is the number matched. It is read from the output and not fixed, and the
    // size of the second table must then agree with it.
    const int matched = std::stoi(blocks[0][1][2]);
    EXPECT_LT(matched, 160);
    // The header and one line for each of arena's 160 problems that was missed: with 150 matched
    // that would be 11 lines.
    EXPECT_EQ(blocks[1].size(), static_cast<std::size_t>(1 + 160 - matched)) << "a line per mismatch";
    for (std::size_t i = 1; i < blocks[1].size(); ++i) {
        EXPECT_EQ(blocks[1][i][0], "BFS");
        EXPECT_EQ(blocks[1][i][4][0], '+') << "longer than the optimal path";
    }
}

// Each case breaks one rule, and the message must name the file and, where one is at fault, its
// line. Nothing may be printed before the refusal.
TEST_F(Scenarios, ARefusedFileEndsWithItsMessageAndCodeOne) {
    // Eight fields, without the optimal length at the end.
    std::ofstream("scenarios/short.scen") << "version 1\n0\tmaps/dao/den201d.map\t37\t37\t10\t14\t10\t16\n";
    std::ofstream("scenarios/blocked.scen") << "version 1\n\n0\tden201d.map\t37\t37\t0\t0\t10\t14\t2\n";
    std::ofstream("scenarios/lost.scen") << "version 1\n0\tmaps/lost.map\t37\t37\t10\t14\t10\t16\t2\n";
    std::ofstream("scenarios/two_maps.scen") << "version 1\n0\ta.map\t37\t37\t10\t14\t10\t16\t2\n"
                                                "0\tb.map\t37\t37\t10\t14\t10\t16\t2\n";
    std::ofstream("maps/broken.map") << "type octile\nheight 37\nwidth 37\nmap\n...\n";
    // The two places searched. Both use only the file name of the map, lost.map, and drop the
    // folder that the scenario line gives before it.
    const std::string places = "scenarios/lost.map nor scenarios/../maps/lost.map";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--scenarios", "scenarios/missing.scen"}, "scenarios/missing.scen: not a file that can be read"},
        {{"--scenarios", "scenarios/short.scen"},
         "scenarios/short.scen, line 2: expected 9 fields (bucket, map, map width, map height, start x, "
         "start y, goal x, goal y, optimal length), found 8"},
        {{"--scenarios", "scenarios/blocked.scen"},
         "scenarios/blocked.scen, line 3: the start (0, 0) is blocked on scenarios/../maps/den201d.map"},
        {{"--scenarios", "scenarios/lost.scen"},
         "scenarios/lost.scen: the map maps/lost.map is neither " + places + "; give it with --map"},
        {{"--scenarios", "scenarios/two_maps.scen", "--map", "maps/den201d.map"},
         "scenarios/two_maps.scen, line 3: the map b.map is not the map of the lines before, a.map; a file "
         "is read with one map"},
        {{"--scenarios", "scenarios/den201d.map.scen", "--map", "maps/arena.map"},
         "scenarios/den201d.map.scen, line 2: the problem is for a map of 37 x 37, maps/arena.map is 49 x 49"},
        {{"--scenarios", "scenarios/den201d.map.scen", "--map", "maps/broken.map"},
         "maps/broken.map, line 5: row 0 has 3 cells, the map is 37 wide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.message + "\n");
    }
}

// Names given by the user or read from a file can hold bytes that a terminal acts on. They must
// come out as visible text, such as \x1b for the escape byte and \n for a line break, on the
// normal output and in messages alike.
TEST_F(Scenarios, NamesFromFilesReachTheTerminalEscaped) {
    using namespace std::string_literals;
    // A scenario file's name and a map's, as a user may have them: an escape sequence, a
    // line break, a NUL-bearing line, a name in another encoding.
    const std::string odd = "scenarios/odd\x1b[31m\n.scen";
    std::filesystem::copy_file("scenarios/den201d.map.scen", odd);
    // The byte e5 does not form a character on its own in UTF-8, so it has to be printed as \xe5.
    std::filesystem::copy_file("maps/den201d.map", "maps/den\xe5.map");
    std::ofstream("scenarios/named.scen") << "version 1\n0\tlost\x1b]0;title\x07.map\t37\t37\t10\t14\t10\t16\t2\n";
    // The s at the end makes a std::string of the whole literal. As a plain literal it would be
    // written only up to its NUL, and the line to be refused would never reach the file.
    std::ofstream("scenarios/nul.scen") << "version 1\n0\0x\tden201d.map\t37\t37\t10\t14\t10\t16\t2\n"s;

    const Outcome titled = run({"--scenarios", odd, "--map", "maps/den\xe5.map", "--algorithm", "A*"});
    EXPECT_EQ(titled.exit_code, 0) << titled.err;
    // Reads up to the first line break of the output. A raw break from the file's name would end
    // this piece early and fail the comparison.
    EXPECT_EQ(titled.out.substr(0, titled.out.find('\n') + 1),
              "scenarios/odd\\x1b[31m\\n.scen: 110 problems on maps/den\\xe5.map (37 x 37), moves 8, no corner "
              "cutting\n");

    const struct {
        std::string file;
        std::string message;
    } refused[] = {
        {"scenarios/named.scen",
         "scenarios/named.scen: the map lost\\x1b]0;title\\x07.map is neither scenarios/lost\\x1b]0;title\\x07.map "
         "nor scenarios/../maps/lost\\x1b]0;title\\x07.map; give it with --map"},
        {"scenarios/nul.scen", "scenarios/nul.scen, line 2: the bucket '0\\x00x' is not a whole number of 0 or more"},
        {"scenarios/gone\x1b[2J\n.scen", "scenarios/gone\\x1b[2J\\n.scen: not a file that can be read"},
    };
    for (const auto& c : refused) {
        // Traces the message and not the file name, because the message is already escaped and the
        // name would put its raw escape bytes into the test's log.
        SCOPED_TRACE(c.message);
        const Outcome outcome = run({"--scenarios", c.file});
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.message + "\n");
    }
}

// 1e-310 lies under the smallest normal double, about 2.2e-308, and conversions such as strtod may
// report a range error for it. It has to be read as a length next to nothing, which the path of
// length 0 then matches.
TEST_F(Scenarios, AnOptimalLengthTooSmallForADoubleStillMatches) {
    // A problem whose start is its goal, its length written as a tool that sums floating
    // steps might leave it.
    std::ofstream("scenarios/tiny.scen") << "version 1\n0\tden201d.map\t37\t37\t10\t14\t10\t14\t1e-310\n";
    const Outcome outcome = run({"--scenarios", "scenarios/tiny.scen", "--algorithm", "Dijkstra", "--csv"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // The row has to begin right after the header's line break: one problem, one matched. The mean
    // columns after it are left open.
    EXPECT_EQ(outcome.out.find("Dijkstra,1,1,"), outcome.out.find('\n') + 1) << outcome.out;
}

// A map has no start or end of its own, so --compare places them. The test builds the same board
// by itself and checks the printed BFS path against distances worked out apart from the search.
TEST_F(Scenarios, CompareTakesAMapWithinTheBoardsSizes) {
    // arena's first open cell in reading order is (1, 3), its last (47, 46).
    const Outcome outcome = run({"--compare", "maps/arena.map"});
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.err, "");
    const Table table = table_cells(outcome.out, false);
    ASSERT_EQ(table.size(), 1 + algorithms().size()) << outcome.out;
    EXPECT_EQ(table[1][0], "BFS");
    EXPECT_EQ(table[1][3], "shortest");

    const MapFile arena = read_map_file("maps/arena.map");
    Grid board = map_board(arena);
    // Puts the start on the first open cell and the end on the last, which the next two lines pin
    // for this map.
    place_start_and_end(board);
    EXPECT_EQ(board.find_start(), (CellPos{1, 3}));
    EXPECT_EQ(board.find_end(), (CellPos{47, 46}));
    const CellPos end = *board.find_end();
    EXPECT_EQ(table[1][1], std::to_string(distances_from(board, *board.find_start())[end.first][end.second]));

    // 194 x 195 cells, above the 70 a side that --compare takes. It is copied here and not in
    // SetUp, as no other test uses it.
    std::filesystem::copy_file(std::filesystem::path(PV_BENCHMARK_DATA) / "maps" / "lak505d.map", "maps/lak505d.map");
    const Outcome large = run({"--compare", "maps/lak505d.map"});
    EXPECT_EQ(large.exit_code, 1);
    EXPECT_EQ(large.out, "");
    EXPECT_EQ(large.err,
              "maps/lak505d.map: the map is 194 x 195; --compare takes maps of up to 70 cells a side "
              "(--scenarios runs larger ones)\n");
}

// Help and version are answers, so they go to the normal output with code 0. A misuse goes to the
// error output with code 2: the reason, an empty line, then the same usage text.
TEST(CommandLineOutput, HelpVersionAndMisuseAsUsersExpect) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.out, usage_text());
    EXPECT_EQ(help.err, "");
    for (const char* told : {"--compare FILE", "--csv", "--version", "Random", "seeded", "--scenarios FILE...",
                             "--map MAP", "--algorithm NAME", "A*, Dijkstra, Bidirectional Dijkstra, JPS and JPS+",
                             "--jobs N", "one per core", "a folder"}) {
        EXPECT_NE(help.out.find(told), std::string::npos) << told;
    }

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    const std::string program = "pathfinding_visualizer ";
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the output begins with the program's name.
    ASSERT_EQ(version.out.rfind(program, 0), 0u) << version.out;
    ASSERT_EQ(version.out.back(), '\n');
    // Cuts off the name and the final line break. For "pathfinding_visualizer x.y.z" and its break
    // that is 29 - 23 - 1 = 5 characters, "x.y.z", which gives three parts.
    const std::vector<std::string> parts =
        split_at(version.out.substr(program.size(), version.out.size() - program.size() - 1), '.');
    EXPECT_EQ(parts.size(), 3u) << version.out;
    // An empty part is no number either, so two dots in a row fail here.
    EXPECT_TRUE(std::all_of(parts.begin(), parts.end(), is_number)) << version.out;
    EXPECT_EQ(version.err, "");

    const Outcome misuse = run({"--bogus"});
    EXPECT_EQ(misuse.exit_code, 2);
    EXPECT_EQ(misuse.out, "");
    EXPECT_EQ(misuse.err, "pathfinding_visualizer: unknown option '--bogus'\n\n" + usage_text());
}

// An output that takes nothing, as a full disk or a closed standard output: the bytes are
// lost when flushed at the latest.
class LostOutput : public std::streambuf {
    // The buffer has no room of its own, so each character written ends up here, and the
    // end-of-file answer makes the stream mark itself bad.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Fails the flush as well, so a program that looks at the stream only after flushing it also
    // learns of the loss.
    int sync() override { return -1; }
};

// These forms would all end with 0 if their output arrived. The lost text must turn that into 1,
// with the reason on the other output, or a script would take an empty result for a good one.
TEST_F(Comparing, OutputThatIsLostIsAFailureWithAReason) {
    board_from_text("S..../.#.../...../...../....E").save_to_file("board.txt");
    const std::vector<std::string> forms[] = {
        {"--help"}, {"--version"}, {"--compare", "board.txt"}, {"--compare", "board.txt", "--csv"}};
    for (const auto& args : forms) {
        SCOPED_TRACE(args.front());
        LostOutput lost;
        std::ostream out(&lost);
        std::ostringstream err;
        EXPECT_EQ(run_without_window(parse_command_line(args), out, err), 1);
        EXPECT_EQ(err.str(), "pathfinding_visualizer: could not write to the standard output\n");
    }
}

// A* matches all 110 problems of this file when the output arrives, so the 1 can only come from
// the loss and not from a mismatch.
TEST_F(Scenarios, OutputThatIsLostIsAFailureWithAReason) {
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "CSV" : "text");
        std::vector<std::string> args{"--scenarios", "scenarios/den201d.map.scen", "--algorithm", "A*"};
        if (csv) args.push_back("--csv");
        LostOutput lost;
        std::ostream out(&lost);
        std::ostringstream err;
        EXPECT_EQ(run_without_window(parse_command_line(args), out, err), 1);
        EXPECT_EQ(err.str(), "pathfinding_visualizer: could not write to the standard output\n");
    }
}

}  // namespace

namespace {

// Holds the numbers at their limits: a seed up to 4294967295, the largest 32-bit value, a size
// from 5 to 70 and a share from 0 to 100, with the ends allowed and the next value refused.
// 4294967296 must be refused and not wrap round to 0. Options that would have no effect, such as a
// share for rooms or a seed without a maze, are refused too.
TEST(CommandLineParsing, GenerateFormsMeanWhatAUserExpects) {
    // A generated maze is a form of --compare, not a mode of its own: board_file stays empty and
    // the generate flag says where the board comes from.
    const auto generate = [](MazeKind kind, std::uint32_t seed, int side, int share, bool csv = false) {
        CommandLine command = expect(Mode::Compare, {}, csv);
        command.generate = true;
        // The kind and its share belong together, with the seed beside them; these make up the
        // recipe. The side is kept apart from it.
        command.maze = {{kind, share}, seed};
        command.maze_side = side;
        return command;
    };
    const auto misuse = [](std::string problem) { return expect(Mode::Misuse, {}, false, std::move(problem)); };
    const struct {
        std::vector<std::string> args;
        CommandLine meant;
    } cases[] = {
        // Without the options: seed 1, the start's board size, the kind's first share.
        {{"--compare", "--generate", "braided"}, generate(MazeKind::Braided, 1, 20, 25)},
        {{"--generate=Rooms", "--compare", "--csv"}, generate(MazeKind::Rooms, 1, 20, 0, true)},
        {{"--compare", "--generate", "walls", "--seed", "4294967295", "--size=5", "--share", "100"},
         generate(MazeKind::RandomWalls, 4294967295u, 5, 100)},
        {{"--compare", "--generate", "terrain", "--size", "70", "--share=0", "--seed=0"},
         generate(MazeKind::Terrain, 0, 70, 0)},
        {{"--compare", "--generate", "PERFECT", "--seed", "12"}, generate(MazeKind::Perfect, 12, 20, 0)},
        {{"--compare", "--generate"}, misuse("--generate needs a maze kind: perfect, braided, rooms, walls or terrain")},
        {{"--compare", "--generate", "maze"},
         misuse("unknown maze kind 'maze'; the kinds are perfect, braided, rooms, walls and terrain")},
        {{"--generate", "braided"}, misuse("--generate goes with --compare")},
        {{"--compare", "board.txt", "--generate", "braided"},
         misuse("--compare takes a board file or --generate, not both")},
        {{"--compare", "--generate", "braided", "--generate", "rooms"}, misuse("one --generate at a time")},
        {{"--compare", "--generate", "braided", "--seed", "-1"},
         misuse("--seed takes a whole number from 0 to 4294967295, not '-1'")},
        {{"--compare", "--generate", "braided", "--seed", "4294967296"},
         misuse("--seed takes a whole number from 0 to 4294967295, not '4294967296'")},
        {{"--compare", "--generate", "braided", "--seed", "12a"},
         misuse("--seed takes a whole number from 0 to 4294967295, not '12a'")},
        {{"--compare", "--generate", "braided", "--seed"}, misuse("--seed needs a number")},
        {{"--compare", "--generate", "braided", "--size", "4"}, misuse("--size takes a whole number from 5 to 70, not '4'")},
        {{"--compare", "--generate", "braided", "--size", "71"}, misuse("--size takes a whole number from 5 to 70, not '71'")},
        {{"--compare", "--generate", "braided", "--size", ""}, misuse("--size takes a whole number from 5 to 70, not ''")},
        {{"--compare", "--generate", "braided", "--size", "20", "--size", "30"}, misuse("--size given twice")},
        {{"--compare", "--generate", "braided", "--share", "101"},
         misuse("--share takes a whole number from 0 to 100, not '101'")},
        {{"--compare", "--generate", "rooms", "--share", "10"}, misuse("--share goes with braided, walls or terrain")},
        {{"--compare", "board.txt", "--seed", "3"}, misuse("--seed goes with --generate")},
        {{"--compare", "board.txt", "--size", "30"}, misuse("--size goes with --generate")},
        {{"--scenarios", "a.scen", "--generate", "rooms"}, misuse("--generate goes with --compare")},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += "[" + arg + "] ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(parse_command_line(c.args), c.meant);
    }
}

// Builds the maze a second time straight from its recipe and checks that the program's table fits
// it, then runs the same arguments again to show that the seed settles everything but the times.
TEST(ComparingGenerated, ComparesOnTheMazeItsRecipeMakes) {
    for (const bool csv : {false, true}) {
        std::vector<std::string> args{"--compare", "--generate", "braided", "--seed", "5", "--size", "25"};
        if (csv) args.push_back("--csv");
        const Outcome outcome = run(args);
        ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        const Table table = table_cells(outcome.out, csv);
        ASSERT_EQ(table.size(), 1 + algorithms().size()) << outcome.out;
        EXPECT_EQ(table[0][0], "Algorithm");
        EXPECT_EQ(table[0][1], "Path");

        // The share of 25 is what the parser fills in for a braided maze, since the arguments
        // above name none. Were that default changed, this board would no longer be the one
        // compared.
        const Grid board = generated_board({{MazeKind::Braided, 25}, 5}, 25);
        EXPECT_EQ(board.find_start(), (CellPos{0, 0}));
        EXPECT_EQ(board.find_end(), (CellPos{24, 24}));
        // The end lies in the last corner, at index 25 - 1 = 24 both ways.
        const int shortest = distances_from(board, {0, 0})[24][24];
        for (std::size_t i = 0; i < algorithms().size(); ++i) {
            EXPECT_EQ(table[1 + i][0], algorithms()[i].name);
        }
        EXPECT_EQ(table[1][1], std::to_string(shortest)) << "BFS";
        EXPECT_EQ(table[1][3], "shortest");

        // The whole table again, but for the times: the random walk's numbers come from
        // the seed too.
        EXPECT_EQ(table_cells(run(args).out, csv), table);
    }
}

TEST(ComparingGenerated, OnABraidedMazeTheAlgorithmsReportDifferentLengths) {
    // A perfect maze has one route, which every algorithm that finds a path finds; on a
    // braided one, greedy best-first and the random walk take longer ways than BFS.
    int seeds_with_longer_ways = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        const Outcome outcome = run({"--compare", "--generate", "braided", "--share", "50", "--seed",
                                     std::to_string(seed), "--size", "30", "--csv"});
        ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
        const Table table = table_cells(outcome.out, true);
        // A set keeps equal lengths once, so its size is the number of different answers: 8, 8, 8
        // and 12 give 2, and four equal paths give 1.
        std::set<std::string> lengths;
        for (std::size_t row = 1; row <= 4; ++row) lengths.insert(table[row][1]);  // BFS, Greedy, A*, Random
        if (lengths.size() >= 2) ++seeds_with_longer_ways;
    }
    // Two of the ten seeds may still give one length for all four, since a braided maze does not
    // force a search onto a longer way.
    EXPECT_GE(seeds_with_longer_ways, 8);
}

TEST(ComparingGenerated, EveryKindComparesAtEveryBoardSize) {
    for (MazeKind kind : ALL_MAZE_KINDS) {
        // Steps of 13 from 5 reach 18, 31, 44, 57 and exactly 70, so both limits are among the six
        // sizes tried. With other limits the step has to be chosen anew for the largest size to be
        // met.
        for (int side = GRID_MIN_SIDE; side <= GRID_MAX_SIDE; side += 13) {
            const Outcome outcome =
                run({"--compare", "--generate", maze_kind_word(kind), "--size", std::to_string(side), "--csv"});
            SCOPED_TRACE(maze_kind_word(kind) + " " + std::to_string(side));
            ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
            const Table table = table_cells(outcome.out, true);
            ASSERT_EQ(table.size(), 1 + algorithms().size());
            // The moves, then the cost in brackets where it differs (terrain).
            const std::string moves = table[1][1].substr(0, table[1][1].find(' '));
            // In terrain a cell may read like "58 (94)", of which the part before the blank is
            // kept; without a blank the whole cell is. A "-" for no path fails here.
            EXPECT_TRUE(is_number(moves)) << "BFS found no path: " << table[1][1];
        }
    }
}

TEST(ComparingGenerated, AMisuseEndsWithItsReasonTheUsageAndCodeTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--compare", "--generate", "hedge"},
          std::vector<std::string>{"--compare", "--generate", "rooms", "--seed", "x"},
          std::vector<std::string>{"--compare", "--generate", "rooms", "--size", "100"}}) {
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.exit_code, 2);
        EXPECT_EQ(outcome.out, "");
        // The reason is taken from the parser, so this checks how it is presented; the wording is
        // pinned by the parsing test above.
        EXPECT_EQ(outcome.err, "pathfinding_visualizer: " + parse_command_line(args).problem + "\n\n" + usage_text());
        // Without this, an empty reason on both sides would pass the comparison.
        EXPECT_NE(parse_command_line(args).problem, "");
    }
}

}  // namespace
