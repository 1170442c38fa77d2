#pragma once

// Editing the board with the mouse.

#include <optional>

#include "Grid.h"
#include "WindowKit.h"

// Told of a left drag that moves the start or the end (MouseHandler), to follow it with
// more than the move itself.
class EndDragListener {
public:
    virtual ~EndDragListener() = default;
    // Before the drag's first move, the board as it stands.
    virtual void before_first_move(const Grid& board) = 0;
    // After each move: `endpoint` (the start or the end) stands at `to` on `board`, moved
    // there from `from`.
    virtual void moved(Grid& board, CellState endpoint, CellPos from, CellPos to) = 0;
    // At the end of a drag that moved the endpoint at least once.
    virtual void released() = 0;
};

// Edits the board from the mouse: right press places or removes start and end; a left
// drag paints or erases walls, or with a cost brush paints or takes off that cost on open
// cells, the mode chosen at the press. A left drag begun on the start or the end moves it,
// with any brush.
struct MouseHandler {
    kit::Point pos;
    bool painting = false;
    bool erasing = false;
    bool prev_btn = false;
    std::optional<CellPos> CELL;

    // The start or the end being dragged, where it stands now, and the state of the cell
    // it covers there (given back when it moves on, so that a drag over a search's marks
    // leaves them). It goes over open ground only: over a wall, the other endpoint or off
    // the board it stays at the last cell it reached.
    std::optional<CellState> dragged_end;
    CellPos dragged_at;
    CellState covered = CellState::Empty;
    bool end_moved = false;
    // Told of the drag's moves, when set.
    EndDragListener* end_listener = nullptr;

    void determine_func(Grid& grid, kit::AnimationWindow& win);
    // In place of determine_func while something covers the board: edits nothing, ends a
    // drag, and keeps up with the buttons, so that a button pressed meanwhile is no press
    // on the board once it shows again.
    void stand_aside(kit::AnimationWindow& win);

private:
    // Moves the dragged endpoint to `cell` where it may go.
    void drag_end_to(Grid& grid, CellPos cell);
    // Ends a drag of the start or the end, telling the listener of one that moved.
    void end_drag();
};
