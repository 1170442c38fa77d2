#pragma once

// Colours a view lays over the board's cells in place of their own (the frontier view's),
// as the board's drawing takes them.

#include <cstdint>
#include <functional>
#include <vector>

#include "WindowKit.h"

struct CellFills {
    // A cell's colour, or a transparent one where the cell keeps its own.
    std::function<kit::Color(int index)> fill;
    // A byte a cell that changes whenever the cell's colour here may, besides its state;
    // 0 where the cell keeps its own. A board drawn as an image colours anew only the
    // cells whose byte or state changed since the frame before (a view turned on or off
    // counts as bytes of 0 before or after): on the largest maps the view then costs what
    // changed, not a look at millions of cells.
    const std::vector<std::uint8_t>* changes = nullptr;
};
