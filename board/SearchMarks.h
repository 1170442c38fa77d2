#pragma once

// The marks a search leaves on the board, Visited and Path cells, apart from what the
// user drew: walls, costs, the start and the end.

#include "Grid.h"

// A Visited or a Path cell is an Empty one that a run went over.
inline bool is_search_mark(CellState s) { return s == CellState::Visited || s == CellState::Path; }

// The cell's state with the search marks taken away.
inline CellState without_marks(CellState s) { return is_search_mark(s) ? CellState::Empty : s; }

inline bool has_search_marks(const Grid& board) {
    const int cells = board.get_rows() * board.get_cols();
    for (int cell = 0; cell < cells; ++cell) {
        if (is_search_mark(board.get_cell_at(cell))) return true;
    }
    return false;
}

// Turns every Visited and Path cell back to Empty. A cell's cost is kept apart from its
// state, so costs stay with their cells.
inline void clear_search_marks(Grid& board) {
    const int cells = board.get_rows() * board.get_cols();
    for (int cell = 0; cell < cells; ++cell) {
        if (board.get_cell_at(cell) == CellState::Path) board.set_cell_at(cell, CellState::Empty);
    }
    board.clear_visited();
}
