#pragma once

// Runs shown in the window: a run is searched to its end at once, without a window, into
// a recording, and the main loop's frames then play the recording back, as many steps a
// frame as the user chose. What a user can do to a run in progress (pause, step, step
// back, stop, several steps per frame) moves the step played; the search is long over.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Grid.h"
#include "Pathfinder.h"
#include "search/Recording.h"

// The program's hold on the runs in its window. A run plays one step a frame (or the
// chosen number of steps) until the user pauses it; while paused, frames go on being
// drawn and the widgets work, but the board does not change until the user resumes,
// takes one step, or stops it. A stop ends the run at once; so does a close request,
// made while the run goes on. "Instant" ticked during a run finishes it at once, paused
// or not. While the board is hidden (the help or the comparison page over it) a run waits
// as if paused, since nobody could watch it, and goes on once the board shows again; the
// controls work meanwhile.
//
// The user can look back over a run: while it is paused, and after it ended (but for one
// stopped, whose board is put back), the frames may show an earlier step instead of the
// board as it stands. Stepping back, and forward again up to the step the run stands at,
// only changes the step shown; the run itself goes on from where it stood once the steps
// played are shown again.
//
// Nothing here draws: the program shows a frame per call of play() that returns true.
class RunControl {
public:
    // ---- The run in progress ----
    // Begins playing `run`, which `search` recorded on the board that stands now and left
    // `left`. The board given to play() must be as the run began. With `held`, the run
    // waits before its first step, as if paused (STEP between runs). `closing`: the window
    // was asked to close before (only a test drives such a window), which then ends no run.
    void begin(Recording run, Grid left, const PathfinderBase& search, bool held, bool closing);
    // Moves the run in progress on by one frame's steps (none while it waits) and makes
    // `live`, the board as the run stands, show them. True while the run goes on: a frame
    // of it is to be shown. False once it ended, in this call or before; its report then
    // waits in take_report(). `closing`: the window was asked to close meanwhile.
    // `all_at_once` ("Instant" ticked) plays every step left, paused or not.
    bool play(Grid& live, bool closing, bool all_at_once);

    bool running() const { return in_run; }
    bool paused() const { return in_run && holding; }
    // Whether the run in progress waits: paused, or its board out of sight.
    bool waiting() const { return in_run && held(); }
    // The search whose run plays; null between runs.
    const PathfinderBase* run_search() const { return in_run ? search_shown : nullptr; }

    // The commands, for the panel and the keys; between runs the first three do nothing.
    void toggle_pause();
    // While paused: one more step, then paused again. During a run that goes on: pause.
    void step_once();
    void stop();
    // One frame per this many steps; between runs too.
    void set_steps_per_frame(int steps);
    int steps_per_frame() const { return frame_steps; }
    // Whether the board is out of sight; between runs too, for the next run.
    void set_board_hidden(bool hidden) { board_hidden = hidden; }

    // The report of the run that ended last, handed over once. Its own_time is the
    // search's alone, without the frames it was shown in.
    std::optional<RunReport> take_report();

    // ---- Looking back over a run ----
    // The run recorded: the one in progress, or the latest that ended unstopped while the
    // board stays as it left it. Nothing before the first run.
    bool has_run() const { return recording != nullptr; }
    // Whether a step of it may be chosen: paused, or ended.
    bool can_review() const { return has_run() && (!in_run || holding); }
    // Whether the frames show a step before the one the run stands at.
    bool reviewing() const { return has_run() && review_step && *review_step < recorded_steps(); }
    // The recorded run at the step the frames show (taken there first); null without a run.
    const RunCursor* shown_run();
    // The steps played so far: all of them once the run ended.
    std::size_t recorded_steps() const { return !has_run() ? 0 : in_run ? played : recording->steps(); }
    // The algorithm and the choices the recorded run followed.
    const std::string& run_algorithm() const { return algorithm; }
    const SearchOptions& run_options() const { return options; }
    // One step back, where a step may be chosen; nothing at step 0.
    void step_back();
    // One step forward while looking back; false when not looking back (nothing done).
    bool step_forward();
    // Shows step `step` (up to the steps played), where a step may be chosen.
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
    bool held() const { return holding || board_hidden; }
    // Plays the steps up to `step`; past the last one, the run's end.
    bool play_to(std::size_t step, Grid& live);
    void end_run(Grid& live, RunOutcome outcome);
    void forget_run();

    int frame_steps = 1;
    bool board_hidden = false;

    // The run in progress.
    bool in_run = false;
    bool holding = false;
    bool step_granted = false;
    bool stop_requested = false;
    bool close_asked_before = false;
    std::size_t played = 0;           // the steps the live board shows
    std::size_t events_played = 0;    // the recording's events applied to it
    const PathfinderBase* search_shown = nullptr;

    std::optional<RunReport> report;

    // The recorded run and the step chosen to be shown; none chosen: the latest.
    std::unique_ptr<Recording> recording;
    std::unique_ptr<RunCursor> cursor;
    std::optional<std::size_t> review_step;
    std::unique_ptr<Grid> left_board;  // as the run leaves it
    // The board last found as the run left it, at that revision.
    const Grid* checked_board = nullptr;
    std::uint64_t checked_revision = 0;
    std::string algorithm;
    SearchOptions options;
};
