// The grid benchmark's scenario files in the window, as a game-AI student uses them: one
// opened at start or dropped, its problems walked with PageDown and PageUp, and each run
// held against the problem's optimal length in the information box.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameCompare.h"
#include "search/Heuristics.h"
#include "run/ScenarioRunner.h"
#include "ui/Palette.h"

namespace {

using kit::KeyboardKey;
namespace fs = std::filesystem;

// A small map, 7 wide and 5 high: a wall bar above the middle row, and the bottom-right
// cell shut in by walls.
//
//     0123456
//   0 .......
//   1 .@@@...
//   2 .......
//   3 @....@@
//   4 .....@.
const std::string ROOM_MAP = "type octile\nheight 5\nwidth 7\nmap\n.......\n.@@@...\n.......\n@....@@\n.....@.\n";
const std::string ROOM_BOARD = ".......\n.###...\n.......\n#....##\n.....#.";

// Its problems: along the top row (6); from the middle row's left end to the bottom row,
// two diagonals and two straight steps (2 sqrt(2) + 2; 6 under four-way moves); to the
// shut-in cell, which no path reaches (the file says 8, as no benchmark file would).
struct Problem {
    int bucket, start_x, start_y, goal_x, goal_y;
    const char* optimal;
};
const Problem ROOM_PROBLEMS[] = {
    {0, 0, 0, 6, 0, "6"},
    {1, 0, 2, 4, 4, "4.82843"},
    {2, 0, 0, 6, 4, "8"},
};

std::string scenario_text(const std::string& map_name) {
    std::string text = "version 1\n";
    for (const Problem& p : ROOM_PROBLEMS) {
        text += std::to_string(p.bucket) + "\t" + map_name + "\t7\t5\t" + std::to_string(p.start_x) + "\t" +
                std::to_string(p.start_y) + "\t" + std::to_string(p.goal_x) + "\t" + std::to_string(p.goal_y) +
                "\t" + p.optimal + "\n";
    }
    return text;
}

void write_text(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The board as text, rows a line each, with the start and the end taken off.
std::string walls_of(const Grid& board) {
    std::string text;
    for (int r = 0; r < board.get_rows(); ++r) {
        if (r > 0) text += '\n';
        for (int c = 0; c < board.get_cols(); ++c) text += board.get_cell(r, c) == CellState::Wall ? '#' : '.';
    }
    return text;
}

void press(Application& app, KeyboardKey key) {
    app.window().inject_key(key, true);
    app.pass();
    app.window().inject_key(key, false);
    app.pass();
}

// The line of the last frame that begins with `prefix`, if any.
std::optional<kit::DrawnText> line_starting(Application& app, const std::string& prefix) {
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        if (t.text.rfind(prefix, 0) == 0) return t;
    }
    return std::nullopt;
}

std::string text_of(Application& app, const std::string& prefix) {
    const std::optional<kit::DrawnText> line = line_starting(app, prefix);
    return line ? line->text : "";
}

// Where the board has its start and its end, as (x, y) the way the files give them.
struct Ends {
    int start_x, start_y, goal_x, goal_y;
    friend bool operator==(const Ends&, const Ends&) = default;
};
Ends ends_of(const Grid& board) {
    const std::optional<CellPos> start = board.find_start();
    const std::optional<CellPos> end = board.find_end();
    EXPECT_TRUE(start && end);
    if (!start || !end) return {-1, -1, -1, -1};
    return {start->second, start->first, end->second, end->first};
}
Ends ends_of(const Problem& p) { return {p.start_x, p.start_y, p.goal_x, p.goal_y}; }

class ScenarioWindow : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // As the benchmark lays its files out: the scenarios in a folder beside the maps'.
        write_text("set/maps/room.map", ROOM_MAP);
        write_text("set/scenarios/room.map.scen", scenario_text("maps/room.map"));
    }

    // Chooses the algorithm by its place in the list, and runs it to its end.
    static void run_algorithm(Application& app, std::size_t index) {
        choose(app, app.panel().algo_list, index);
        instant = true;
        press_run(app);
    }
};

constexpr std::size_t BFS_INDEX = 0;
constexpr std::size_t A_STAR_INDEX = 2;

TEST_F(ScenarioWindow, OpensAtTheFirstProblemUnderTheBenchmarksMovesAndSaysSo) {
    Application app("set/scenarios/room.map.scen");
    app.pass();

    EXPECT_EQ(walls_of(app.board()), ROOM_BOARD);
    EXPECT_EQ(ends_of(app.board()), ends_of(ROOM_PROBLEMS[0]));
    EXPECT_EQ(app.board().get_board_file(), "set/scenarios/../maps/room.map") << "Ctrl+S writes the map back";
    EXPECT_EQ(app.undo_copy().get_rows(), GRID_START_SIDE) << "UNDO: the board before";

    EXPECT_EQ(search_choices.options.moves, Moves::EightNoCornerCutting);
    EXPECT_EQ(search_choices.options.heuristic, Heuristic::Octile) << "the heuristic follows the rule";
    for (const auto& finder : app.finders()) {
        EXPECT_EQ(finder->search_options().moves, Moves::EightNoCornerCutting) << finder->name();
    }
    EXPECT_EQ(text_of(app, "Problem:"), "Problem:    1 / 3, bucket 0");
    EXPECT_EQ(text_of(app, "Optimal:"), "Optimal:    6.00");
    EXPECT_EQ(text_of(app, "Benchmark:"), "Benchmark: 8, no corner cutting");
    EXPECT_EQ(text_of(app, "Demo maze:"), "") << "the problem has its line";
    EXPECT_EQ(text_of(app, "Board file:"), "") << "the optimal length has its line";

    // Another rule chosen is named as any rule is: the box no longer claims the benchmark's.
    press(app, KeyboardKey::M);
    EXPECT_EQ(text_of(app, "Benchmark:"), "");
    EXPECT_EQ(text_of(app, "Moves:"), "Moves: 8, cut corners");
}

TEST_F(ScenarioWindow, PageDownAndPageUpWalkTheProblemsAndStopAtTheEnds) {
    Application app("set/scenarios/room.map.scen");
    app.pass();
    const auto expect_at = [&](std::size_t index) {
        SCOPED_TRACE("problem " + std::to_string(index + 1));
        const Problem& p = ROOM_PROBLEMS[index];
        EXPECT_EQ(ends_of(app.board()), ends_of(p));
        EXPECT_EQ(app.board().count_state(CellState::Start), 1);
        EXPECT_EQ(app.board().count_state(CellState::End), 1);
        EXPECT_EQ(walls_of(app.board()), ROOM_BOARD);
        EXPECT_EQ(text_of(app, "Problem:"), "Problem:    " + std::to_string(index + 1) + " / 3, bucket " +
                                                std::to_string(p.bucket));
    };
    expect_at(0);
    EXPECT_EQ(app.undo_copy().get_rows(), GRID_START_SIDE) << "UNDO: the board before the scenario";
    press(app, KeyboardKey::PAGE_UP);
    expect_at(0);
    EXPECT_EQ(app.undo_copy().get_rows(), GRID_START_SIDE) << "PageUp at the first problem did nothing";
    for (std::size_t i = 1; i < 3; ++i) {
        press(app, KeyboardKey::PAGE_DOWN);
        expect_at(i);
    }
    press(app, KeyboardKey::PAGE_DOWN);
    expect_at(2);
    press(app, KeyboardKey::PAGE_UP);
    expect_at(1);
    EXPECT_EQ(board_to_text(app.undo_copy()), board_to_text(app.board()))
        << "UNDO takes away what was drawn on the problem, not the problem";

    // An edit is undone by UNDO to the problem's board; the next problem is placed on the
    // map as the file has it, without the edit.
    app.board().set_cell(0, 3, CellState::Wall);
    press(app, KeyboardKey::BACKSPACE);
    expect_at(1);
    app.board().set_cell(0, 3, CellState::Wall);
    press(app, KeyboardKey::PAGE_UP);
    expect_at(0);
}

TEST_F(ScenarioWindow, AfterARunTheBoxSaysWhetherItFoundTheOptimalLength) {
    Application app("set/scenarios/room.map.scen");
    app.pass();
    const auto optimal_line = [&] { return *line_starting(app, "Optimal:"); };

    run_algorithm(app, A_STAR_INDEX);
    EXPECT_EQ(optimal_line().text, "Optimal:    6.00, matched");
    EXPECT_EQ(optimal_line().color, COLOR_MATCHED);
    press(app, KeyboardKey::PAGE_DOWN);
    EXPECT_EQ(optimal_line().text, "Optimal:    4.83") << "a new problem, no verdict yet";
    run_algorithm(app, A_STAR_INDEX);
    EXPECT_EQ(optimal_line().text, "Optimal:    4.83, matched");

    // The verdict speaks for the algorithm that ran: another one chosen has none yet.
    choose(app, app.panel().algo_list, BFS_INDEX);
    EXPECT_EQ(optimal_line().text, "Optimal:    4.83");
    choose(app, app.panel().algo_list, A_STAR_INDEX);
    EXPECT_EQ(optimal_line().text, "Optimal:    4.83, matched");

    // A* under four-way moves: a longer path, and the box says by how much.
    search_choices.options.moves = Moves::Four;
    search_choices.options.heuristic = Heuristic::Manhattan;
    for (const auto& finder : app.finders()) finder->set_options(search_choices.options);
    run_algorithm(app, A_STAR_INDEX);
    EXPECT_EQ(optimal_line().text, "Optimal:    4.83, found +1.17");
    EXPECT_EQ(optimal_line().color, COLOR_MISSED);

    // No path to the shut-in cell.
    press(app, KeyboardKey::PAGE_DOWN);
    run_algorithm(app, A_STAR_INDEX);
    EXPECT_EQ(optimal_line().text, "Optimal:    8.00, no path");
    EXPECT_EQ(optimal_line().color, COLOR_MISSED);
}

TEST_F(ScenarioWindow, ARunOnAnEditedBoardClaimsNoMatch) {
    Application app("set/scenarios/room.map.scen");
    app.pass();
    run_algorithm(app, A_STAR_INDEX);
    ASSERT_EQ(text_of(app, "Optimal:"), "Optimal:    6.00, matched");

    // Edited after the run: the verdict was for the board before.
    app.board().set_cell(2, 3, CellState::Wall);
    app.pass();
    EXPECT_EQ(text_of(app, "Optimal:"), "Optimal:    6.00");

    // Run on the edited board, however its path compares: the wall lies off the path, and
    // a path of the optimal length is still found, but the board is not the problem's.
    run_algorithm(app, A_STAR_INDEX);
    EXPECT_EQ(text_of(app, "Optimal:"), "Optimal:    6.00, board edited");
    EXPECT_EQ(line_starting(app, "Optimal:")->color, COLOR_DIMMED);

    // So for the start or the end moved, and for a cost painted.
    const std::vector<std::function<void(Grid&)>> edits = {
        [](Grid& b) { b.right_click(0, 0); b.right_click(0, 1); },  // the start taken off, placed elsewhere
        [](Grid& b) { b.set_cost(b.index_of(2, 2), 5); },
    };
    for (const auto& edit : edits) {
        press(app, KeyboardKey::PAGE_DOWN);
        press(app, KeyboardKey::PAGE_UP);
        edit(app.board());
        run_algorithm(app, A_STAR_INDEX);
        EXPECT_EQ(text_of(app, "Optimal:"), "Optimal:    6.00, board edited");
    }
}

TEST_F(ScenarioWindow, TheMapIsFoundBesideInAMapsFolderNextToItOrAsGiven) {
    write_text("beside/room.map.scen", scenario_text("maps/dao/room.map"));
    write_text("beside/room.map", ROOM_MAP);
    write_text("apart/room.map.scen", scenario_text("room.map"));
    write_text("elsewhere/other name.map", ROOM_MAP);
    const struct {
        std::string scenario;
        std::string given;
        std::string map;
    } cases[] = {
        {"beside/room.map.scen", "", "beside/room.map"},
        {"set/scenarios/room.map.scen", "", "set/scenarios/../maps/room.map"},
        {"apart/room.map.scen", "elsewhere/other name.map", "elsewhere/other name.map"},
        // Given, it wins over one found beside.
        {"beside/room.map.scen", "elsewhere/other name.map", "elsewhere/other name.map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario + " " + c.given);
        Application app(c.scenario, c.given);
        app.pass();
        EXPECT_EQ(app.board().get_board_file(), c.map);
        EXPECT_EQ(walls_of(app.board()), ROOM_BOARD);
        EXPECT_EQ(ends_of(app.board()), ends_of(ROOM_PROBLEMS[0]));
        press(app, KeyboardKey::PAGE_DOWN);
        EXPECT_EQ(ends_of(app.board()), ends_of(ROOM_PROBLEMS[1]));
    }
    // Dropped, as found without --map.
    Application app;
    app.window().inject_file_drop("beside/room.map.scen");
    app.pass();
    app.pass();
    EXPECT_EQ(app.board().get_board_file(), "beside/room.map");
    EXPECT_EQ(text_of(app, "Problem:"), "Problem:    1 / 3, bucket 0");
}

TEST_F(ScenarioWindow, AScenarioThatCannotBeOpenedSaysSoAndLeavesTheBoard) {
    write_text("lost/room.map.scen", scenario_text("maps/room.map"));
    write_text("bad/room.map.scen", "version 1\n0\tmaps/room.map\t7\t5\t0\t0\t6\n");
    write_text("bad/room.map", ROOM_MAP);
    write_text("empty/room.map.scen", "version 1\n\n");
    write_text("off/room.map.scen", "version 1\n0\troom.map\t7\t5\t1\t1\t6\t0\t5\n");
    write_text("off/room.map", ROOM_MAP);
    std::string wide_map = "type octile\nheight 1\nwidth " + std::to_string(BOARD_SHOWN_MAX_SIDE + 1) + "\nmap\n";
    wide_map += std::string(static_cast<std::size_t>(BOARD_SHOWN_MAX_SIDE + 1), '.') + "\n";
    write_text("wide/wide.map", wide_map);
    write_text("wide/wide.map.scen", "version 1\n0\twide.map\t" + std::to_string(BOARD_SHOWN_MAX_SIDE + 1) +
                                         "\t1\t0\t0\t5\t0\t5\n");
    const struct {
        std::string scenario;
        std::string message;
    } cases[] = {
        // Where the map was looked for; the command line's advice to give it with --map
        // cannot be followed in the window.
        {"lost/room.map.scen",
         "Kartet til scenariofilen kan ikke åpnes: lost/room.map.scen: the map maps/room.map is in neither the "
         "scenario's folder (lost/room.map) nor a maps folder next to it (lost/../maps/room.map)"},
        {"missing.scen", "Kan ikke åpne filen: missing.scen"},
        {"bad/room.map.scen",
         "Ugyldig scenariofil: bad/room.map.scen, line 2: expected 9 fields (bucket, map, map width, map height, "
         "start x, start y, goal x, goal y, optimal length), found 7"},
        {"empty/room.map.scen", "Scenariofilen har ingen problemer: empty/room.map.scen"},
        {"off/room.map.scen", "Ugyldig scenariofil: off/room.map.scen, line 2: the start (1, 1) is blocked on off/room.map"},
        {"wide/wide.map.scen", "Kartet er for stort for vinduet (høyst " + std::to_string(BOARD_SHOWN_MAX_SIDE) + " x " +
                                   std::to_string(BOARD_SHOWN_MAX_SIDE) + " ruter): wide/wide.map er " +
                                   std::to_string(BOARD_SHOWN_MAX_SIDE + 1) + " x 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        {
            DialogRecorder dialogs;
            Application app(c.scenario);
            app.pass();
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message}) << "given at start";
            EXPECT_EQ(app.board().get_rows(), GRID_START_SIDE);
            EXPECT_EQ(app.board().count_state(CellState::Empty), GRID_START_SIDE * GRID_START_SIDE);
            EXPECT_EQ(search_choices.options.moves, Moves::Four) << "the rule stays";
            EXPECT_EQ(text_of(app, "Demo maze:"), "Demo maze:  ingen");
        }
        // Dropped over a scenario already open, which stays as it was, problem and all.
        DialogRecorder dialogs;
        Application app("set/scenarios/room.map.scen");
        app.pass();
        press(app, KeyboardKey::PAGE_DOWN);
        app.board().set_cell(0, 3, CellState::Wall);  // an edit, which must survive
        const std::string edited = board_to_text(app.board());
        app.window().inject_file_drop(c.scenario);
        app.pass();
        app.pass();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message}) << "dropped";
        EXPECT_EQ(board_to_text(app.board()), edited);
        EXPECT_EQ(text_of(app, "Problem:"), "Problem:    2 / 3, bucket 1");
        press(app, KeyboardKey::PAGE_DOWN);
        EXPECT_EQ(ends_of(app.board()), ends_of(ROOM_PROBLEMS[2]));
    }
}

TEST_F(ScenarioWindow, TheScenarioGoesWithItsBoard) {
    Application app("set/scenarios/room.map.scen");
    app.pass();
    press(app, KeyboardKey::PAGE_DOWN);

    // RESET makes the board anew: the box is as without a scenario, and the keys do nothing.
    click(app, app.panel().reset_btn);
    EXPECT_EQ(text_of(app, "Problem:"), "");
    EXPECT_EQ(text_of(app, "Demo maze:"), "Demo maze:  ingen");
    const std::string reset = board_to_text(app.board());
    press(app, KeyboardKey::PAGE_DOWN);
    EXPECT_EQ(board_to_text(app.board()), reset);

    // UNDO brings its board back, and the scenario with it.
    press(app, KeyboardKey::BACKSPACE);
    EXPECT_EQ(text_of(app, "Problem:"), "Problem:    2 / 3, bucket 1");
    press(app, KeyboardKey::PAGE_DOWN);
    EXPECT_EQ(ends_of(app.board()), ends_of(ROOM_PROBLEMS[2]));

    // Another file opened ends it, also the same map opened as a map.
    app.window().inject_file_drop("set/maps/room.map");
    app.pass();
    app.pass();
    EXPECT_EQ(text_of(app, "Problem:"), "");
    EXPECT_EQ(text_of(app, "Board file:"), "Board file: room.map");
    const std::string map = board_to_text(app.board());
    press(app, KeyboardKey::PAGE_UP);
    EXPECT_EQ(board_to_text(app.board()), map);
}

TEST_F(ScenarioWindow, TheBoxKeepsTheNumbersOfALongFileWholeWhereWordsWouldNotFit) {
    // Ten thousand problems, each claiming a length the map cannot have.
    std::string text = "version 1\n";
    for (int i = 0; i < 10000; ++i) text += "999\tmaps/room.map\t7\t5\t0\t0\t6\t0\t1234.5\n";
    write_text("set/scenarios/long.scen", text);
    Application app("set/scenarios/long.scen");
    app.pass();
    EXPECT_EQ(text_of(app, "Problem:"), "Problem:    1, bucket 999");
    run_algorithm(app, A_STAR_INDEX);
    EXPECT_EQ(text_of(app, "Optimal:"), "Optimal:    1234.50, -1228.50");
    app.board().set_cell(2, 2, CellState::Wall);
    run_algorithm(app, A_STAR_INDEX);
    EXPECT_EQ(text_of(app, "Optimal:"), "Optimal:    1234.50, edited");
    // Where they fit, the words stay (the other tests): the count and "found".
    press(app, KeyboardKey::PAGE_DOWN);
    EXPECT_EQ(text_of(app, "Problem:"), "Problem:    2, bucket 999");
}

TEST_F(ScenarioWindow, WithoutAScenarioPageDownAndPageUpChangeNothing) {
    Application app;
    app.board().right_click(3, 4);
    app.pass();
    const kit::Image before = app.window().last_frame();
    const std::string board = board_to_text(app.board());
    press(app, KeyboardKey::PAGE_DOWN);
    press(app, KeyboardKey::PAGE_UP);
    EXPECT_EQ(board_to_text(app.board()), board);
    EXPECT_EQ(search_choices.options.moves, Moves::Four);
    EXPECT_TRUE(frames_equal(app.window().last_frame(), before));
}

// The benchmark's own problems: A* and Jump Point Search find every optimal length the file
// gives, walked with PageDown as a student would.
TEST_F(ScenarioWindow, ABenchmarkScenarioMatchesItsOptimalLengthsProblemByProblem) {
    const fs::path data = PV_BENCHMARK_DATA;
    fs::create_directories("dao/scenarios");
    fs::create_directories("dao/maps");
    fs::copy_file(data / "scenarios" / "den201d.map.scen", "dao/scenarios/den201d.map.scen");
    fs::copy_file(data / "maps" / "den201d.map", "dao/maps/den201d.map");
    const std::vector<ScenarioProblem> problems = read_scenario_file("dao/scenarios/den201d.map.scen");

    Application app("dao/scenarios/den201d.map.scen");
    app.pass();
    std::size_t jps_index = 0;
    while (app.finders()[jps_index]->name() != "JPS") ++jps_index;
    // Every tenth problem, so that the buckets from short to long are all visited.
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i % 10 == 0) {
            SCOPED_TRACE("line " + std::to_string(problems[i].line));
            EXPECT_EQ(ends_of(app.board()), (Ends{problems[i].start_x, problems[i].start_y, problems[i].goal_x,
                                                  problems[i].goal_y}));
            for (std::size_t algorithm : {A_STAR_INDEX, jps_index}) {
                run_algorithm(app, algorithm);
                EXPECT_EQ(line_starting(app, "Optimal:")->color, COLOR_MATCHED)
                    << app.finders()[algorithm]->name() << ": " << text_of(app, "Optimal:");
            }
        }
        press(app, KeyboardKey::PAGE_DOWN);
    }
    EXPECT_EQ(text_of(app, "Problem:").rfind("Problem:    " + std::to_string(problems.size()) + " / ", 0), 0u);
}

}  // namespace
