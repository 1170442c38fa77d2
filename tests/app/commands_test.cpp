// The grid actions with their one-level undo, and the keyboard commands, driven through
// the real kit's key state.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"
#include "Pathfinder.h"
#include "Utils.h"

namespace {

using kit::KeyboardKey;
namespace fs = std::filesystem;

// Every test works in a directory of its own, where the save file lives.
class Commands : public ProgramTest {
protected:
    // The base set-up runs first, then the globals get fixed values, so a test never depends on
    // what an earlier one left in them. Each of the four names has a length of -1 beside it.
    void SetUp() override {
        ProgramTest::SetUp();
        g_algo_names = {"BFS", "Greedy", "A*", "Random"};
        g_path_lengths = {-1, -1, -1, -1};
        instant = true;
    }

    // Calls the action directly, without window events or the key table. What key_to_func adds
    // around an action is therefore not covered by tests that use this.
    void act(Action a) { execute_action(a, grid, backup, *win); }

    // One main-loop pass as far as keys go: show a frame, then poll and dispatch.
    std::optional<KeyboardKey> key_pass() {
        // The frame has to come before the poll: injected events are taken in by next_frame, so
        // polling first would miss a key injected just before the call.
        win->next_frame();
        const auto key = kh.any_key_pressed(*win, keys);
        if (key) key_to_func(grid, backup, *win, *key);
        return key;
    }

    // Rows are separated by slashes: a 5 by 5 board with the start at (0,0), the end at (3,3) and
    // three walls.
    std::unique_ptr<kit::AnimationWindow> win = make_test_window();
    Grid grid = board_from_text("S..../.##../...../..#E./.....");
    // Copied from grid, so grid must stay declared above it; members are initialised in
    // declaration order.
    Grid backup{grid};
    // Remembers keys between polls, so the same handler has to serve all passes of a test. A fresh
    // one per pass could not tell a held key from a new press.
    KeyHandler kh;
};

// ---- Key detection ----

TEST_F(Commands, HeldKeyIsReportedOnceAndAgainAfterRelease) {
    win->inject_key(KeyboardKey::R, true);
    EXPECT_EQ(key_pass(), KeyboardKey::R);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(key_pass(), std::nullopt);
    win->inject_key(KeyboardKey::R, false);
    // The release needs a frame and a poll of its own. It reports nothing, but it lets the next
    // press count as new.
    EXPECT_EQ(key_pass(), std::nullopt);
    win->inject_key(KeyboardKey::R, true);
    EXPECT_EQ(key_pass(), KeyboardKey::R);
}

TEST_F(Commands, KeysOutsideTheTableDoNothing) {
    for (KeyboardKey k : {KeyboardKey::NUMPAD_ENTER, KeyboardKey::PLUS, KeyboardKey::MINUS}) {
        win->inject_key(k, true);
        EXPECT_EQ(key_pass(), std::nullopt);
        win->inject_key(k, false);
        EXPECT_EQ(key_pass(), std::nullopt);
    }
    EXPECT_EQ(board_to_text(grid), "S..../.##../...../..#E./.....");
}

TEST_F(Commands, EveryPressCountsOnceAlsoWithinOneSlowFrame) {
    using Events = std::vector<std::pair<KeyboardKey, bool>>;
    const struct {
        std::string what;
        Events events;  // all taken in by one frame
        // Expected answers of successive polls, one frame apart. The trailing nullopt shows that
        // nothing is left queued: two taps of RIGHT give RIGHT, RIGHT, then nothing, although all
        // four events came in with the first frame.
        std::vector<std::optional<KeyboardKey>> passes;
    } cases[] = {
        {"a tap shorter than a frame", {{KeyboardKey::BACKSPACE, true}, {KeyboardKey::BACKSPACE, false}},
         {KeyboardKey::BACKSPACE, std::nullopt}},
        {"two taps of one key",
         {{KeyboardKey::RIGHT, true}, {KeyboardKey::RIGHT, false}, {KeyboardKey::RIGHT, true}, {KeyboardKey::RIGHT, false}},
         {KeyboardKey::RIGHT, KeyboardKey::RIGHT, std::nullopt}},
        {"two keys tapped, the table's order first",
         {{KeyboardKey::BACKSPACE, true}, {KeyboardKey::BACKSPACE, false}, {KeyboardKey::R, true}, {KeyboardKey::R, false}},
         {KeyboardKey::R, KeyboardKey::BACKSPACE, std::nullopt}},
        {"a tap, then the key held", {{KeyboardKey::M, true}, {KeyboardKey::M, false}, {KeyboardKey::M, true}},
         {KeyboardKey::M, KeyboardKey::M, std::nullopt, std::nullopt}},
        {"a key the table leaves out", {{KeyboardKey::PLUS, true}, {KeyboardKey::PLUS, false}}, {std::nullopt}},
    };
    // Shared by all cases on purpose: a press left over from one case would surface in the next.
    KeyHandler handler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [key, down] : c.events) win->inject_key(key, down);
        win->next_frame();
        for (const std::optional<KeyboardKey>& expected : c.passes) {
            EXPECT_EQ(handler.any_key_pressed(*win, keys), expected);
            win->next_frame();
        }
        // The case that ends with M held leaves the key down. Releasing every key of the table,
        // then polling once more, gives the next case a clean start.
        for (KeyboardKey key : keys) win->inject_key(key, false);
        win->next_frame();
        EXPECT_EQ(handler.any_key_pressed(*win, keys), std::nullopt);
    }
}

TEST_F(Commands, APressDuringARunIsAnsweredOnlyByTheRunsKeys) {
    // M is no key of a run: tapped during one, it is not kept for after it; held to its
    // end, it counts then, as a key held down does.
    KeyHandler handler;
    win->inject_key(KeyboardKey::M, true);
    win->inject_key(KeyboardKey::M, false);
    win->inject_key(KeyboardKey::SPACE, true);
    win->inject_key(KeyboardKey::SPACE, false);
    win->next_frame();
    // Polling with run_keys answers SPACE and also drops the tap of M, which is why the next poll
    // with the full table finds nothing.
    EXPECT_EQ(handler.any_key_pressed(*win, run_keys), KeyboardKey::SPACE);
    win->next_frame();
    EXPECT_EQ(handler.any_key_pressed(*win, keys), std::nullopt);

    win->inject_key(KeyboardKey::M, true);
    win->next_frame();
    // M is still down here, so unlike the tap above it survives this poll and is reported once by
    // the next one that uses the full table.
    EXPECT_EQ(handler.any_key_pressed(*win, run_keys), std::nullopt);
    win->next_frame();
    EXPECT_EQ(handler.any_key_pressed(*win, keys), KeyboardKey::M);
    win->next_frame();
    EXPECT_EQ(handler.any_key_pressed(*win, keys), std::nullopt);
}

TEST_F(Commands, ResetAndUndoHeldTogetherResetFirstThenUndoIt) {
    grid.set_current_demo(2);
    const std::string before = board_to_text(grid);
    win->inject_key(KeyboardKey::R, true);
    win->inject_key(KeyboardKey::BACKSPACE, true);

    // Only one key is answered per pass, in table order, so R goes first and BACKSPACE waits for
    // the next pass. The other order would undo before there was a reset to take back.
    EXPECT_EQ(key_pass(), KeyboardKey::R);
    // All 25 cells are empty, so the reset removes the start and the end as well as the walls.
    EXPECT_EQ(grid.count_state(CellState::Empty), 25);
    EXPECT_EQ(grid.get_current_demo(), -1);

    EXPECT_EQ(key_pass(), KeyboardKey::BACKSPACE);
    EXPECT_EQ(board_to_text(grid), before);
    // The demo number travels with the undo copy: the reset key set it to -1, and undo brings back
    // 2.
    EXPECT_EQ(grid.get_current_demo(), 2);

    EXPECT_EQ(key_pass(), std::nullopt);
}

TEST_F(Commands, EscapeAsksToClose) {
    EXPECT_FALSE(win->should_close());
    win->inject_key(KeyboardKey::ESCAPE, true);
    EXPECT_EQ(key_pass(), KeyboardKey::ESCAPE);
    EXPECT_TRUE(win->should_close());
}

// Return, served by the program: a run as RUN makes it, in frames of its own.
class ReturnKey : public ProgramTest {
protected:
    // The fixture's Application is already constructed when this runs, so the values set here
    // replace whatever its construction left in the globals and on the board.
    void SetUp() override {
        ProgramTest::SetUp();
        g_path_lengths.assign(g_path_lengths.size(), -1);
        animation_step = 0;
        app.board() = board_from_text("S..../.##../...../..#E./.....");
    }
    Application app;
};

TEST_F(ReturnKey, RunsWithoutRecordingAndUndoGoesBack) {
    const std::vector<int> lengths_before = g_path_lengths;
    press_key(app, KeyboardKey::ENTER);
    // The shortest way from (0,0) to (3,3) goes two down, three right and one down. That is six
    // moves with five cells in between.
    EXPECT_EQ(app.board().count_state(CellState::Path), 5);  // six moves; the end keeps its state
    EXPECT_EQ(g_path_lengths, lengths_before);
    EXPECT_EQ(board_to_text(app.undo_copy()), "S..../.##../...../..#E./.....");

    press_key(app, KeyboardKey::BACKSPACE);
    EXPECT_EQ(board_to_text(app.board()), "S..../.##../...../..#E./.....");
}

TEST_F(ReturnKey, AnimatesTheRunInFramesOfItsOwn) {
    int frames = 0;
    // Counts only frames shown while a run is in progress, so idle frames before or after it
    // cannot satisfy the check below.
    FrameProbe probe([&] { frames += app.run_control().running() ? 1 : 0; });
    app.window().add(probe);
    press_key(app, KeyboardKey::ENTER);
    // One frame per visited cell and per path cell.
    EXPECT_GT(frames, 5);
    EXPECT_EQ(app.board().count_state(CellState::Path), 5);
}

// ---- Actions and the undo copy ----

TEST_F(Commands, EachActionTakesItsUndoCopyAtItsOwnMoment) {
    // Every case starts from a 5-row board and a 7-row backup, so the row count alone tells which
    // of the two a grid came from.
    struct Case {
        Action action;
        int rows_after;
        bool backup_is_board_before;  // else: the backup is untouched (or, for Generate, the result)
    };
    // GridPlus goes from 5 to 10 rows, while GridMinus is already at the smallest size and stays
    // at 5, yet still takes its copy.
    const Case cases[] = {
        {Action::Reset, 5, true},      {Action::GridPlus, 10, true},
        {Action::GridMinus, 5, true},  {Action::Save, 5, false},
        {Action::Undo, 7, false},      {Action::Generate, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        grid = board_from_text("S..../.##../...../..#E./.....");
        grid.set_current_demo(1);
        backup = Grid(7, 7);
        const std::string before = board_to_text(grid);

        act(c.action);

        EXPECT_EQ(grid.get_rows(), c.rows_after);
        // Undo takes over the demo number of the fresh 7 by 7 backup, -1. The direct Reset keeps
        // 1, unlike the R key, which clears it.
        EXPECT_EQ(grid.get_current_demo(), c.action == Action::Undo ? -1 : 1);
        if (c.backup_is_board_before) {
            EXPECT_EQ(board_to_text(backup), before);
        } else if (c.action == Action::Generate) {
            EXPECT_EQ(board_to_text(backup), board_to_text(grid));
        } else {
            // For Undo this also shows that the copy is not swapped with the board; a swap would
            // leave 5 rows here.
            EXPECT_EQ(backup.get_rows(), 7);
        }
    }
}

TEST_F(Commands, UndoRestoresTheLastCopyNotTheLastSave) {
    act(Action::Reset);                 // copy: the board before the reset
    grid.set_cell(2, 2, CellState::Wall);  // a mouse edit takes no copy
    act(Action::Save);                  // nor does saving
    act(Action::Undo);
    EXPECT_EQ(board_to_text(grid), "S..../.##../...../..#E./.....");
    act(Action::Undo);  // a second undo changes nothing
    EXPECT_EQ(board_to_text(grid), "S..../.##../...../..#E./.....");
}

TEST_F(Commands, UndoAfterGenerateKeepsTheMaze) {
    grid = Grid(21, 21);
    grid.set_cell(0, 0, CellState::Start);
    grid.set_cell(20, 20, CellState::End);
    act(Action::Generate);
    const std::string maze = board_to_text(grid);
    // A mark made after generating. Undo removes it but keeps the maze, because Generate stores
    // its result as the copy, not the board it started from.
    grid.set_cell(1, 0, CellState::Path);
    act(Action::Undo);
    EXPECT_EQ(board_to_text(grid), maze);
}

TEST_F(Commands, FailedActionsShowTheirMessageAndKeepTheUndoCopy) {
    // Must exist before the first failing action, so that both messages are collected.
    DialogRecorder dialogs;
    grid.set_cell(3, 3, CellState::Empty);  // no end: the generator refuses
    const std::string before = board_to_text(grid);
    backup = Grid(7, 7);

    act(Action::Generate);
    EXPECT_EQ(board_to_text(grid), before);
    EXPECT_EQ(backup.get_rows(), 7);

    act(Action::Load);  // no save file here
    // Load copies the board before it tries the file, so even a failed load replaces the 7-row
    // backup. The undo that follows finds an identical board and changes nothing.
    EXPECT_EQ(backup.get_rows(), 5);
    act(Action::Undo);
    EXPECT_EQ(board_to_text(grid), before);

    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"Må velge start punkt og endepunkt",
                                        "Kan ikke åpne filen: grid_save.txt"}));
}

TEST_F(Commands, SaveThenLoadGoesThroughTheOneSaveFile) {
    act(Action::Save);
    ASSERT_TRUE(fs::exists(scratch.path() / "grid_save.txt"));
    // Changes the size to 10 rows, so the load has to restore dimensions as well as cells. The
    // backup checked at the end is this enlarged board.
    act(Action::GridPlus);
    act(Action::Load);
    EXPECT_EQ(board_to_text(grid), "S..../.##../...../..#E./.....");
    EXPECT_EQ(backup.get_rows(), 10);
}

TEST_F(Commands, ResizeKeysClampAndClearAndUndoRestores) {
    grid = Grid(70, 70);
    grid.set_cell(69, 69, CellState::Wall);
    win->inject_key(KeyboardKey::NUMPAD_PLUS, true);
    key_pass();
    EXPECT_EQ(grid.get_rows(), 70);
    // The size is already at its upper limit of 70, but the resize still clears the board and
    // takes an undo copy.
    EXPECT_EQ(grid.count_state(CellState::Wall), 0);
    win->inject_key(KeyboardKey::NUMPAD_PLUS, false);
    win->inject_key(KeyboardKey::BACKSPACE, true);
    key_pass();
    EXPECT_EQ(grid.get_cell(69, 69), CellState::Wall);

    // BACKSPACE is still held, but it was already reported, so this pass answers the new key and
    // shrinks the board by 5.
    win->inject_key(KeyboardKey::NUMPAD_MINUS, true);
    key_pass();
    EXPECT_EQ(grid.get_rows(), 65);
}

}  // namespace
