#include "ui/LiveEndDrag.h"

#include <utility>

#include "search/Recording.h"

LiveEndDrag::LiveEndDrag(Grid& undo_copy, RunControl& runs, Comparison& table,
                         const std::vector<std::unique_ptr<PathfinderBase>>& finders)
    : backup(undo_copy), control(runs), comparison(table), algos(finders) {}

bool LiveEndDrag::still_followed() const {
    return finder != nullptr && control.has_run() && control.recorded_run() == followed;
}

void LiveEndDrag::before_first_move(const Grid& board) {
    backup = board;
    finder = nullptr;
    followed = nullptr;
    ran = false;
    if (!control.has_run() || control.running()) return;
    for (const std::unique_ptr<PathfinderBase>& algo : algos) {
        if (algo->name() == control.run_algorithm()) finder = algo.get();
    }
    followed = control.recorded_run();
    base = followed->board_before();
}

void LiveEndDrag::moved(Grid& board, CellState endpoint, CellPos from, CellPos to) {
    if (!still_followed()) {
        // The run was forgotten or replaced meanwhile (a key's command): the endpoint
        // moves alone from here on.
        finder = nullptr;
        return;
    }
    if (!ran) home = from;
    // The moves before this one are of no account: the run begins on the board the first
    // followed run began on, its walls, costs and other marks all as they were.
    board = base;
    board.set_cell(home.first, home.second, CellState::Empty);
    board.set_cell(to.first, to.second, endpoint);
    Recording rerun = Recording::of(*finder, board);
    control.keep_run(std::move(rerun), board, *finder);
    followed = control.recorded_run();
    ran = true;
}

void LiveEndDrag::released() {
    if (ran && still_followed()) comparison.record(followed->report(), followed->board_before());
    finder = nullptr;
    followed = nullptr;
    ran = false;
}
