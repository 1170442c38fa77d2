/*
 * Turns samples of the mouse's position and buttons into edits of the board. determine_func
 * compares each sample with the previous one: a new left press settles what the stroke does, later
 * samples apply it to the cell under the pointer, and a release clears it. A stroke begun on the
 * start or the end goes through drag_end_to instead, and end_drag closes it. stand_aside keeps the
 * same button memory up to date while the board is covered.
 */
#include "ui/Mouse.h"

#include "ui/Settings.h"

void MouseHandler::determine_func(Grid& grid, kit::AnimationWindow& win) {
    pos = win.get_mouse_coordinates();
    const bool l_btn = win.is_left_mouse_button_down();
    const bool r_btn = win.is_right_mouse_button_down();

    // A press counts only when neither button was down before: the two buttons share
    // one memory of the previous sample.
    if (r_btn && !prev_btn) {
        CELL = grid.cell_at_pos(pos.x, pos.y);
        if (CELL) grid.right_click(CELL->first, CELL->second);
    }

    if (l_btn && !prev_btn) {
        CELL = grid.cell_at_pos(pos.x, pos.y);
        if (CELL) {
            const CellState s = grid.get_cell(CELL->first, CELL->second);
            if (is_start_or_end(s)) {
                dragged_end = s;
                dragged_at = *CELL;
                // What lay under the endpoint before the drag is not known, so the first cell it
                // leaves becomes Empty.
                covered = CellState::Empty;
                end_moved = false;
            }
            if (search_choices.brush == BRUSH_WALL) {
                // A press on a cell in any state but these two sets neither mode, and the whole
                // stroke then edits nothing.
                painting = s == CellState::Empty;
                erasing = s == CellState::Wall;
            } else {
                // A cost brush paints open ground; pressed on a cell of its own cost, it
                // takes the cost off again.
                const bool ground = s != CellState::Wall && s != CellState::Start && s != CellState::End;
                const bool same = grid.get_cost(grid.index_of(CELL->first, CELL->second)) == search_choices.brush;
                painting = ground && !same;
                erasing = ground && same;
            }
        }
    }

    // Not an else to the press above: the sample that brings the press also edits the pressed
    // cell.
    if (l_btn && dragged_end) {
        CELL = grid.cell_at_pos(pos.x, pos.y);
        if (CELL) drag_end_to(grid, *CELL);
    } else if (l_btn) {
        CELL = grid.cell_at_pos(pos.x, pos.y);
        if (CELL) {
            const auto [r, c] = *CELL;
            const CellState s = grid.get_cell(r, c);
            const bool editable = s != CellState::Start && s != CellState::End;
            if (search_choices.brush == BRUSH_WALL) {
                if (painting && editable) grid.set_cell(r, c, CellState::Wall);
                if (erasing && editable) grid.set_cell(r, c, CellState::Empty);
            } else if (editable && s != CellState::Wall) {
                if (painting) grid.set_cost(grid.index_of(r, c), search_choices.brush);
                if (erasing) grid.set_cost(grid.index_of(r, c), UNIT_COST);
            }
        }
    } else {
        painting = false;
        erasing = false;
        end_drag();
    }

    prev_btn = l_btn || r_btn;
}

void MouseHandler::drag_end_to(Grid& grid, CellPos cell) {
    // Whatever changed the board meanwhile (a key's command) may have taken the endpoint
    // away: the drag ends there.
    if (!grid.in_bounds(dragged_at.first, dragged_at.second) ||
        grid.get_cell(dragged_at.first, dragged_at.second) != *dragged_end) {
        end_drag();
        return;
    }
    const CellState there = grid.get_cell(cell.first, cell.second);
    if (cell == dragged_at || !Grid::enterable(there) || is_start_or_end(there)) return;
    // Comes before the set_cell calls, or an undo copy taken by the listener would already hold
    // the moved endpoint.
    if (!end_moved && end_listener != nullptr) end_listener->before_first_move(grid);
    const CellPos from = dragged_at;
    // On a drag from A over B to C, A becomes Empty, then B gets back the state it had when the
    // endpoint came.
    grid.set_cell(from.first, from.second, covered);
    covered = there;
    grid.set_cell(cell.first, cell.second, *dragged_end);
    dragged_at = cell;
    end_moved = true;
    if (end_listener != nullptr) end_listener->moved(grid, *dragged_end, from, cell);
}

void MouseHandler::end_drag() {
    // Reached at every sample without the left button, so it must do nothing when no drag is on.
    if (!dragged_end) return;
    dragged_end.reset();
    if (end_moved && end_listener != nullptr) end_listener->released();
    end_moved = false;
}

void MouseHandler::stand_aside(kit::AnimationWindow& win) {
    pos = win.get_mouse_coordinates();
    CELL.reset();
    painting = false;
    erasing = false;
    end_drag();
    prev_btn = win.is_left_mouse_button_down() || win.is_right_mouse_button_down();
}
