// Board files a teacher hands out: opened at start, dropped onto the window, saved back
// with Ctrl+S, and named in the side panel while the board is still that file's.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"
#include "GridException.h"
#include "files/MapFile.h"

namespace {

using kit::KeyboardKey;
namespace fs = std::filesystem;

// Board text notation used throughout: rows from top to bottom joined by '/', with 'S' the start,
// 'E' the end, '#' a wall and '.' an open cell. This one is 5 rows of 5, so 25 cells and 4 slashes
// make 29 characters.
const std::string EXERCISE = "S..../.###./.#E#./.#.#./.....";
const std::string OTHER_EXERCISE = "S.#../..#../..#../..#E./.....";
const std::string DEFAULT_BOARD_ROW = "....................";

// Twenty rows of twenty open cells: the first row is put in before the loop, so the loop adds 19
// more, each led by its slash, and no slash trails. The result is 20 * 20 + 19 = 419 characters.
std::string default_board() {
    std::string text = DEFAULT_BOARD_ROW;
    for (int r = 1; r < 20; ++r) text += "/" + DEFAULT_BOARD_ROW;
    return text;
}

// Reads in text mode, so a platform that translates line ends hides them here; the byte-for-byte
// test opens its file in binary instead. A file that can't be opened comes back as "".
std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The board as a file holds it, read back by the program's own reader.
std::string board_in_file(const fs::path& path) {
    // The 5 by 5 size is only a starting value: loading takes the size from the file, and the map
    // test reads a 37 by 37 board back through this same function.
    Grid grid(5, 5);
    grid.load_from_file(path.string());
    return board_to_text(grid);
}

// Goes through the program's own writer, so these files have the layout that saving produces.
// Tests that need a malformed file or another layout use write_text.
void write_board(const fs::path& path, const std::string& board) {
    board_from_text(board).save_to_file(path.string());
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// caller opens the file.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A key pressed and released as a person does, with Ctrl held or not.
// The side panel's line naming the board file, or "" when there is none.
std::string board_file_line(Application& app) {
    // Reads what the last frame drew, not the board's state, so a frame must have been drawn since
    // the change being checked. That is why several tests pass once more before asking for this
    // line.
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        if (t.text.rfind("Board file:", 0) == 0) return t.text;
    }
    return "";
}

class BoardFiles : public ProgramTest {
protected:
    // The base fixture is set up first, then the two boards are written by relative path into the
    // current directory, where the tests open them by bare name.
    void SetUp() override {
        ProgramTest::SetUp();
        write_board("exercise.txt", EXERCISE);
        write_board("other.txt", OTHER_EXERCISE);
    }
};

// Opening a file at start counts as a change to the default board: the undo copy holds the
// default, and Backspace brings it back together with its lack of a file.
TEST_F(BoardFiles, AFileGivenAtStartIsTheBoardTheUndoCopyTheDefaultOne) {
    Application app("exercise.txt");
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), EXERCISE);
    EXPECT_EQ(board_to_text(app.undo_copy()), default_board());
    EXPECT_EQ(board_file_line(app), "Board file: exercise.txt");

    press_key(app, KeyboardKey::BACKSPACE);
    EXPECT_EQ(board_to_text(app.board()), default_board());
    EXPECT_EQ(board_file_line(app), "") << "the default board came from no file";
}

// Each case gets a fresh Application. A refusal at start falls back to the whole default board,
// even for short.txt, whose header asks for 25 cells but is followed by 5. Compare the refused
// drop further down, which leaves the half-read board in place.
TEST_F(BoardFiles, ARefusedFileAtStartShowsItsMessageOverTheFirstFrameOnTheDefaultBoard) {
    fs::create_directory("folder");
    write_text("wide.txt", "4 10\n");
    write_text("short.txt", "5 5\n2 1 1 1 1\n");  // would leave a half-read board
    write_text("words.txt", "a board\n");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"missing.txt", "Kan ikke åpne filen: missing.txt"},
        {"folder", "Kan ikke åpne filen: folder"},
        {"wide.txt", "Filen inneholder dimensjoner utenfor tillatt område: 4x10"},
        {"short.txt", "Ikke et fullstendig grid: short.txt"},
        {"words.txt", "Ugyldig filformat (mangler dimensjoner): words.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The recorder must exist before the Application, or a message shown by the constructor
        // would be missed and the emptiness check below would prove nothing.
        DialogRecorder dialogs;
        Application app(c.file);
        // Capture is turned on before the first pass because the pixel check below reads that very
        // frame.
        app.window().set_frame_capture(true);
        EXPECT_TRUE(dialogs.messages().empty()) << "shown before the window showed anything";
        app.pass();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        // An open cell's colour at this pixel shows that the board was already drawn in the frame
        // that brought the message.
        EXPECT_EQ(app.window().last_frame().at(40, 40), COLOR_EMPTY) << "the first frame";
        EXPECT_EQ(board_to_text(app.board()), default_board());
        EXPECT_EQ(board_to_text(app.undo_copy()), default_board());
        EXPECT_EQ(app.board().get_board_file(), "");
        // A second frame, to catch a message that stays pending and is shown again.
        app.pass();
        EXPECT_EQ(dialogs.messages().size(), 1u) << "shown once";
        EXPECT_EQ(board_file_line(app), "");
    }
}

// Uses a board that is neither the default nor the exercise, so the undo copy can only match if it
// was taken from the board as it stood just before the drop.
TEST_F(BoardFiles, ADroppedFileLoadsLikeLoadWithTheUndoCopyTakenFirst) {
    Application app;
    app.board() = board_from_text("S.#../...../...../...../....E");
    const std::string before = board_to_text(app.board());
    // An absolute path, as opposed to the bare names elsewhere: the board must keep it whole so
    // that saving finds the file, while the panel shows just its last part.
    const std::string dropped = (fs::current_path() / "exercise.txt").string();

    app.window().inject_file_drop(dropped);
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), EXERCISE);
    EXPECT_EQ(board_to_text(app.undo_copy()), before);
    EXPECT_EQ(app.board().get_board_file(), dropped);
    // The board is already the new one after the first pass; this further frame lets the panel be
    // drawn from it.
    app.pass();
    EXPECT_EQ(board_file_line(app), "Board file: exercise.txt") << "the name, not the path";

    press_key(app, KeyboardKey::BACKSPACE);
    EXPECT_EQ(board_to_text(app.board()), before);
    EXPECT_EQ(board_file_line(app), "");
}

// A refused text board is not rolled back. From "5 5" and the values 2 1 1 1 1 the first row
// becomes S#### and the other four stay open. The tie to exercise.txt must go with it, or Ctrl+S
// would overwrite the exercise with this remainder. Undo restores the board and its file name as
// one.
TEST_F(BoardFiles, ARefusedDropShowsItsMessageAndForgetsTheFileUndoBringsBothBack) {
    write_text("short.txt", "5 5\n2 1 1 1 1\n");
    Application app("exercise.txt");
    app.pass();
    DialogRecorder dialogs;
    app.window().inject_file_drop("short.txt");
    app.pass();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Ikke et fullstendig grid: short.txt"});
    EXPECT_EQ(board_to_text(app.board()), "S####/...../...../...../.....") << "as LOAD leaves it";
    EXPECT_EQ(app.board().get_board_file(), "") << "Ctrl+S must not write a half-read board";

    press_key(app, KeyboardKey::BACKSPACE);
    EXPECT_EQ(board_to_text(app.board()), EXERCISE);
    EXPECT_EQ(board_file_line(app), "Board file: exercise.txt");
}

TEST_F(BoardFiles, ARefusedGenerateLeavesTheBoardItsFileAndTheUndoCopy) {
    // A maze needs the start and the end; without the end GENERATE changes nothing, so the
    // board is still the file's and Ctrl+S still belongs to it.
    const std::string no_end = "S..../.###./.#.#./.#.#./.....";
    write_board("no_end.txt", no_end);
    Application app("no_end.txt");
    app.pass();
    // Recorded after the load and before the click, so the last check fails if GENERATE takes its
    // undo copy before it finds that the end is missing.
    const std::string undo_before = board_to_text(app.undo_copy());
    DialogRecorder dialogs;
    click(app, app.panel().generate_btn);
    app.pass();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{MSG_NEED_START_AND_END});
    EXPECT_EQ(board_to_text(app.board()), no_end);
    EXPECT_EQ(app.board().get_board_file(), "no_end.txt");
    EXPECT_EQ(board_file_line(app), "Board file: no_end.txt");
    EXPECT_EQ(board_to_text(app.undo_copy()), undo_before);
}

// Checks the order of events: the drop is queued while the run is going, the run finishes on the
// old board, then the undo copy is taken and the file loaded.
TEST_F(BoardFiles, ADropDuringARunWaitsForTheRunToEnd) {
    Application app;
    // The run must be animated, since the probe can only drop a file and sample the board in
    // frames drawn while it is going.
    animation_step = 0;
    instant = false;
    // With the start and the end in opposite corners of an open 20 by 20 board, the search has
    // enough to do to fill more than ten frames.
    Grid open(20, 20);
    open.set_cell(0, 0, CellState::Start);
    open.set_cell(19, 19, CellState::End);
    app.board() = open;

    std::vector<std::string> boards_in_run;
    std::vector<std::size_t> waiting_in_run;
    // Called as frames go by. Everything it captures is declared before it and so outlives it.
    FrameProbe probe([&] {
        if (!app.run_control().running()) return;
        // boards_in_run is empty only in the first frame of the run, so the file is dropped
        // exactly once; the push_back below closes this branch for later frames.
        if (boards_in_run.empty()) app.window().inject_file_drop("exercise.txt");
        boards_in_run.push_back(board_to_text(app.board()));
        waiting_in_run.push_back(app.waiting_actions());
    });
    app.window().add(probe);
    press_run(app);

    // Asserted, not expected: back() on an empty vector below would be undefined.
    ASSERT_GT(boards_in_run.size(), 10u);
    // A 20 by 20 board is 419 characters of text and the exercise 29, so the length alone tells
    // whether the drop was served too early.
    for (const std::string& board : boards_in_run) EXPECT_EQ(board.size(), 20u * 21u - 1u);
    // Still one action waiting in the last frame of the run: the drop was neither lost nor queued
    // twice.
    EXPECT_EQ(waiting_in_run.back(), 1u);
    EXPECT_EQ(board_to_text(app.board()), EXERCISE);
    EXPECT_EQ(app.undo_copy().get_rows(), 20);
    EXPECT_GT(app.undo_copy().count_state(CellState::Path), 0)
        << "the copy is taken when the drop is served, after the run";
}

TEST_F(BoardFiles, CtrlSSavesTheBoardBackToTheFileItCameFrom) {
    Application app("exercise.txt");
    app.pass();
    // Changes the last cell of the last row, so the file before and after saving can be told
    // apart.
    app.board().set_cell(4, 4, CellState::Wall);
    const std::string edited = board_to_text(app.board());

    // The plain key is tried first, while the file still holds the unedited board; after a real
    // save this check could no longer tell.
    press_key(app, KeyboardKey::S);
    EXPECT_EQ(board_in_file("exercise.txt"), EXERCISE) << "S alone saves nothing";
    press_key(app, KeyboardKey::S, KeyboardKey::LEFT_CTRL);
    EXPECT_EQ(board_in_file("exercise.txt"), edited);
    // Must come before the click on SAVE below, which creates that file.
    EXPECT_FALSE(fs::exists(SAVE_FILE)) << "the save file is not touched";
    EXPECT_EQ(app.notice().text(), "Lagret: exercise.txt");
    EXPECT_EQ(app.notice().opacity(Notice::Clock::now()), 255);

    // SAVE and LOAD keep to the save file.
    click(app, app.panel().save_btn);
    EXPECT_EQ(board_in_file(SAVE_FILE), edited);
    EXPECT_EQ(app.board().get_board_file(), "exercise.txt") << "SAVE writes a copy";
}

// A board set directly has no file behind it, so Ctrl+S falls back to the save file. The expected
// bytes come from writing the same board with the program's writer, which checks the layout as
// well as the cells.
TEST_F(BoardFiles, CtrlSWithoutABoardFileSavesAsSaveDoes) {
    Application app;
    app.board() = board_from_text(EXERCISE);
    press_key(app, KeyboardKey::S, KeyboardKey::LEFT_CTRL);
    write_board("as_save_writes.txt", EXERCISE);
    EXPECT_EQ(read_file(SAVE_FILE), read_file("as_save_writes.txt"));
    EXPECT_EQ(app.notice().text(), "Lagret: grid_save.txt");
}

TEST_F(BoardFiles, CtrlSThatCannotWriteShowsSavesMessage) {
    Application app("exercise.txt");
    app.pass();
    // A folder of the same name takes the file's place, so opening it for writing fails whatever
    // the user's permissions are. The board was loaded earlier and still remembers the name.
    fs::remove("exercise.txt");
    fs::create_directory("exercise.txt");
    DialogRecorder dialogs;
    press_key(app, KeyboardKey::S, KeyboardKey::LEFT_CTRL);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Kan ikke åpne filen for skrivning: exercise.txt"});
    EXPECT_EQ(app.notice().opacity(Notice::Clock::now()), 0) << "nothing was saved";
    EXPECT_EQ(board_to_text(app.board()), EXERCISE);
}

// Whatever makes a new board ends its tie to the file; edits, runs and saves do not. An
// undo brings back the board with its file, where it brings back the board (after
// GENERATE and a demo maze it keeps the new board).
TEST_F(BoardFiles, TheBoardStaysTheFilesUntilItIsMadeAnew) {
    // The save file holds a different board, so after LOAD and an undo the exercise can't appear
    // just because LOAD had brought the same cells.
    write_board(SAVE_FILE, OTHER_EXERCISE);
    // Kept: name and panel line stay. Forgotten: both go, and Backspace brings the exercise back
    // with them. ForgottenForGood: both go, and Backspace leaves the new board with no file.
    enum Tie { Kept, Forgotten, ForgottenForGood };
    // Each action takes the Application as a parameter because the loop makes a new one per case.
    // The painted wall is clicked at 20 + 166 * 4 + 80 across and 20 + 80 down: past a margin of
    // 20, 80 pixels into the fifth cell of the top row, which is open in the exercise.
    const struct {
        std::string what;
        std::function<void(Application&)> act;
        Tie tie;
    } cases[] = {
        {"RESET", [](Application& a) { click(a, a.panel().reset_btn); }, Forgotten},
        {"R", [](Application& a) { press_key(a, KeyboardKey::R); }, Forgotten},
        {"GRID -", [](Application& a) { click(a, a.panel().minus_btn); }, Forgotten},
        {"GRID +", [](Application& a) { click(a, a.panel().plus_btn); }, Forgotten},
        {"LOAD", [](Application& a) { click(a, a.panel().load_btn); }, Forgotten},
        {"GENERATE", [](Application& a) { click(a, a.panel().generate_btn); }, ForgottenForGood},
        {"a demo maze", [](Application& a) { choose(a, a.panel().dem_mazes, 1); },
         ForgottenForGood},
        {"a wall painted", [](Application& a) { click_at(a, {20 + 166 * 4 + 80, 20 + 80}); },
         Kept},
        {"RUN", [](Application& a) { press_run(a); }, Kept},
        {"SAVE", [](Application& a) { click(a, a.panel().save_btn); }, Kept},
    };
    // Without animation, RUN leaves its result on the board at once, and the checks that follow
    // look at a finished run.
    instant = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Application app("exercise.txt");
        app.pass();
        c.act(app);
        app.pass();
        if (c.tie == Kept) {
            EXPECT_EQ(app.board().get_board_file(), "exercise.txt");
            EXPECT_EQ(board_file_line(app), "Board file: exercise.txt");
            continue;
        }
        EXPECT_EQ(app.board().get_board_file(), "");
        EXPECT_EQ(board_file_line(app), "");
        // Taken before Backspace, as it is what the board must still equal in the ForgottenForGood
        // cases.
        const std::string made_anew = board_to_text(app.board());
        press_key(app, KeyboardKey::BACKSPACE);
        if (c.tie == ForgottenForGood) {
            EXPECT_EQ(board_to_text(app.board()), made_anew);
            EXPECT_EQ(board_file_line(app), "");
        } else {
            EXPECT_EQ(board_to_text(app.board()), EXERCISE);
            EXPECT_EQ(board_file_line(app), "Board file: exercise.txt");
        }
    }
}

// ---- Maps of the grid benchmark ----

const std::string MAPS = std::string(PV_BENCHMARK_DATA) + "/maps/";

// A map of `width` by `height` cells, every one open.
std::string open_map(int width, int height) {
    // Four header lines, height before width, then one line per row. open_map(3, 2) gives "type
    // octile", "height 2", "width 3", "map" and two lines of "...".
    std::string text = "type octile\nheight " + std::to_string(height) + "\nwidth " + std::to_string(width) + "\nmap\n";
    for (int y = 0; y < height; ++y) text += std::string(static_cast<std::size_t>(width), '.') + "\n";
    return text;
}

TEST_F(BoardFiles, AMapOpensAsABoardOfItsSizeWithoutAStartOrAnEnd) {
    fs::copy_file(MAPS + "den201d.map", "den201d.map");
    // '@' and 'T' are to become walls and '.', 'S' and 'G' open cells. The 'S' here is terrain,
    // not a start: the row "S.G" is expected as "..." on the board.
    write_text("narrow.map", "type octile\nheight 6\nwidth 3\nmap\n.@.\n.T.\nS.G\n...\n@@.\n...\n");
    // The largest side still accepted, in both directions; the next test goes one cell past it.
    write_text("largest.map", open_map(BOARD_SHOWN_MAX_SIDE, BOARD_SHOWN_MAX_SIDE));

    Application app("den201d.map");
    app.pass();
    EXPECT_EQ(app.board().get_rows(), 37);
    EXPECT_EQ(app.board().get_cols(), 37);
    // Of the 37 * 37 = 1369 cells, 538 are open and the remaining 831 must all be walls.
    EXPECT_EQ(app.board().count_state(CellState::Wall), 37 * 37 - 538);
    EXPECT_EQ(app.board().count_state(CellState::Empty), 538) << "no start or end: the user places them";
    EXPECT_EQ(board_file_line(app), "Board file: den201d.map");
    EXPECT_EQ(board_to_text(app.undo_copy()), default_board());

    // Dropped: the undo copy is the board before, and the board need not be square.
    const std::string before = board_to_text(app.board());
    app.window().inject_file_drop("narrow.map");
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), ".#./.#./.../.../##./...");
    // The board is 6 rows by 3 columns, so the tighter of the two directions sets the cell size
    // and the whole board fits the grid area.
    EXPECT_EQ(app.board().get_cell_size(), std::min(GRID_AREA_WIDTH / 3, GRID_AREA_HEIGHT / 6));
    EXPECT_EQ(board_to_text(app.undo_copy()), before);
    app.pass();
    EXPECT_EQ(board_file_line(app), "Board file: narrow.map");

    // Placed by hand, the start and the end take a run like on any board.
    app.board().right_click(0, 0);
    app.board().right_click(5, 2);
    instant = true;
    press_run(app);
    // Five rows down and two columns across is 7 steps at the least, and the open rows 2 and 3 let
    // the path cross from the left column to the right without a detour.
    EXPECT_EQ(g_path_lengths[0], 7);

    app.window().inject_file_drop("largest.map");
    app.pass();
    EXPECT_EQ(app.board().get_rows(), BOARD_SHOWN_MAX_SIDE);
    EXPECT_EQ(app.board().get_cols(), BOARD_SHOWN_MAX_SIDE);
}

// Unlike a refused text board, a refused map must change nothing: not the board, its unsaved edit,
// its file name or the undo copy. So the map has to be read and checked in full before the old
// board is touched.
TEST_F(BoardFiles, AMapTheWindowCannotShowIsRefusedAndTheBoardStaysAsItWas) {
    // One column over the limit and a single row, so the width alone causes the refusal. The
    // messages give width before height: 2049 x 1.
    write_text("wide.map", open_map(BOARD_SHOWN_MAX_SIDE + 1, 1));
    // Refused on its header alone: its rows are never read.
    write_text("tall.map", "type octile\nheight 5000\nwidth 3\nmap\n");
    write_text("short_row.map", "type octile\nheight 2\nwidth 3\nmap\n...\n..\n");
    // The content starts like a text board, yet the message is the map reader's: the file's
    // extension decides which reader is used.
    write_text("no_header.map", "5 5\n2 0 0 0 0\n");
    fs::create_directory("folder.map");
    const std::string too_large = "Kartet er for stort for vinduet (høyst 2048 x 2048 ruter): ";
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"wide.map", too_large + "wide.map er 2049 x 1"},
        {"tall.map", too_large + "tall.map er 3 x 5000"},
        {"short_row.map", "Ugyldig kartfil: short_row.map, line 6: row 1 has 2 cells, the map is 3 wide"},
        {"no_header.map", "Ugyldig kartfil: no_header.map, line 1: expected 'type octile', found '5 5'"},
        {"missing.map", "Kan ikke åpne filen: missing.map"},
        {"folder.map", "Kan ikke åpne filen: folder.map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        {
            // The inner block ends this recorder and this Application before the second pair is
            // made, so the messages of the two ways in are not mixed.
            DialogRecorder dialogs;
            Application app(c.file);
            app.pass();
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message}) << "given at start";
            EXPECT_EQ(board_to_text(app.board()), default_board());
            EXPECT_EQ(board_file_line(app), "");
        }
        DialogRecorder dialogs;
        Application app("exercise.txt");
        app.pass();
        app.board().set_cell(4, 4, CellState::Wall);  // an edit not saved, which must survive
        const std::string edited = board_to_text(app.board());
        app.window().inject_file_drop(c.file);
        app.pass();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message}) << "dropped";
        EXPECT_EQ(board_to_text(app.board()), edited);
        EXPECT_EQ(board_to_text(app.undo_copy()), default_board()) << "the undo copy too";
        EXPECT_EQ(board_file_line(app), "Board file: exercise.txt") << "Ctrl+S still saves the exercise";
        app.pass();
        EXPECT_FALSE(app.window().should_close()) << "the program goes on";
    }
}

TEST_F(BoardFiles, CtrlSWritesAMapBackAsAMapChangedOnlyWhereTheBoardWasEdited) {
    fs::copy_file(MAPS + "den201d.map", "den201d.map");
    // Read from the benchmark's own folder, because the local copy is about to be written over.
    const std::string original = read_file(MAPS + "den201d.map");
    Application app("den201d.map");
    app.pass();
    press_key(app, KeyboardKey::S, KeyboardKey::LEFT_CTRL);
    EXPECT_EQ(read_file("den201d.map"), original) << "saved unedited, the file is as it was";
    EXPECT_EQ(app.notice().text(), "Lagret: den201d.map");

    // A wall painted on open ground, a tree cleared, a start, an end and a run's path.
    const MapFile map = read_map_file("den201d.map");
    // The list is taken before any edit, so its positions stay valid as names for cells that were
    // open in the file, even once some are changed.
    const std::vector<CellPos> open = cells_in_state(app.board(), CellState::Empty);
    // A row of -1 means no tree found yet; the loop stops at the first one. Positions are row
    // first, then column, hence {y, x}.
    CellPos tree{-1, -1};
    for (int y = 0; y < map.height && tree.first < 0; ++y) {
        const std::size_t x = map.rows[static_cast<std::size_t>(y)].find('T');
        if (x != std::string::npos) tree = {y, static_cast<int>(x)};
    }
    // Without a tree the indexing below would use -1 turned into a huge unsigned number.
    ASSERT_GE(tree.first, 0);
    // On the board a tree and any other blocked cell are both walls. Only this one is opened; the
    // trees left alone must come back as 'T', which the board's cells alone could not tell the
    // writer.
    app.board().set_cell(tree.first, tree.second, CellState::Empty);
    app.board().set_cell(open[10].first, open[10].second, CellState::Wall);
    app.board().right_click(open.front().first, open.front().second);
    app.board().right_click(open.back().first, open.back().second);
    instant = true;
    press_run(app);
    // Makes sure there is a path on the board, so the save really shows that path cells are
    // written as the open ground they were.
    ASSERT_GT(app.board().count_state(CellState::Path), 0);
    press_key(app, KeyboardKey::S, KeyboardKey::LEFT_CTRL);

    const MapFile saved = read_map_file("den201d.map");
    // Starts from the rows as read and changes just two characters: the cleared tree to '.' and
    // the new wall to '@'. The start, the end and the path must leave no trace.
    std::vector<std::string> expected = map.rows;
    expected[static_cast<std::size_t>(tree.first)][static_cast<std::size_t>(tree.second)] = '.';
    expected[static_cast<std::size_t>(open[10].first)][static_cast<std::size_t>(open[10].second)] = '@';
    EXPECT_EQ(saved.rows, expected);
    EXPECT_EQ(read_file("den201d.map").rfind("type octile\nheight 37\nwidth 37\nmap\n", 0), 0u)
        << "the map format, not the save file's";
    EXPECT_FALSE(fs::exists(SAVE_FILE));

    // SAVE still writes the save file.
    click(app, app.panel().save_btn);
    // A 37 by 37 board as text is 37 * 37 cells and 36 slashes, 1405 characters, the same as 37 *
    // 38 - 1.
    EXPECT_EQ(board_in_file(SAVE_FILE).size(), 37u * 38u - 1u);
}

// Expects text with bare '\n' ends; a "\r\n" already there would come out as "\r\r\n".
std::string with_crlf(const std::string& text) {
    std::string crlf;
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// Two rules are tried. An unedited board gives back the exact bytes, odd spacing and mixed line
// ends included. An edited one is written in the standard layout with the file's line ends, so the
// blank lines after an edited map are gone. In mixed.map, substr(12) cuts off "type octile\n" so
// that this one line can end in "\r\n" while the rest keep '\n'.
TEST_F(BoardFiles, CtrlSWritesAFileBackByteForByteUnlessEditedThenWithItsLineEnds) {
    const std::string map = "type octile\nheight 5\nwidth 5\nmap\n.....\n.@@..\n.....\n..T..\n.....\n";
    const std::string walled_map = "type octile\nheight 5\nwidth 5\nmap\n@....\n.@@..\n.....\n..T..\n.....\n";
    const std::string board = read_file("exercise.txt");
    // The expected text of the edited board comes from the program's writer: the exercise with a
    // wall in the second cell of its top row.
    write_board("walled.txt", "S#.../.###./.#E#./.#.#./.....");
    const std::string walled_board = read_file("walled.txt");
    const struct {
        std::string what;
        std::string file;
        std::string content;
        bool edited;
        std::string saved;
    } cases[] = {
        {"a map with Windows line ends", "crlf.map", with_crlf(map), false, with_crlf(map)},
        {"a map with blank lines at its end", "blank.map", map + "\n\n\n", false, map + "\n\n\n"},
        {"a map of mixed line ends", "mixed.map", "type octile\r\n" + map.substr(12) + "\r\n", false,
         "type octile\r\n" + map.substr(12) + "\r\n"},
        {"a board with Windows line ends", "crlf.txt", with_crlf(board), false, with_crlf(board)},
        {"a board of its own layout", "loose.txt", "5 5 2 0 0 0 0  0 1 1 1 0\n0 1 3 1 0 0 1 0 1 0 0 0 0 0 0\n\n", false,
         "5 5 2 0 0 0 0  0 1 1 1 0\n0 1 3 1 0 0 1 0 1 0 0 0 0 0 0\n\n"},
        {"an edited map with Windows line ends", "crlf.map", with_crlf(map), true, with_crlf(walled_map)},
        {"an edited map with blank lines at its end", "blank.map", map + "\n\n", true, walled_map},
        {"an edited board with Windows line ends", "crlf.txt", with_crlf(board), true, with_crlf(walled_board)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since several share a file name and the earlier case has
        // saved over it.
        write_text(c.file, c.content);
        Application app(c.file);
        app.pass();
        ASSERT_EQ(app.board().get_board_file(), c.file);
        // A start and an end on a map are no edit: the format has none.
        if (fs::path(c.file).extension() == ".map") place_start_and_end(app.board());
        // The maps get their wall in the first cell, giving "@....". On the board that cell is the
        // start, so the wall goes one column further, giving "S#...".
        if (c.edited) app.board().set_cell(0, c.file == "crlf.txt" ? 1 : 0, CellState::Wall);
        press_key(app, KeyboardKey::S, KeyboardKey::LEFT_CTRL);
        EXPECT_EQ(app.notice().text(), "Lagret: " + c.file);
        // Binary mode, so that "\r\n" reaches the comparison as two characters on every platform.
        std::ifstream in(c.file, std::ios::binary);
        std::ostringstream saved;
        saved << in.rdbuf();
        EXPECT_EQ(saved.str(), c.saved);
    }
}

// The refusal must come before the file is opened for writing, since opening would already empty
// it. The file is compared with the benchmark's original, and the board keeps both its cost and
// its tie to the map.
TEST_F(BoardFiles, CtrlSRefusesToWriteCellCostsIntoAMapAndWritesNothing) {
    fs::copy_file(MAPS + "den201d.map", "den201d.map");
    Application app("den201d.map");
    app.pass();
    const CellPos open = cells_in_state(app.board(), CellState::Empty).front();
    app.board().set_cost(app.board().index_of(open.first, open.second), 5);
    DialogRecorder dialogs;
    press_key(app, KeyboardKey::S, KeyboardKey::LEFT_CTRL);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Et kart (.map) kan ikke lagre kostnader; brettet er ikke lagret: den201d.map"});
    EXPECT_EQ(read_file("den201d.map"), read_file(MAPS + "den201d.map"));
    EXPECT_EQ(app.notice().opacity(Notice::Clock::now()), 0) << "nothing was saved";
    EXPECT_TRUE(app.board().has_costs()) << "the board is as it was";
    EXPECT_EQ(app.board().get_board_file(), "den201d.map");
}

// The limit is 32 characters, not bytes. A name of 32 'a' and ".txt" is 36 long and becomes 15
// characters, "..." and the last 14, extension included. With "øvelse-" the kept start is also 15
// characters although 'ø' takes two bytes in UTF-8, and it is not cut in half.
TEST(BoardFileName, IsTheLastPartOfThePathShortenedInTheMiddleWhenLong) {
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {"exercise.txt", "exercise.txt"},
        {"/home/teacher/boards/week 3.txt", "week 3.txt"},
        {"C:\\Users\\teacher\\oppgave.txt", "oppgave.txt"},
        {"boards/" + std::string(32, 'a') + ".txt", "aaaaaaaaaaaaaaa...aaaaaaaaaa.txt"},
        {"øvelse-" + std::string(30, 'x') + ".txt", "øvelse-xxxxxxxx...xxxxxxxxxx.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The folder part goes first, so a long path with a short name is shown in full. Both '/'
        // and '\\' end a folder, whatever platform the test runs on.
        EXPECT_EQ(shortened(base_name(c.path), 32), c.shown);
    }
    // Exactly at the limit: only a name longer than 32 is shortened.
    EXPECT_EQ(shortened(std::string(32, 'b'), 32), std::string(32, 'b')) << "fits as it is";
}

}  // namespace
