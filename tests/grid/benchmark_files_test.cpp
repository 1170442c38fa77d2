// The grid benchmark's files: maps read cell for cell as the benchmark reads them,
// scenarios field for field, and every malformed file refused with its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Boards.h"
#include "GridTestSupport.h"
#include "GridException.h"
#include "files/MapFile.h"
#include "files/ScenarioFile.h"

namespace {

using namespace std::string_literals;

// Checks the two benchmark readers by what they return and by the exact words they refuse with. A
// case either writes its text to a scratch file through the fixture or opens a shared file under
// this folder, then passes the path to read_map_file or read_scenario_file. Accepted maps often go
// on through map_board and map_text, so reading, board building and writing are checked against
// each other. Refusals are caught by refusal_of and compared as the path followed by the
// complaint. The tests share no state but this constant, so they can run in any order.
const std::string DATA = PV_BENCHMARK_DATA;

// The message of the BenchmarkFileError that f throws, or nothing.
template <class F>
std::optional<std::string> refusal_of(F&& f) {
    // Only the readers' own error type is caught. Any other exception escapes and fails the test,
    // so a case cannot pass on the wrong kind of failure. A file that is wrongly accepted gives
    // nullopt, which equals no message, so the comparison at the caller fails too.
    try {
        f();
    } catch (const BenchmarkFileError& e) {
        // Copied into a string because the text behind what() belongs to the exception, which is
        // gone once this block ends.
        return std::string(e.what());
    }
    return std::nullopt;
}

// GoogleTest builds a new fixture for each TEST_F, so two tests can both write "letters.map"
// without meeting.
class BenchmarkFile : public ::testing::Test {
protected:
    TempDir dir;

    // Returns the whole path because the readers begin their complaints with the path they were
    // given, and the tests build the expected message from this same string. The stream in
    // write_text is a temporary, closed before this returns, so a reader finds the full content.
    // Writing a name again replaces the old content, which the loops over malformed files rely on.
    std::string file(const std::string& name, const std::string& content) const {
        const std::string path = (dir.path() / name).string();
        write_text(path, content);
        return path;
    }
};

// Counts row by row, as each row is a vector<bool> of its own. The largest map read has 2048 *
// 2048 = 4194304 cells, which fits an int.
int open_cells(const MapFile& map) {
    int open = 0;
    for (const std::vector<bool>& row : map.passable) open += static_cast<int>(std::count(row.begin(), row.end(), true));
    return open;
}

TEST_F(BenchmarkFile, MapReadsEveryCellAsTheBenchmarkDoes) {
    // Only '.', 'G' and 'S' are open; water, trees, out of bounds and anything else block.
    const MapFile map = read_map_file(file("letters.map",
                                           "type octile\nheight 3\nwidth 4\nmap\n"
                                           ".GS@\nOTW.\nx.S#\n"));
    // The sides differ on purpose: with a square map, a reader that swapped width and height would
    // still pass.
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    const std::vector<std::vector<bool>> expected{{true, true, true, false},
                                                  {false, false, false, true},
                                                  {false, true, true, false}};
    // Indexed by row first, then column: passable[1][3] is the '.' that ends "OTW.", the only open
    // cell of that row.
    EXPECT_EQ(map.passable, expected);
    // A row is a row of the board, a character a column; no start or end.
    EXPECT_EQ(board_to_text(map_board(map)), "...#/###./#..#");
}

TEST_F(BenchmarkFile, ABoardWrittenAsAMapKeepsTheMapsCharactersWhereTheBoardAgrees) {
    const MapFile map = read_map_file(file("letters.map",
                                           "type octile\nheight 3\nwidth 4\nmap\n"
                                           ".GS@\nOTW.\nx.S#\n"));
    // map_board knows only open and blocked, so 'G' and 'S' become plain empty cells here; the
    // letters survive only in map, which is why it is passed to map_text below.
    Grid board = map_board(map);
    EXPECT_EQ(map_text(board, &map), "type octile\nheight 3\nwidth 4\nmap\n.GS@\nOTW.\nx.S#\n") << "unedited";

    // Positions are row, then column. Only this edit and the next disagree with the map about
    // whether a cell can be entered. The later ones put other open states on cells the map already
    // has open, so their letters must stay.
    board.set_cell(0, 0, CellState::Wall);    // '.' walled
    board.set_cell(1, 0, CellState::Empty);   // 'O' opened
    board.set_cell(0, 1, CellState::Start);   // the marks of a board are open ground
    board.set_cell(2, 2, CellState::End);
    board.set_cell(0, 2, CellState::Path);
    board.set_cell(1, 3, CellState::Visited);
    board.set_cost(board.index_of(2, 1), 5);  // a cost is not written
    // Two of the twelve characters change: the walled '.' at the top left becomes '@', and the
    // opened 'O' below it becomes '.'. The 'G' under the start and both 'S' cells, under the path
    // and the end, are kept.
    EXPECT_EQ(map_text(board, &map), "type octile\nheight 3\nwidth 4\nmap\n@GS@\n.TW.\nx.S#\n");
    // Without the map, or with one of another size: walls '@', everything else '.'.
    EXPECT_EQ(map_text(board, nullptr), "type octile\nheight 3\nwidth 4\nmap\n@..@\n.@@.\n@..@\n");
    // Differs from the board in type as well as in size, so the comparison below also shows that a
    // map of the wrong size lends neither its letters nor its "type grid" line.
    const MapFile other = read_map_file(file("other.map", "type grid\nheight 1\nwidth 1\nmap\nT\n"));
    EXPECT_EQ(map_text(board, &other), map_text(board, nullptr));
    // The map's own type stays.
    const MapFile typed = read_map_file(file("typed.map", "type grid\nheight 1\nwidth 2\nmap\nT.\n"));
    // Handing over the map is what keeps "type grid"; without one the writer puts "type octile",
    // as the nullptr case above shows.
    EXPECT_EQ(map_text(map_board(typed), &typed), "type grid\nheight 1\nwidth 2\nmap\nT.\n");
}

TEST(BenchmarkMaps, TheSharedMapsWrittenBackAreTheirFilesByteForByte) {
    // The names are held as std::string, not as literals, so that each can be joined into a path
    // and shown in the trace.
    for (const std::string name : {"den201d", "arena", "lak505d"}) {
        SCOPED_TRACE(name);
        const std::string path = DATA + "/maps/" + name + ".map";
        const MapFile map = read_map_file(path);
        // Compares the whole text, so a lost letter, a changed header or a missing last line end
        // would each show. The map must be passed, or all blocked letters would come out as '@'.
        EXPECT_EQ(map_text(map_board(map), &map), read_text(path));
    }
}

TEST_F(BenchmarkFile, MapWithWindowsLineEndsAndTrailingBlankLinesReadsTheSame) {
    // A '\r' left on a row would make ".@" three cells wide on a map of width 2, and the row would
    // be refused. The blank line at the end must not count as a third row either, since the height
    // is 2.
    const MapFile map = read_map_file(file("crlf.map", "type octile\r\nheight 2\r\nwidth 2\r\nmap\r\n.@\r\n@.\r\n\r\n"));
    EXPECT_EQ(map.passable, (std::vector<std::vector<bool>>{{true, false}, {false, true}}));
}

TEST(BenchmarkMaps, TheSharedMapsReadAtTheirSizesWithTheirOpenCells) {
    // Sizes from the headers, open cells counted with a tool of their own.
    const struct {
        // The first two maps are square; lak505d, at 194 by 195, is the one that would reveal
        // swapped sides.
        std::string name;
        int width, height, open;
    } cases[] = {{"den201d", 37, 37, 538}, {"arena", 49, 49, 2054}, {"lak505d", 194, 195, 20098}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MapFile map = read_map_file(DATA + "/maps/" + c.name + ".map");
        EXPECT_EQ(map.width, c.width);
        EXPECT_EQ(map.height, c.height);
        ASSERT_EQ(map.passable.size(), static_cast<std::size_t>(c.height));
        EXPECT_EQ(open_cells(map), c.open);
        // Every cell that is not open must be a wall on the board: for den201d, 37 * 37 = 1369
        // cells less 538 open ones leaves 831 walls.
        EXPECT_EQ(map_board(map).count_state(CellState::Wall), c.width * c.height - c.open);
    }
}

TEST_F(BenchmarkFile, MalformedMapsAreRefusedWithTheirLine) {
    const std::string header = "type octile\nheight 2\nwidth 3\nmap\n";
    const struct {
        std::string what;
        // A std::string, so that content with a NUL inside keeps its full length. Those cases need
        // the s suffix, because a plain literal would be cut at its first NUL when converted.
        std::string content;
        std::string message;  // after the file's name
    } cases[] = {
        {"empty", "", ", line 1: the file ends where 'type octile' should be"},
        {"no type", "height 2\nwidth 3\nmap\n...\n...\n", ", line 1: expected 'type octile', found 'height 2'"},
        {"height misspelt", "type octile\nhieght 2\nwidth 3\nmap\n", ", line 2: expected 'height N', found 'hieght 2'"},
        {"width not a number", "type octile\nheight 2\nwidth three\nmap\n",
         ", line 3: expected 'width N', found 'width three'"},
        {"width and more", "type octile\nheight 2\nwidth 3 4\nmap\n", ", line 3: expected 'width N', found 'width 3 4'"},
        {"width 0", "type octile\nheight 2\nwidth 0\nmap\n",
         ", line 3: the map's width is 0; maps of 1 to 2048 cells a side are read"},
        {"negative height", "type octile\nheight -2\nwidth 3\nmap\n",
         ", line 2: the map's height is -2; maps of 1 to 2048 cells a side are read"},
        {"no map line", "type octile\nheight 2\nwidth 3\n...\n...\n", ", line 4: expected 'map', found '...'"},
        {"short row", header + "...\n..\n", ", line 6: row 1 has 2 cells, the map is 3 wide"},
        {"long row", header + "....\n...\n", ", line 5: row 0 has 4 cells, the map is 3 wide"},
        {"missing row", header + "...\n", ", line 6: the file ends where row 1 of 2 should be"},
        {"extra row", header + "...\n...\n...\n", ", line 7: more rows than the map's height 2"},
        // What the file says is quoted whole, its NUL, control and undecodable bytes escaped.
        {"a NUL in the header", "type octile\nheig\0ht 2\nwidth 3\nmap\n"s,
         ", line 2: expected 'height N', found 'heig\\x00ht 2'"},
        {"an escape sequence in the header", "type octile\nheight 2\n\x1b[2Jwidth 3\nmap\n",
         ", line 3: expected 'width N', found '\\x1b[2Jwidth 3'"},
        {"a byte of another encoding", "type octile\nh\xf8yde 2\nwidth 3\nmap\n",
         ", line 2: expected 'height N', found 'h\\xf8yde 2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file("bad.map", c.content);
        // The whole message is compared, not a part of it, so a changed word, line number or
        // escape in the reader needs the same change in the table.
        EXPECT_EQ(refusal_of([&] { read_map_file(path); }), path + c.message);
    }
}

TEST_F(BenchmarkFile, MapsUpTo2048ASideAreReadAndLargerOnesRefused) {
    // Builds a fully open map of the given side and returns its path. The side is part of the file
    // name, so maps of different sizes do not overwrite each other.
    const auto square = [&](int side) {
        std::string text = "type octile\nheight " + std::to_string(side) + "\nwidth " + std::to_string(side) + "\nmap\n";
        const std::string row = std::string(static_cast<std::size_t>(side), '.') + "\n";
        for (int y = 0; y < side; ++y) text += row;
        return file("square" + std::to_string(side) + ".map", text);
    };
    // The limit itself must be accepted. At 2049 bytes a row this file is about 4 MB, well below
    // the size limit on files, so only the limit on sides is tested here.
    const MapFile largest = read_map_file(square(MAP_MAX_SIDE));
    EXPECT_EQ(largest.width, 2048);
    EXPECT_EQ(largest.height, 2048);
    EXPECT_EQ(open_cells(largest), 2048 * 2048);

    // Refused at its header, before a row is read.
    const std::string wide = file("wide.map", "type octile\nheight 10\nwidth 2049\nmap\n");
    // The file promises ten rows and holds none. A complaint about the width, not about a missing
    // row, shows that the header is judged first.
    EXPECT_EQ(refusal_of([&] { read_map_file(wide); }),
              wide + ", line 3: the map's width is 2049; maps of 1 to 2048 cells a side are read");
}

TEST_F(BenchmarkFile, AMapOrScenarioFileAbove64MBIsRefusedBeforeItIsRead) {
    const std::string map = file("huge.map", "type octile\n");
    const std::string scenario = file("huge.map.scen", "version 1\n");
    for (const std::string& path : {map, scenario}) {
        // One byte past the limit is the smallest size that must be refused. Growing the file
        // keeps its valid first line and fills the rest with zero bytes, so a reader that skipped
        // the size check would complain about a line instead.
        std::filesystem::resize_file(path, MAX_BOARD_FILE_BYTES + 1);  // sparse: no disk is filled
    }
    const std::string larger = ": larger than 64 MB, more than any map or scenario file holds";
    EXPECT_EQ(refusal_of([&] { read_map_file(map); }), map + larger);
    EXPECT_EQ(refusal_of([&] { read_scenario_file(scenario); }), scenario + larger);
}

TEST(BenchmarkMaps, AMissingMapOrAFolderIsRefused) {
    TempDir dir;
    const std::string missing = (dir.path() / "missing.map").string();
    EXPECT_EQ(refusal_of([&] { read_map_file(missing); }), missing + ": not a file that can be read");
    // A folder exists, so a check for existence alone would let it through, and on some platforms
    // a stream even opens one and fails only when read.
    EXPECT_EQ(refusal_of([&] { read_map_file(dir.path().string()); }),
              dir.path().string() + ": not a file that can be read");
}

TEST_F(BenchmarkFile, ScenarioProblemsReadFieldForField) {
    // Tabs or blanks between fields, blank lines anywhere, "version 1.0" as well as "1".
    const std::string path = file("two.scen",
                                  "version 1.0\n"
                                  "3\tmaps/dao/arena.map\t49\t49\t1\t11\t1\t12\t1\n"
                                  "\n"
                                  "7 maps/dao/arena.map 49 49 40 2 3 45 52.35533906\r\n"
                                  "\n");
    const std::vector<ScenarioProblem> problems = read_scenario_file(path);
    // Stops the test here on a wrong count, since the two problems are then taken by index.
    ASSERT_EQ(problems.size(), 2u);
    const ScenarioProblem& first = problems[0];
    EXPECT_EQ(first.line, 2);
    EXPECT_EQ(first.bucket, 3);
    EXPECT_EQ(first.map, "maps/dao/arena.map");
    EXPECT_EQ(first.map_width, 49);
    EXPECT_EQ(first.map_height, 49);
    EXPECT_EQ(first.start_x, 1);
    EXPECT_EQ(first.start_y, 11);
    EXPECT_EQ(first.goal_x, 1);
    EXPECT_EQ(first.goal_y, 12);
    EXPECT_EQ(first.optimal_length, 1.0);
    const ScenarioProblem& second = problems[1];
    EXPECT_EQ(second.line, 4);
    EXPECT_EQ(second.bucket, 7);
    // These four coordinates all differ, so any mix-up of x with y or start with goal shows here;
    // the first problem has 1 for both its start x and its goal x.
    EXPECT_EQ(second.start_x, 40);
    EXPECT_EQ(second.start_y, 2);
    EXPECT_EQ(second.goal_x, 3);
    EXPECT_EQ(second.goal_y, 45);
    // This line of the file ends in "\r\n", so the '\r' must be gone before the last field is read
    // as a number.
    EXPECT_DOUBLE_EQ(second.optimal_length, 52.35533906);
}

TEST_F(BenchmarkFile, EveryFiniteOptimalLengthOfZeroOrMoreIsRead) {
    const struct {
        std::string text;
        double length;
    } cases[] = {
        {"0", 0.0},          {"2", 2.0},          {"52.35533906", 52.35533906},
        {"1e-310", 1e-310},  // below a double's normal range: subnormal, still a length
        {"4.9e-324", 4.9e-324},
        {"1e-400", 0.0},     // too small for any double: as near to it as one comes
        {"1.5e300", 1.5e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The goal 4, 3 is the last cell of the 5 x 4 map, so the other fields are valid and only
        // the length decides. The length is not checked against the coordinates, or most of these
        // values would be refused.
        const std::string path = file("tiny.scen", "version 1\n0\tm.map\t5\t4\t0\t0\t4\t3\t" + c.text + "\n");
        const std::vector<ScenarioProblem> problems = read_scenario_file(path);
        ASSERT_EQ(problems.size(), 1u);
        // Compared exactly, not nearly: a tiny length such as 4.9e-324 must not be flushed to 0.
        // Number parsing can report a range error for values too small as well as too large, so
        // such an error alone is no ground for refusal; 1e-400 is read while 1e400 is refused.
        EXPECT_EQ(problems[0].optimal_length, c.length);
    }
}

TEST(BenchmarkScenarios, TheSharedScenarioFilesReadWhole) {
    const struct {
        std::string name;
        std::size_t problems;
        int width, height;
    } cases[] = {{"den201d", 110, 37, 37}, {"arena", 160, 49, 49}, {"lak505d", 937, 194, 195}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScenarioProblem> problems = read_scenario_file(DATA + "/scenarios/" + c.name + ".map.scen");
        // Must stop the test on a wrong count, because front() and back() below are undefined on
        // an empty vector.
        ASSERT_EQ(problems.size(), c.problems);
        for (const ScenarioProblem& p : problems) {
            // ASSERT rather than EXPECT, so that a reader that gets the size wrong reports it once
            // per file and not for hundreds of problems.
            ASSERT_EQ(p.map_width, c.width);
            ASSERT_EQ(p.map_height, c.height);
        }
        EXPECT_EQ(problems.front().line, 2);
        EXPECT_EQ(problems.back().line, static_cast<int>(c.problems) + 1);
    }
}

TEST_F(BenchmarkFile, MalformedScenariosAreRefusedWithTheirLine) {
    const std::string good = "0\tm.map\t5\t4\t0\t0\t4\t3\t5.24264\n";
    const struct {
        std::string what;
        std::string content;
        std::string message;  // after the file's name
    } cases[] = {
        {"empty", "", ", line 1: the file ends where 'version 1' should be"},
        {"no version", good, ", line 1: expected 'version 1', found '0\\tm.map\\t5\\t4\\t0\\t0\\t4\\t3\\t5.24264'"},
        {"another version", "version 2\n" + good, ", line 1: expected 'version 1', found 'version 2'"},
        {"a field short", "version 1\n" + good + "0\tm.map\t5\t4\t0\t0\t4\t3\n",
         ", line 3: expected 9 fields (bucket, map, map width, map height, start x, start y, goal x, goal y, "
         "optimal length), found 8"},
        {"a coordinate not a number", "version 1\n0\tm.map\t5\t4\t0\tx\t4\t3\t5\n",
         ", line 2: the start y 'x' is not a whole number of 0 or more"},
        {"a negative coordinate", "version 1\n0\tm.map\t5\t4\t0\t0\t-4\t3\t5\n",
         ", line 2: the goal x '-4' is not a whole number of 0 or more"},
        {"a fraction for a width", "version 1\n0\tm.map\t5.5\t4\t0\t0\t4\t3\t5\n",
         ", line 2: the map width '5.5' is not a whole number of 0 or more"},
        {"a length not a number", "version 1\n0\tm.map\t5\t4\t0\t0\t4\t3\tfar\n",
         ", line 2: the optimal length 'far' is not a number of 0 or more"},
        {"an infinite length", "version 1\n0\tm.map\t5\t4\t0\t0\t4\t3\tinf\n",
         ", line 2: the optimal length 'inf' is not a number of 0 or more"},
        {"a negative length", "version 1\n0\tm.map\t5\t4\t0\t0\t4\t3\t-0.5\n",
         ", line 2: the optimal length '-0.5' is not a number of 0 or more"},
        {"a length beyond a double", "version 1\n0\tm.map\t5\t4\t0\t0\t4\t3\t1e400\n",
         ", line 2: the optimal length '1e400' is not a number of 0 or more"},
        {"a NUL in a field", "version 1\n0\0x\tm.map\t5\t4\t0\t0\t4\t3\t5\n"s,
         ", line 2: the bucket '0\\x00x' is not a whole number of 0 or more"},
        {"a NUL in the version line", "version 1\0\n"s, ", line 1: expected 'version 1', found 'version 1\\x00'"},
        {"a byte of another encoding", "version 1\n0\tm.map\t5\t4\t0\t\xe5\t4\t3\t5\n",
         ", line 2: the start y '\\xe5' is not a whole number of 0 or more"},
        {"a goal off the map", "version 1\n" + good + "0\tm.map\t5\t4\t0\t0\t5\t3\t5\n",
         ", line 3: the start or the goal lies off the 5 x 4 map"},
        {"a start off the map", "version 1\n0\tm.map\t5\t4\t0\t4\t4\t3\t5\n",
         ", line 2: the start or the goal lies off the 5 x 4 map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file("bad.scen", c.content);
        // The last two cases sit just past the edge: on a 5 x 4 map x runs from 0 to 4 and y from
        // 0 to 3, so a goal x of 5 and a start y of 4 are the first values off it. One bad line
        // refuses the whole file, even after a good problem.
        EXPECT_EQ(refusal_of([&] { read_scenario_file(path); }), path + c.message);
    }
}

}  // namespace
