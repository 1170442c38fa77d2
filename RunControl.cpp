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

void RunControl::ended(const Grid&, const PathfinderBase& search, RunOutcome outcome) {
    const auto own_time = Clock::now() - run_began - shown_for;
    report = search.report();
    report->stopped_by_user = outcome == RunOutcome::Stopped && stop_requested;
    report->own_time = std::chrono::duration_cast<std::chrono::microseconds>(own_time);
    in_run = false;
    holding = false;
}

void RunControl::show_frame(const Grid& grid, const PathfinderBase& search) {
    draw_frame(grid, search);
    win.next_frame();
    const std::optional<kit::KeyboardKey> key = kh.any_key_pressed(win, run_keys);
    if (!key || (take_key && take_key(*key, search))) return;
    switch (*key) {
        case kit::KeyboardKey::SPACE: toggle_pause(); break;
        case kit::KeyboardKey::RIGHT: step_once(); break;
        case kit::KeyboardKey::ESCAPE: stop(); break;
        default: break;
    }
}

void RunControl::hold(const Grid& grid, const PathfinderBase& search) {
    while (held() && !ending() && !instant) {
        if (step_granted) {
            step_granted = false;
            return;
        }
        show_frame(grid, search);
    }
}
