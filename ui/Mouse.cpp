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
            if (search_choices.brush == BRUSH_WALL) {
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

    if (l_btn) {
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
    }

    prev_btn = l_btn || r_btn;
}

void MouseHandler::stand_aside(kit::AnimationWindow& win) {
    pos = win.get_mouse_coordinates();
    CELL.reset();
    painting = false;
    erasing = false;
    prev_btn = win.is_left_mouse_button_down() || win.is_right_mouse_button_down();
}
