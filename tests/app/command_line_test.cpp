// The command line: what each form asks for, and what the forms that need no window
// print and return.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "CommandLine.h"
#include "search/Registry.h"

namespace {

using Mode = CommandLine::Mode;

CommandLine expect(Mode mode, std::string file = {}, bool csv = false, std::string problem = {}) {
    CommandLine command;
    command.mode = mode;
    command.board_file = std::move(file);
    command.csv = csv;
    command.problem = std::move(problem);
    return command;
}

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
        {{"--csv", "a.txt"}, expect(Mode::Misuse, {}, false, "--csv goes with --compare")},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += "[" + arg + "] ";
        SCOPED_TRACE(shown);
        const CommandLine parsed = parse_command_line(c.args);
        EXPECT_EQ(parsed.mode, c.meant.mode);
        EXPECT_EQ(parsed.board_file, c.meant.board_file);
        EXPECT_EQ(parsed.csv, c.meant.csv);
        EXPECT_EQ(parsed.problem, c.meant.problem);
    }
}

struct Outcome {
    int exit_code;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = run_without_window(parse_command_line(args), out, err);
    return {code, out.str(), err.str()};
}

bool is_number(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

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
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells = split(line, csv);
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

TEST_F(Comparing, PrintsEachAlgorithmsRunOnTheBoardAsLoaded) {
    const std::vector<std::string> header{"Algorithm", "Path", "Explored", "vs. shortest", "Time µs"};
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
            ASSERT_EQ(table.size(), 1 + algorithms().size()) << outcome.out;
            EXPECT_EQ(table[0], header);
            EXPECT_EQ(Table(table.begin() + 1, table.begin() + 4), c.rows);

            const std::vector<std::string>& random = table[4];
            ASSERT_EQ(random.size(), 5u);
            EXPECT_EQ(random[0], "Random");
            if (c.shortest == 0) {
                EXPECT_EQ(random[1], "-");
                EXPECT_EQ(random[3], "-");
            } else {
                const int moves = std::stoi(random[1]);
                EXPECT_GE(moves, c.shortest);
                EXPECT_EQ(random[3], moves == c.shortest ? "shortest" : "+" + std::to_string(moves - c.shortest));
            }
            for (std::size_t i = 4; i < algorithms().size(); ++i) EXPECT_EQ(table[1 + i][0], algorithms()[i].name);
        }
    }
}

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
        second_column.push_back(characters.find_first_not_of(' ', characters.find("  ")));
        EXPECT_NE(characters.back(), ' ') << "no blanks at the end: " << line;
    }
    const auto lines = static_cast<long>(1 + algorithms().size());
    ASSERT_EQ(static_cast<long>(second_column.size()), lines);
    EXPECT_EQ(std::count(second_column.begin(), second_column.end(), second_column[0]), lines);
    EXPECT_EQ(outcome.out.substr(0, 11), "Algorithm  ");
}

TEST_F(Comparing, ARefusedBoardEndsWithItsMessageAndCodeOne) {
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

TEST(CommandLineOutput, HelpVersionAndMisuseAsUsersExpect) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.out, usage_text());
    EXPECT_EQ(help.err, "");
    for (const char* told : {"--compare FILE", "--csv", "--version", "Random", "seeded"}) {
        EXPECT_NE(help.out.find(told), std::string::npos) << told;
    }

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    const std::string program = "pathfinding_visualizer ";
    ASSERT_EQ(version.out.rfind(program, 0), 0u) << version.out;
    ASSERT_EQ(version.out.back(), '\n');
    const std::vector<std::string> parts =
        split_at(version.out.substr(program.size(), version.out.size() - program.size() - 1), '.');
    EXPECT_EQ(parts.size(), 3u) << version.out;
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
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }
};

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

}  // namespace
