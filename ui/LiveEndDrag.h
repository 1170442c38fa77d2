#pragma once

// A finished run that follows its start or end as the user drags it.

#include <memory>
#include <vector>

#include "run/Comparison.h"
#include "Grid.h"
#include "Pathfinder.h"
#include "run/RunControl.h"
#include "ui/Mouse.h"

// Follows a drag of the start or the end (MouseHandler). Before the first move the undo
// copy takes the board as it stands, so that UNDO brings back the board from before the
// drag. When the drag begins while a run is kept to look back over (it ended, and the
// board is as it left it), that run's algorithm runs again at each move, at once and
// without frames, on the board the run began on with the endpoint where the pointer put
// it: the explored cells and the path follow the pointer, and the new run is the one kept
// (the timeline and the inspector show it). At the release the last of these runs goes
// into the comparison table, once for the whole drag. Without such a run the endpoint
// moves alone.
class LiveEndDrag : public EndDragListener {
public:
    LiveEndDrag(Grid& undo_copy, RunControl& runs, Comparison& table,
                const std::vector<std::unique_ptr<PathfinderBase>>& finders);

    void before_first_move(const Grid& board) override;
    void moved(Grid& board, CellState endpoint, CellPos from, CellPos to) override;
    void released() override;

private:
    // Whether the run last kept is still the one this drag made or began with.
    bool still_followed() const;

    Grid& backup;
    RunControl& control;
    Comparison& comparison;
    const std::vector<std::unique_ptr<PathfinderBase>>& algos;

    // The finder of the run followed; none: the endpoint moves alone.
    PathfinderBase* finder = nullptr;
    const Recording* followed = nullptr;
    // The board the followed run began on, and where the endpoint stood on it.
    Grid base{1, 1};
    CellPos home;
    bool ran = false;  // whether a move ran the search again
};
