// A run in progress under the user's hand: pause, step, stop, steps per frame, a close
// request; what the comparison table makes of the runs; and the keys, the mouse and the
// grid buttons used during a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"

namespace {

using kit::KeyboardKey;
using kit::MouseButton;

const kit::Color WHITE{255, 255, 255, 255};
// The band's rows of an earlier board: dark on the window's grey, and "earlier" in the
// time's place.
const kit::Color EARLIER{42, 42, 58, 255};

// Acts on the frames of the runs: each action comes the given number of frames after the
// one before, the first counted from the first frame of a run; every frame shown during a
// run is recorded.
class DuringRun {
public:
    struct Timed {
        int after;
        std::function<void()> act;
    };
    struct Frame {
        std::string board;
        bool paused;
        std::string pause_label;
        std::vector<kit::DrawnText> texts_before;  // of the frame shown before this one
        bool help_open;
        bool comparison_open;
    };

    explicit DuringRun(Application& app) : app_(app), probe_([this] { on_frame(); }) {
        app_.window().add(probe_);
    }
    // A new script, for the runs from now on; the frames recorded so far are forgotten.
    void start(std::vector<Timed> script) {
        script_ = std::move(script);
        frames_.clear();
        next_ = 0;
        since_last_ = 0;
        at_last_action_ = 0;
    }
    const std::vector<Frame>& frames() const { return frames_; }
    // How many frames of runs had been shown when the last action was taken.
    std::size_t frames_at_last_action() const { return at_last_action_; }

private:
    void on_frame() {
        if (!app_.run_control().running()) return;
        frames_.push_back({board_to_text(app_.board()), app_.run_control().paused(),
                           app_.panel().pause_btn.label(), app_.window().last_frame_texts(),
                           app_.help().is_open(), app_.comparison_page().is_open()});
        ++since_last_;
        while (next_ < script_.size() && since_last_ >= script_[next_].after) {
            script_[next_++].act();
            since_last_ = 0;
            at_last_action_ = frames_.size();
        }
    }

    Application& app_;
    FrameProbe probe_;
    std::vector<Timed> script_;
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
    int since_last_ = 0;
    std::size_t at_last_action_ = 0;
};

// Script pieces: a press on a widget, the release, a key going down or up.
std::function<void()> press(kit::AnimationWindow& win, const kit::Widget& w) {
    return [&win, &w] {
        win.inject_mouse_motion(w.center());
        win.inject_mouse_button(MouseButton::left, true);
    };
}
std::function<void()> release(kit::AnimationWindow& win) {
    return [&win] { win.inject_mouse_button(MouseButton::left, false); };
}
std::function<void()> key(kit::AnimationWindow& win, KeyboardKey k, bool down) {
    return [&win, k, down] { win.inject_key(k, down); };
}
std::function<void()> nothing() {
    return [] {};
}

using Script = std::vector<DuringRun::Timed>;

Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A click: the press `after` frames on, the release in the next frame.
Script click_in_run(kit::AnimationWindow& win, const kit::Widget& w, int after) {
    return {{after, press(win, w)}, {1, release(win)}};
}

Script tap_in_run(kit::AnimationWindow& win, KeyboardKey k, int after) {
    return {{after, key(win, k, true)}, {1, key(win, k, false)}};
}

class RunControlTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        animation_step = 0;
    }

    // An open board of the given side, start in the top-left corner, end in the
    // bottom-right one.
    void open_board(int side) {
        Grid grid(side, side);
        grid.set_cell(0, 0, CellState::Start);
        grid.set_cell(side - 1, side - 1, CellState::End);
        app.board() = grid;
    }

    kit::AnimationWindow& win() { return app.window(); }
    const ControlPanel& panel() { return app.panel(); }

    // The row of the comparison table as shown for `algorithm`.
    std::array<std::string, 5> row_of(const std::string& algorithm) {
        const Comparison::Row* row = app.comparison().row_of(algorithm);
        EXPECT_NE(row, nullptr) << "no row for " << algorithm;
        return row ? Comparison::columns(*row) : std::array<std::string, 5>{};
    }

    // The texts of the last frame shown on the table line of algorithm i.
    std::vector<kit::DrawnText> table_line(std::size_t i) {
        std::vector<kit::DrawnText> line;
        const int y = RUN_TABLE_Y + static_cast<int>(i + 1) * RUN_TABLE_LINE_HEIGHT;
        for (const kit::DrawnText& t : win().last_frame_texts()) {
            if (t.position.y == y && t.position.x >= RUN_TABLE_COLUMN_X[0]) line.push_back(t);
        }
        return line;
    }

    Application app;
    DuringRun run{app};
};

int visited_in(const std::string& board) {
    return static_cast<int>(std::count(board.begin(), board.end(), 'v'));
}

// The distinct boards shown while paused, in order.
std::vector<std::string> boards_while_paused(const std::vector<DuringRun::Frame>& frames) {
    std::vector<std::string> boards;
    for (const auto& f : frames) {
        if (f.paused && (boards.empty() || boards.back() != f.board)) boards.push_back(f.board);
    }
    return boards;
}

// ---- Pause, step, stop ----

// The run controls used through the panel or through the keys: each gives the script of
// one use, `after` frames on.
struct Controls {
    const char* name;
    std::function<Script(Application&, int after)> pause, step, stop;
};

std::vector<Controls> controls() {
    const auto button = [](kit::Button ControlPanel::*which) {
        return [which](Application& app, int after) {
            return click_in_run(app.window(), app.panel().*which, after);
        };
    };
    const auto tap = [](KeyboardKey k) {
        return [k](Application& app, int after) { return tap_in_run(app.window(), k, after); };
    };
    return {
        {"buttons", button(&ControlPanel::pause_btn), button(&ControlPanel::step_btn),
         button(&ControlPanel::stop_btn)},
        {"keys", tap(KeyboardKey::SPACE), tap(KeyboardKey::RIGHT), tap(KeyboardKey::ESCAPE)},
    };
}

TEST_F(RunControlTest, APausedRunHoldsTheBoardAndEachStepColoursOneCell) {
    for (const Controls& c : controls()) {
        SCOPED_TRACE(c.name);
        open_board(10);
        g_path_lengths = {-1, -1, -1, -1};
        // 1 ms a frame until the pause, when the slider is moved (to the middle, then to
        // 0): the window stays live.
        animation_step = 0.001;
        const kit::Slider& slider = panel().anim_time;
        const auto press_slider = [&](int x) {
            return [&, x] {
                win().inject_mouse_motion({x, slider.center().y});
                win().inject_mouse_button(MouseButton::left, true);
            };
        };
        Script script = c.pause(app, 5) +
                        Script{{20, press_slider(slider.center().x)},
                               {1, release(win())},
                               {2, press_slider(slider.position().x + 1)},
                               {1, release(win())},
                               {40, nothing()}};
        for (int i = 0; i < 10; ++i) script = script + c.step(app, 4);
        run.start(script + c.pause(app, 10));  // the second pause resumes
        press_run(app);

        const std::vector<std::string> held = boards_while_paused(run.frames());
        ASSERT_EQ(held.size(), 11u) << "the board changed while paused other than by a step";
        for (std::size_t i = 1; i < held.size(); ++i) {
            EXPECT_EQ(newly_marked(held[i - 1], {held[i]}, 'v').size(), 1u) << "step " << i;
            EXPECT_EQ(visited_in(held[i]), visited_in(held[i - 1]) + 1) << "step " << i;
        }
        const auto first_held = std::find_if(run.frames().begin(), run.frames().end(),
                                             [](const auto& f) { return f.paused; });
        const auto first_step = std::find_if(first_held, run.frames().end(),
                                             [&](const auto& f) { return f.board != held[0]; });
        EXPECT_GE(first_step - first_held, 60) << "frames shown while paused";
        EXPECT_EQ(first_held->pause_label, "RESUME");
        EXPECT_EQ(animation_step, 0.0) << "the slider did not work while paused";

        // Resumed, the run went to its end and was recorded as any other.
        EXPECT_EQ(g_path_lengths[0], 18);
        EXPECT_EQ(app.board().count_state(CellState::Path), 17);
        EXPECT_EQ(panel().pause_btn.label(), "PAUSE");
        EXPECT_FALSE(app.run_control().running());
    }
}

TEST_F(RunControlTest, AStopPutsTheBoardBackAndRecordsNothing) {
    for (const Controls& c : controls()) {
        for (const bool pause_first : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pause_first ? ", paused first" : ""));
            // An earlier run leaves its path and its length.
            open_board(10);
            instant = true;
            press_run(app);
            ASSERT_EQ(g_path_lengths[0], 18);
            instant = false;
            const std::string before = board_to_text(app.board());

            run.start((pause_first ? c.pause(app, 3) : Script{}) + c.stop(app, 10));
            press_run(app);

            ASSERT_GT(run.frames().size(), 10u);
            EXPECT_GT(visited_in(run.frames().back().board), 0);
            EXPECT_EQ(board_to_text(app.board()), before);
            EXPECT_EQ(board_to_text(app.undo_copy()), before);
            EXPECT_EQ(g_path_lengths[0], 18);
            EXPECT_EQ(row_of("BFS")[1], "stopped");
            EXPECT_FALSE(app.window().should_close());
        }
    }
}

TEST_F(RunControlTest, EscStopsARunWithoutQuittingAndQuitsBetweenRuns) {
    open_board(10);
    const std::string before = board_to_text(app.board());
    // Esc goes down during the run and stays down after it.
    run.start({{10, key(win(), KeyboardKey::ESCAPE, true)}});
    press_run(app);
    EXPECT_EQ(board_to_text(app.board()), before);
    for (int i = 0; i < 3; ++i) app.pass();
    EXPECT_FALSE(app.window().should_close()) << "the Esc that stopped the run also quit";
    win().inject_key(KeyboardKey::ESCAPE, false);
    app.pass();
    EXPECT_FALSE(app.window().should_close());

    win().inject_key(KeyboardKey::ESCAPE, true);
    app.pass();
    EXPECT_TRUE(app.window().should_close());
}

// ---- The help and the comparison page during a run ----

// The distinct boards shown while a page covered the board.
std::vector<std::string> boards_under_page(const std::vector<DuringRun::Frame>& frames) {
    std::vector<std::string> boards;
    for (const auto& f : frames) {
        const bool covered = f.help_open || f.comparison_open;
        if (covered && (boards.empty() || boards.back() != f.board)) boards.push_back(f.board);
    }
    return boards;
}

TEST_F(RunControlTest, ARunWaitsWhileAPageIsOpenAndGoesOnWhenItCloses) {
    const struct {
        const char* name;
        KeyboardKey opening;
        KeyboardKey closing;
        bool opened_before_run;
    } cases[] = {
        {"F1 during the run, F1", KeyboardKey::F1, KeyboardKey::F1, false},
        {"F1 during the run, Esc", KeyboardKey::F1, KeyboardKey::ESCAPE, false},
        {"F1 before RUN, Esc", KeyboardKey::F1, KeyboardKey::ESCAPE, true},
        {"C during the run, C", KeyboardKey::C, KeyboardKey::C, false},
        {"C during the run, Esc", KeyboardKey::C, KeyboardKey::ESCAPE, false},
        {"C before RUN, Esc", KeyboardKey::C, KeyboardKey::ESCAPE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_board(10);
        const std::string before = board_to_text(app.board());
        g_path_lengths = {-1, -1, -1, -1};
        Script script = c.opened_before_run ? Script{} : tap_in_run(win(), c.opening, 5);
        run.start(script + Script{{40, nothing()}} + tap_in_run(win(), c.closing, 1));
        if (c.opened_before_run) {
            win().inject_key(c.opening, true);
            app.pass();
            win().inject_key(c.opening, false);
            app.pass();
        }
        press_run(app);

        const std::vector<std::string> held = boards_under_page(run.frames());
        ASSERT_EQ(held.size(), 1u) << "the board changed under the page";
        if (c.opened_before_run) {
            EXPECT_EQ(held[0], before) << "a run began under the page";
        }
        const bool comparison = c.opening == KeyboardKey::C;
        const auto under_page = std::count_if(run.frames().begin(), run.frames().end(), [&](const auto& f) {
            return comparison ? f.comparison_open && !f.help_open : f.help_open && !f.comparison_open;
        });
        EXPECT_GE(under_page, 40);
        for (const auto& f : run.frames()) {
            EXPECT_FALSE(f.paused) << "the page is not the user's pause";
        }
        // Closed, the run went on to its end and was recorded.
        EXPECT_FALSE(app.help().is_open());
        EXPECT_FALSE(app.comparison_page().is_open());
        EXPECT_EQ(g_path_lengths[0], 18);
        EXPECT_EQ(app.board().count_state(CellState::Path), 17);
        EXPECT_FALSE(app.window().should_close());
    }
}

TEST_F(RunControlTest, TheRunControlsBesideTheHelpKeepWorking) {
    open_board(10);
    const std::string before = board_to_text(app.board());
    run.start(tap_in_run(win(), KeyboardKey::F1, 5) + click_in_run(win(), panel().stop_btn, 10));
    press_run(app);

    ASSERT_TRUE(app.help().is_open());
    EXPECT_FALSE(app.run_control().running());
    EXPECT_EQ(board_to_text(app.board()), before) << "STOP put the board back";
    EXPECT_EQ(row_of("BFS")[1], "stopped");
    // The keys stay the help's: Space (pause) did nothing to the next run.
    run.start(tap_in_run(win(), KeyboardKey::SPACE, 3) + tap_in_run(win(), KeyboardKey::F1, 10));
    press_run(app);
    for (const auto& f : run.frames()) EXPECT_FALSE(f.paused);
    EXPECT_EQ(app.board().count_state(CellState::Path), 17);
}

TEST_F(RunControlTest, StepBetweenRunsStartsARunHeldBeforeItsFirstStep) {
    for (const bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Right arrow" : "STEP");
        open_board(10);
        const std::string before = board_to_text(app.board());
        g_path_lengths = {-1, -1, -1, -1};
        Script script = {{1, by_key ? key(win(), KeyboardKey::RIGHT, false) : nothing()},
                         {30, nothing()}};
        for (int i = 0; i < 3; ++i) script = script + click_in_run(win(), panel().step_btn, 4);
        // "Instant" ticked while paused finishes the run at once.
        run.start(script + click_in_run(win(), panel().instant_anim, 4));
        if (by_key) {
            // The pass that takes the key in; the run begins in the next one.
            win().inject_key(KeyboardKey::RIGHT, true);
            app.pass();
            app.pass();
            play_run_out(app);
        } else {
            click(app, panel().step_btn);
        }

        ASSERT_GE(run.frames().size(), 30u);
        EXPECT_EQ(run.frames().front().board, before);
        EXPECT_TRUE(run.frames().front().paused);
        const std::vector<std::string> held = boards_while_paused(run.frames());
        ASSERT_EQ(held.size(), 4u);
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(visited_in(held[i]), static_cast<int>(i));
        }
        EXPECT_EQ(run.frames().size(), run.frames_at_last_action() + 1)
            << "frames shown after Instant was ticked";

        EXPECT_EQ(app.board().count_state(CellState::Path), 17);
        EXPECT_EQ(g_path_lengths[0], -1) << "only RUN records a path length";
        EXPECT_EQ(row_of("BFS")[1], "18");
        click(app, panel().instant_anim);
        ASSERT_FALSE(instant);
    }
}

TEST_F(RunControlTest, EachFrameShowsTheChosenNumberOfSteps) {
    const std::size_t per_frame[] = {1, 4, 16, 64};
    for (std::size_t option = 0; option < std::size(per_frame); ++option) {
        const std::size_t k = per_frame[option];
        SCOPED_TRACE(std::to_string(k) + " steps per frame");
        choose(app, panel().steps_list, option);
        open_board(10);
        run.start({});
        press_run(app);

        // Every cell coloured and every path cell but the end is a step.
        const auto explored = static_cast<std::size_t>(app.comparison().row_of("BFS")->explored);
        ASSERT_EQ(g_path_lengths[0], 18);
        EXPECT_EQ(run.frames().size(), (explored + 17) / k);
        for (std::size_t j = 1; j <= run.frames().size() && j * k <= explored; ++j) {
            EXPECT_EQ(visited_in(run.frames()[j - 1].board), static_cast<int>(j * k))
                << "frame " << j;
        }
    }
}

TEST_F(ProgramTest, ACloseRequestEndsTheRunAtItsNextStepAndThenTheProgram) {
    animation_step = 0;
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Application app;
        DuringRun run(app);
        Grid board(10, 10);
        board.set_cell(0, 0, CellState::Start);
        board.set_cell(9, 9, CellState::End);
        app.board() = board;
        kit::AnimationWindow& win = app.window();
        Script script;
        if (paused) script = {{5, key(win, KeyboardKey::SPACE, true)}};
        script.push_back({10, [&win] { win.inject_close_request(); }});
        run.start(script);
        click(app, app.panel().run_btn);

        EXPECT_TRUE(win.should_close());
        // The frame that took in the request was the run's last.
        EXPECT_EQ(run.frames().size(), run.frames_at_last_action() + 1);
        EXPECT_GT(app.board().count_state(CellState::Visited), 0) << "the run's marks stay";
        EXPECT_EQ(g_path_lengths[0], -1);
        app.run();  // returns at once: the main loop sees the request
    }
}

// ---- Grid actions, keys and the mouse during a run ----

TEST_F(RunControlTest, GridActionsClickedAgainDuringARunWaitOnce) {
    DialogRecorder dialogs;
    open_board(20);
    Script script;
    for (int i = 0; i < 15; ++i) script = script + click_in_run(win(), panel().load_btn, 2);
    run.start(script + click_in_run(win(), panel().plus_btn, 2) + Script{{3, nothing()}});
    press_run(app);

    std::vector<std::string> waiting_shown;
    for (const auto& f : run.frames()) {
        for (const kit::DrawnText& t : f.texts_before) {
            if (t.text.find("waiting") == std::string::npos) continue;
            if (waiting_shown.empty() || waiting_shown.back() != t.text) {
                waiting_shown.push_back(t.text);
            }
        }
    }
    EXPECT_EQ(waiting_shown, (std::vector<std::string>{"1 waiting", "2 waiting"}));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Kan ikke åpne filen: grid_save.txt"});
    EXPECT_EQ(app.board().get_rows(), 25);
    EXPECT_EQ(app.undo_copy().get_rows(), 20);
    EXPECT_EQ(app.waiting_actions(), 0u);
}

TEST_F(RunControlTest, AKeyReleasedDuringARunIsIgnoredOneStillHeldIsActedOn) {
    const std::string open = "S.../..../..../...E";
    const std::string with_path = "S.../*.../*.../***E";
    struct Case {
        KeyboardKey key;
        bool held;
        std::string after;  // the board after the run and one more pass
    };
    const Case cases[] = {
        {KeyboardKey::R, false, with_path},
        {KeyboardKey::R, true, "..../..../..../...."},
        {KeyboardKey::BACKSPACE, false, with_path},
        {KeyboardKey::BACKSPACE, true, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.key)) + (c.held ? " held" : " released"));
        app.board() = board_from_text(open);
        Script script = {{3, key(win(), c.key, true)}};
        if (!c.held) script.push_back({2, key(win(), c.key, false)});
        run.start(script);
        press_run(app);
        EXPECT_EQ(board_to_text(app.board()), c.after);
        win().inject_key(c.key, false);
        app.pass();
    }
}

TEST_F(RunControlTest, TheMouseHandlersFirstPassAfterARunComparesWithItsLastBeforeIt) {
    struct Case {
        const char* name;
        bool down_before;  // pressed outside the board before the run
        bool press_during;
        bool release_during;
        CellState after;
    };
    const Case cases[] = {
        {"pressed during the run and held", false, true, false, CellState::Wall},
        {"held since before the run", true, false, false, CellState::Empty},
        {"pressed and released during the run", false, true, true, CellState::Empty},
    };
    const CellPos cell{2, 7};  // left empty by the run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_board(10);
        const int size = app.board().get_cell_size();
        const kit::Point over_cell{GRID_ORIGIN + cell.second * size + size / 2,
                                   GRID_ORIGIN + cell.first * size + size / 2};
        if (c.down_before) {
            // Below the board, clear of the widgets.
            win().inject_mouse_motion({GRID_ORIGIN + 10, GRID_ORIGIN + 10 * size + 5});
            win().inject_mouse_button(MouseButton::left, true);
            app.pass();
        }
        Script script = {{3, [&] { win().inject_mouse_motion(over_cell); }}};
        if (c.press_during) {
            script.push_back({1, [&] { win().inject_mouse_button(MouseButton::left, true); }});
        }
        if (c.release_during) script.push_back({2, release(win())});
        run.start(script);
        // Return starts the run, so that the mouse has no part in it.
        win().inject_key(KeyboardKey::ENTER, true);
        app.pass();
        win().inject_key(KeyboardKey::ENTER, false);
        app.pass();
        play_run_out(app);

        ASSERT_EQ(app.board().count_state(CellState::Path), 17);
        EXPECT_EQ(app.board().get_cell(cell.first, cell.second), c.after);
        win().inject_mouse_button(MouseButton::left, false);
        app.pass();
    }
}

// ---- The comparison table ----

TEST_F(RunControlTest, TheTableShowsWhatEachRunDid) {
    // The boards of the searches' order tests, and random ones; for each algorithm the
    // cells counted are the cells the frames showed coloured.
    std::vector<std::string> boards = {"S..../...../...../...../....E",
                                       "...../...../..S../...../....E",
                                       "S..../.###./.#E#./.#.#./....."};
    std::mt19937 gen(17);
    for (int i = 0; i < 4; ++i) {
        Grid random(9, 11);
        for (int r = 0; r < 9; ++r) {
            for (int col = 0; col < 11; ++col) {
                if (gen() % 4 == 0) random.set_cell(r, col, CellState::Wall);
            }
        }
        random.set_cell(static_cast<int>(gen() % 9), 0, CellState::Start);
        random.set_cell(static_cast<int>(gen() % 9), 10, CellState::End);
        boards.push_back(board_to_text(random));
    }
    for (const std::string& board : boards) {
        const Grid grid = board_from_text(board);
        const CellPos end = *grid.find_end();
        const int shortest = distances_from(grid, *grid.find_start())[end.first][end.second];
        for (std::size_t algo = 0; algo < g_algo_names.size(); ++algo) {
            const std::string& name = g_algo_names[algo];
            SCOPED_TRACE(name + " on " + board);
            choose(app, panel().algo_list, algo);
            app.board() = grid;
            run.start({});
            press_run(app);

            std::vector<std::string> shown;
            for (const auto& f : run.frames()) shown.push_back(f.board);
            const std::size_t coloured = newly_marked(board, shown, 'v').size();
            const int moves = g_path_lengths[algo];
            std::string against_shortest = "-";
            if (moves > 0) against_shortest = "shortest";
            if (moves > shortest) {
                std::ostringstream longer;
                longer << '+' << moves - shortest;
                against_shortest = longer.str();
            }
            if (name == "BFS" || name == "A*") {
                EXPECT_EQ(moves > 0, against_shortest == "shortest");
            }
            const std::array<std::string, 5> expected = {
                name, moves > 0 ? std::to_string(moves) : "-", std::to_string(coloured),
                against_shortest, row_of(name)[4]};
            EXPECT_EQ(row_of(name), expected);

            const std::vector<kit::DrawnText> line = table_line(algo);
            ASSERT_EQ(line.size(), 5u);
            for (std::size_t i = 0; i < line.size(); ++i) {
                EXPECT_EQ(line[i].text, expected[i]);
                EXPECT_EQ(line[i].color, WHITE);
            }
        }
    }
}

TEST_F(RunControlTest, RowsOfAnEarlierBoardAreGreyedAndReturnRunsCountToo) {
    instant = true;
    open_board(10);
    press_run(app);  // BFS, with RUN
    choose(app, panel().algo_list, 2);
    win().inject_key(KeyboardKey::ENTER, true);  // A*, with Return
    app.pass();
    win().inject_key(KeyboardKey::ENTER, false);
    app.pass();
    EXPECT_EQ(g_path_lengths, (std::vector<int>{18, -1, -1, -1}));
    EXPECT_EQ(row_of("A*")[1], "18");
    EXPECT_TRUE(table_line(1).empty()) << "Greedy never ran";
    const auto expect_rows = [&](kit::Color color) {
        for (std::size_t algo : {0u, 2u}) {
            ASSERT_EQ(table_line(algo).size(), 5u);
            for (const kit::DrawnText& t : table_line(algo)) EXPECT_EQ(t.color, color) << t.text;
        }
    };
    expect_rows(WHITE);

    // A wall painted on the board: both rows belong to the board before.
    const CellPos empty = cells_in_state(app.board(), CellState::Empty).front();
    const int size = app.board().get_cell_size();
    win().inject_mouse_motion({GRID_ORIGIN + empty.second * size + size / 2,
                               GRID_ORIGIN + empty.first * size + size / 2});
    win().inject_mouse_button(MouseButton::left, true);
    app.pass();
    win().inject_mouse_button(MouseButton::left, false);
    app.pass();
    ASSERT_EQ(app.board().get_cell(empty.first, empty.second), CellState::Wall);
    expect_rows(EARLIER);
    for (std::size_t algo : {0u, 2u}) EXPECT_EQ(table_line(algo).back().text, "earlier");

    // UNDO brings back the board the rows ran on (the marks of the runs aside).
    click(app, panel().undo_btn);
    expect_rows(WHITE);
}

}  // namespace
