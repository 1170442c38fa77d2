// A whole run shown in a window in one call: the run is searched first, on a copy of the
// board, and then played back frame by frame. The drawing layer's, since it draws the board
// and the panel, though the search framework declares it.

#include <cstddef>

#include "Pathfinder.h"
#include "WindowKit.h"
#include "search/Recording.h"
#include "ui/Settings.h"
#include "ui/SidePanel.h"

namespace {

// Shows `board` and the side panel as a frame of `search`'s run, then the slider's pause.
void show_step(const Grid& board, const PathfinderBase& search, kit::AnimationWindow& win) {
    board.draw(win);
    draw_panel(win, board, search);
    win.next_frame();
    kit::AnimationWindow::wait_for(animation_step);
}

}  // namespace

bool PathfinderBase::find_path(Grid& grid, kit::AnimationWindow& win) {
    // Searched on a copy, then played back on `grid`: each step a frame, until "Instant"
    // is ticked, and the board left as the run left it.
    Grid left = grid;
    const Recording run = Recording::of(*this, left);
    std::size_t events_shown = 0;
    for (std::size_t step = 1; step <= run.steps() && !instant; ++step) {
        const std::size_t events = run.events_reported_by(step);
        run.apply(events_shown, events, grid);
        events_shown = events;
        show_step(grid, *this, win);
    }
    run.apply(events_shown, run.events_in_all(), grid);
    grid.count_marks();
    return run.began() && run.report().outcome == RunOutcome::Found;
}

void PathfinderBase::wait(Grid& grid, kit::AnimationWindow& win) {
    if (!instant) show_step(grid, *this, win);
}
