#pragma once

// Editing the board with the mouse.

#include <optional>

#include "Grid.h"
#include "WindowKit.h"

// Edits the board from the mouse: right press places or removes start and end; a left
// drag paints or erases walls, or with a cost brush paints or takes off that cost on open
// cells, the mode chosen at the press.
struct MouseHandler {
    kit::Point pos;
    bool painting = false;
    bool erasing = false;
    bool prev_btn = false;
    std::optional<CellPos> CELL;

    void determine_func(Grid& grid, kit::AnimationWindow& win);
    // In place of determine_func while something covers the board: edits nothing, ends a
    // drag, and keeps up with the buttons, so that a button pressed meanwhile is no press
    // on the board once it shows again.
    void stand_aside(kit::AnimationWindow& win);
};
