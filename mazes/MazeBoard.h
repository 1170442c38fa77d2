#pragma once

// What every generator does to the board before its own work: finds the start and the
// end the user placed, and lays the rest of the board out afresh.

#include "Grid.h"

struct BoardEnds {
    CellPos start;
    CellPos end;
};

// The placed start and end; throws std::runtime_error (the message of a missing start or
// end) when either is missing.
BoardEnds placed_ends(const Grid& grid);

// Every cell but a start or an end becomes `fill`, and every cell costs UNIT_COST: what
// the board held before (walls, a search's marks, painted costs) has no say in what the
// seed makes.
void lay_afresh(Grid& grid, CellState fill);
