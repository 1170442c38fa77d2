#include "run/RunControl.h"

#include <utility>

// ---- The run control ----

void RunControl::begin(Recording run, Grid left, const PathfinderBase& search, bool held, bool closing) {
    in_run = true;
    holding = held;
    step_granted = false;
    stop_requested = false;
    close_asked_before = closing;
    played = 0;
    events_played = 0;
    search_shown = &search;
    report.reset();
    recording = std::make_unique<Recording>(std::move(run));
    // The cursor follows the run as it plays, a frame's steps at a time: looking back,
    // or at the frontier, then costs what the steps looked at did, never a replay of the
    // whole run, which on the largest maps would hold up a frame for seconds.
    cursor = std::make_unique<RunCursor>(*recording);
    review_step.reset();
    left_board = std::make_unique<Grid>(std::move(left));
    checked_board = nullptr;
    algorithm = search.name();
    options = search.search_options();
}

bool RunControl::play(Grid& live, bool closing, bool all_at_once) {
    if (!in_run) return false;
    if (stop_requested || (closing && !close_asked_before)) {
        end_run(live, RunOutcome::Stopped);
        return false;
    }
    // Instant shows nothing and holds nothing: it also finishes a paused run at once.
    if (all_at_once) return play_to(recording->steps() + 1, live);
    if (held()) {
        if (!step_granted) return true;
        step_granted = false;
        return play_to(played + 1, live);
    }
    if (reviewing()) {
        // Resumed after stepping back: the steps played go by as the run showed them,
        // then the run itself goes on.
        const std::size_t next = *review_step + static_cast<std::size_t>(frame_steps);
        review_step = next;
        if (next >= played) review_step.reset();
        return true;
    }
    return play_to(played + static_cast<std::size_t>(frame_steps), live);
}

bool RunControl::play_to(std::size_t step, Grid& live) {
    review_step.reset();
    if (step > recording->steps()) {
        end_run(live, recording->report().outcome);
        return false;
    }
    // The board as the search stood when it reported the step: the run's end (the path's
    // last cell) comes after its last step.
    const std::size_t events = recording->events_reported_by(step);
    recording->apply(events_played, events, live);
    events_played = events;
    played = step;
    cursor->go_to_as_played(played);
    return true;
}

void RunControl::end_run(Grid& live, RunOutcome outcome) {
    report = recording->report();
    in_run = false;
    holding = false;
    review_step.reset();
    search_shown = nullptr;
    if (outcome == RunOutcome::Stopped) {
        // A run cut short is no path: what it had explored when it stopped, nothing more.
        report->outcome = RunOutcome::Stopped;
        report->stopped_by_user = stop_requested;
        report->moves = 0;
        report->cost = 0;
        report->explored = static_cast<int>(recording->cells_explored_by(events_played));
        // Its board is put back (or the program ends): nothing to look back on.
        forget_run();
        return;
    }
    recording->apply(events_played, recording->events_in_all(), live);
    live.count_marks();
    cursor->go_to(recording->steps());
}

void RunControl::toggle_pause() {
    if (in_run) holding = !holding;
}

void RunControl::step_once() {
    if (!in_run) return;
    if (holding && step_forward()) return;
    if (holding) {
        step_granted = true;
    } else {
        holding = true;
    }
}

void RunControl::stop() {
    if (in_run) stop_requested = true;
}

void RunControl::set_steps_per_frame(int steps) { frame_steps = steps > 0 ? steps : 1; }

std::optional<RunReport> RunControl::take_report() { return std::exchange(report, std::nullopt); }

const RunCursor* RunControl::shown_run() {
    if (!has_run()) return nullptr;
    if (!cursor) cursor = std::make_unique<RunCursor>(*recording);
    const std::size_t step = review_step.value_or(recorded_steps());
    // During the run, the step as it was played; after it, with the run's end.
    if (in_run) {
        cursor->go_to_as_played(step);
    } else {
        cursor->go_to(step);
    }
    return cursor.get();
}

void RunControl::step_back() {
    if (!can_review()) return;
    const std::size_t shown = review_step.value_or(recorded_steps());
    if (shown > 0) review_step = shown - 1;
}

bool RunControl::step_forward() {
    if (!reviewing()) return false;
    show_step(*review_step + 1);
    return true;
}

void RunControl::show_step(std::size_t step) {
    if (!can_review()) return;
    review_step = step;
    // Back at the step the run stands at: the frames follow it again.
    if (step >= recorded_steps()) review_step.reset();
}

const Grid& RunControl::board_shown(const Grid& live) {
    if (!reviewing()) return live;
    return shown_run()->board();
}

void RunControl::forget_run_unless_on(const Grid& board) {
    if (in_run || !left_board) return;
    if (&board == checked_board && board.get_revision() == checked_revision) return;
    const Grid& left = *left_board;
    bool same = left.get_rows() == board.get_rows() && left.get_cols() == board.get_cols();
    for (int cell = 0; same && cell < board.get_rows() * board.get_cols(); ++cell) {
        same = left.get_cell_at(cell) == board.get_cell_at(cell) && left.get_cost(cell) == board.get_cost(cell);
    }
    if (same) {
        checked_board = &board;
        checked_revision = board.get_revision();
        return;
    }
    forget_run();
}

void RunControl::forget_run() {
    cursor.reset();
    recording.reset();
    left_board.reset();
    review_step.reset();
    checked_board = nullptr;
}

void RunControl::keep_run(Recording run, const Grid& board, const PathfinderBase& search) {
    if (in_run) return;
    cursor.reset();
    recording = std::make_unique<Recording>(std::move(run));
    review_step.reset();
    left_board = std::make_unique<Grid>(board);
    checked_board = nullptr;
    algorithm = search.name();
    options = search.search_options();
}
