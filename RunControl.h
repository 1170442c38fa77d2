#pragma once

// Runs shown in the window: how a search's steps become frames, and what a user can do
// to a run in progress (pause, step, stop, several steps per frame).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Grid.h"
#include "Pathfinder.h"
#include "search/Recording.h"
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
// Every run it follows is recorded as it goes, so that the user can look back over it:
// while a run is paused, and after a run ended (but for one stopped, whose board is put
// back), the frames may show an earlier step instead of the board as it stands. Stepping
// back, and forward again up to the step the run stands at, only changes the step shown;
// the run itself goes on from where it stood once the recorded steps are shown again.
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
    int steps_per_frame() const { return frame_steps; }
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
    void note(const SearchEvent& event) override;

    // ---- Looking back over a run ----
    // The run recorded: the one in progress, or the latest that ended unstopped while the
    // board stays as it left it. Nothing before the first run.
    bool has_run() const { return recording != nullptr; }
    // Whether a step of it may be chosen: paused, or ended.
    bool can_review() const { return has_run() && (!in_run || holding); }
    // Whether the frames show a recorded step before the one the run stands at.
    bool reviewing() const { return has_run() && review_step && *review_step < recording->steps(); }
    // The recorded run at the step the frames show (taken there first); null without a run.
    const RunCursor* shown_run();
    // The steps recorded so far.
    std::size_t recorded_steps() const { return has_run() ? recording->steps() : 0; }
    // The algorithm and the choices the recorded run followed.
    const std::string& run_algorithm() const { return algorithm; }
    const SearchOptions& run_options() const { return options; }
    // One step back, where a step may be chosen; nothing at step 0.
    void step_back();
    // One step forward while looking back; false when not looking back (nothing done).
    bool step_forward();
    // Shows step `step` (up to the steps recorded), where a step may be chosen.
    void show_step(std::size_t step);
    // The board the frames show, given the board as it stands.
    const Grid& board_shown(const Grid& live);
    // Forgets an ended run once `board` is no longer as the run left it. Called each frame
    // with the same board: its cells are compared only after its revision changed.
    void forget_run_unless_on(const Grid& board);
    // Keeps `run`, recorded without this control (an instant run of `search` that left
    // `board`), as the run to look back over, in place of the one kept: as if it had just
    // ended here. Not during a run.
    void keep_run(Recording run, const Grid& board, const PathfinderBase& search);
    // The recorded run (see has_run), or null.
    const Recording* recorded_run() const { return recording.get(); }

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

    // The recorded run and the step chosen to be shown; none chosen: the latest.
    std::unique_ptr<Recording> recording;
    std::unique_ptr<RunCursor> cursor;
    std::optional<std::size_t> review_step;
    std::unique_ptr<Grid> left_board;  // as the ended run left it
    // The board last found as the run left it, at that revision.
    const Grid* checked_board = nullptr;
    std::uint64_t checked_revision = 0;
    std::string algorithm;
    SearchOptions options;
};

// Runs p in win, held before its first step where the program's run control is
// installed: the Right arrow (and STEP) between runs.
bool find_path_held(PathfinderBase& p, Grid& grid, kit::AnimationWindow& win);
