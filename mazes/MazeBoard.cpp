/*
 * Looks up a board's two ends without changing it, and refills the other cells.
 */
#include "mazes/MazeBoard.h"

#include <stdexcept>

#include "GridException.h"

BoardEnds placed_ends(const Grid& grid) {
    const auto start = grid.find_start();
    const auto end = grid.find_end();
    // Past this check both lookups hold a value, so dereferencing them is defined.
    if (!start || !end) throw std::runtime_error(MSG_NEED_START_AND_END);
    return {*start, *end};
}

void lay_afresh(Grid& grid, CellState fill) {
    grid.clear_costs();
    const int cells = grid.get_rows() * grid.get_cols();
    for (int i = 0; i < cells; ++i) {
        if (!is_start_or_end(grid.get_cell_at(i))) grid.set_cell_at(i, fill);
    }
}
