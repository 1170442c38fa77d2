#pragma once

// Runs shown in the window: how a search's steps become frames, and what a user can do
// to a run in progress (pause, step, stop, several steps per frame).

#include <chrono>
#include <functional>
#include <optional>

#include "Grid.h"
#include "Pathfinder.h"
#include "ui/Keys.h"
#include "WindowKit.h"

// One frame per step: the board and the side panel, shown, then the slider's pause; no
// frame at all while `instant` is set. How find_path shows a run in a window that has no
// run control (as in tests that open a window of their own).
class WindowAnimation : public StepObserver {
public:
    explicit WindowAnimation(kit::AnimationWindow& window) : win(window) {}
    bool step(const Grid& grid, const PathfinderBase& search) override;

private:
    kit::AnimationWindow& win;
};

// The program's hold on the runs in its window. A run goes as WindowAnimation shows it
// (one frame per step, or one per the chosen number of steps) until the user pauses it;
// while paused, frames go on being drawn and the widgets work, but the board does not
// change until the user resumes, takes one step, or stops it. A stop ends the run at
// once; so does a close request, made while the run goes on. "Instant" ticked during a
// run finishes it at once, paused or not. While the board is hidden (the help or the
// comparison page over it) a run waits as if paused, since nobody could watch it, and goes
// on once the board shows again; the controls work meanwhile.
//
// While it lives it is installed for its window: find_path there reports to it.
class RunControl : public StepObserver {
public:
    // Draws all of a frame but the widgets, for the board as a run left it.
    using FrameDrawer = std::function<void(const Grid& grid, const PathfinderBase& search)>;

    // Offered each run key pressed before the run answers to it, with the search shown;
    // true when it took the key, which the run then leaves alone.
    using KeyTaker = std::function<bool(kit::KeyboardKey key, const PathfinderBase& search)>;

    // key_handler: the main loop's, so that a key the run answered to is not seen once
    // more as a new press when the main loop polls it next.
    RunControl(kit::AnimationWindow& window, KeyHandler& key_handler, FrameDrawer drawer,
               KeyTaker key_taker = {});
    ~RunControl() override;
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    bool shows_in(const kit::AnimationWindow& window) const { return &window == &win; }
    bool running() const { return in_run; }
    bool paused() const { return in_run && holding; }

    // The commands, for the panel and the keys; between runs the first three do nothing.
    void toggle_pause();
    // While paused: one more step, then paused again. During a run that goes on: pause.
    void step_once();
    void stop();
    // One frame per this many steps; between runs too.
    void set_steps_per_frame(int steps);
    // The next run waits before its first step, as if paused (STEP between runs).
    void hold_next_run(bool hold) { hold_at_start = hold; }
    // Whether the board is out of sight; between runs too, for the next run.
    void set_board_hidden(bool hidden) { board_hidden = hidden; }

    // The report of the run that ended last, handed over once. Its own_time is the
    // search's from its start to its end, less the frames it was shown in, the pauses
    // between them and the time it was held.
    std::optional<RunReport> take_report();
    // The report of the run that ended last, if not yet taken.
    const std::optional<RunReport>& last_report() const { return report; }

    bool started(const Grid& grid, const PathfinderBase& search) override;
    bool step(const Grid& grid, const PathfinderBase& search) override;
    void ended(const Grid& grid, const PathfinderBase& search, RunOutcome outcome) override;

private:
    using Clock = std::chrono::steady_clock;

    // Draws and shows one frame, then answers the run keys pressed in it.
    void show_frame(const Grid& grid, const PathfinderBase& search);
    // Shows frames while paused or the board is hidden, until the user resumes (and the
    // board shows), grants a step or ends the run.
    void hold(const Grid& grid, const PathfinderBase& search);
    bool held() const { return holding || board_hidden; }
    // True once the run must end: stopped, or the window asked to close.
    bool ending() const;

    kit::AnimationWindow& win;
    KeyHandler& kh;
    FrameDrawer draw_frame;
    KeyTaker take_key;
    int frame_steps = 1;
    bool hold_at_start = false;
    bool board_hidden = false;

    // The run in progress.
    bool in_run = false;
    bool holding = false;
    bool step_granted = false;
    bool stop_requested = false;
    bool close_asked_before = false;  // only a test drives a window that already closed
    int steps_since_frame = 0;
    Clock::time_point run_began;
    Clock::duration shown_for{};

    std::optional<RunReport> report;
};

// Runs p in win, held before its first step where the program's run control is
// installed: the Right arrow (and STEP) between runs.
bool find_path_held(PathfinderBase& p, Grid& grid, kit::AnimationWindow& win);
