#include "RunControl.h"

#include <utility>

#include "ui/Settings.h"
#include "ui/SidePanel.h"

namespace {

// The run control of the program's window, while there is one.
RunControl* installed = nullptr;

}  // namespace

// ---- Runs shown in a window ----

bool PathfinderBase::find_path(Grid& grid, kit::AnimationWindow& win) {
    if (installed != nullptr && installed->shows_in(win)) return search(grid, installed);
    WindowAnimation animation(win);
    return search(grid, &animation);
}

void PathfinderBase::wait(Grid& grid, kit::AnimationWindow& win) {
    WindowAnimation(win).step(grid, *this);
}

bool find_path_held(PathfinderBase& p, Grid& grid, kit::AnimationWindow& win) {
    const bool controlled = installed != nullptr && installed->shows_in(win);
    if (controlled) installed->hold_next_run(true);
    const bool found = p.find_path(grid, win);
    // A run that could not start never took the hold; the next one must not inherit it.
    if (controlled) installed->hold_next_run(false);
    return found;
}

bool WindowAnimation::step(const Grid& grid, const PathfinderBase& search) {
    // Both settings are read at every step: the panel may change them during a run.
    if (instant) return true;
    grid.draw(win);
    draw_panel(win, grid, search);
    win.next_frame();
    kit::AnimationWindow::wait_for(animation_step);
    return true;
}

// ---- The run control ----

RunControl::RunControl(kit::AnimationWindow& window, KeyHandler& key_handler,
                       FrameDrawer drawer, KeyTaker key_taker)
    : win(window),
      kh(key_handler),
      draw_frame(std::move(drawer)),
      take_key(std::move(key_taker)) {
    installed = this;
}

RunControl::~RunControl() {
    if (installed == this) installed = nullptr;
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

std::optional<RunReport> RunControl::take_report() {
    std::optional<RunReport> taken = report;
    report.reset();
    return taken;
}

bool RunControl::ending() const {
    return stop_requested || (win.should_close() && !close_asked_before);
}

bool RunControl::started(const Grid& grid, const PathfinderBase& search) {
    in_run = true;
    holding = hold_at_start;
    hold_at_start = false;
    step_granted = false;
    stop_requested = false;
    close_asked_before = win.should_close();
    steps_since_frame = 0;
    report.reset();
    // The cursor comes when the run is first looked into (shown_run): on a large map its
    // table of what the run knew of each cell is megabytes nobody needs unless a view
    // shows it.
    cursor.reset();
    recording = std::make_unique<Recording>(grid);
    review_step.reset();
    left_board.reset();
    algorithm = search.name();
    options = search.search_options();

    if (held() && !instant) {
        // The board as it was: the first step comes when the user asks for it, or, held
        // only while hidden, once the board shows.
        show_frame(grid, search);
        hold(grid, search);
    }
    run_began = Clock::now();
    shown_for = {};
    return !ending();
}

bool RunControl::step(const Grid& grid, const PathfinderBase& search) {
    recording->end_step();
    // Instant shows nothing and holds nothing: it also finishes a paused run at once.
    if (instant) return !ending();
    if (!held() && ++steps_since_frame < frame_steps) return true;

    const Clock::time_point frame_began = Clock::now();
    steps_since_frame = 0;
    show_frame(grid, search);
    if (!held()) kit::AnimationWindow::wait_for(animation_step);
    hold(grid, search);
    shown_for += Clock::now() - frame_began;
    return !ending();
}

void RunControl::ended(const Grid& grid, const PathfinderBase& search, RunOutcome outcome) {
    const auto own_time = Clock::now() - run_began - shown_for;
    report = search.report();
    report->stopped_by_user = outcome == RunOutcome::Stopped && stop_requested;
    report->own_time = std::chrono::duration_cast<std::chrono::microseconds>(own_time);
    in_run = false;
    holding = false;
    review_step.reset();
    if (outcome == RunOutcome::Stopped) {
        // A stopped run's board is put back (or the program ends): nothing to look back on.
        cursor.reset();
        recording.reset();
        return;
    }
    recording->set_report(*report);
    left_board = std::make_unique<Grid>(grid);
    checked_board = nullptr;
}

void RunControl::note(const SearchEvent& event) {
    if (recording) recording->note(event);
}

const RunCursor* RunControl::shown_run() {
    if (!has_run()) return nullptr;
    if (!cursor) cursor = std::make_unique<RunCursor>(*recording);
    cursor->go_to(review_step.value_or(recording->steps()));
    return cursor.get();
}

void RunControl::step_back() {
    if (!can_review()) return;
    const std::size_t shown = review_step.value_or(recording->steps());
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
    if (step >= recording->steps()) review_step.reset();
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

void RunControl::show_frame(const Grid& grid, const PathfinderBase& search) {
    draw_frame(board_shown(grid), search);
    win.next_frame();
    const std::optional<kit::KeyboardKey> key = kh.any_key_pressed(win, run_keys);
    if (!key || (take_key && take_key(*key, search))) return;
    switch (*key) {
        case kit::KeyboardKey::SPACE: toggle_pause(); break;
        case kit::KeyboardKey::RIGHT: step_once(); break;
        case kit::KeyboardKey::LEFT: step_back(); break;
        case kit::KeyboardKey::ESCAPE: stop(); break;
        default: break;
    }
}

void RunControl::hold(const Grid& grid, const PathfinderBase& search) {
    while ((held() || reviewing()) && !ending() && !instant) {
        if (!held()) {
            // Resumed after stepping back: the recorded steps go by as the run would show
            // them, then the run itself goes on.
            const std::size_t next = *review_step + static_cast<std::size_t>(frame_steps);
            review_step = next;
            if (next >= recording->steps()) review_step.reset();
            show_frame(grid, search);
            kit::AnimationWindow::wait_for(animation_step);
            continue;
        }
        if (step_granted) {
            step_granted = false;
            return;
        }
        show_frame(grid, search);
    }
    // Instant finishes the run at once, from the step it stands at.
    review_step.reset();
}
