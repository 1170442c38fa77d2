#include "ui/Zoom.h"

#include <algorithm>
#include <cstdlib>

#include "ui/Palette.h"
#include "ui/PanelText.h"

namespace {

// The board's pixels when fitted whole, at factor 1.
double fitted_cell(const Grid& board) { return board.geometry().cell / board_zoom.factor; }

// Keeps the board over the middle of its area along one axis, so that it cannot be
// pushed out of sight, while letting the pointer keep its cell as the zoom changes:
// `offset` is the pan, `extent` the board's size in pixels at the zoom, `room` the area's.
double kept_in(double offset, double extent, double room) {
    return std::clamp(offset, room / 2 - extent, room / 2);
}

void keep_in_area(const Grid& board) {
    const double cell = board.geometry().cell;
    board_zoom.pan_x = kept_in(board_zoom.pan_x, cell * board.get_cols(), GRID_AREA_WIDTH);
    board_zoom.pan_y = kept_in(board_zoom.pan_y, cell * board.get_rows(), GRID_AREA_HEIGHT);
}

bool on_board_area(kit::Point p) {
    return p.x >= GRID_ORIGIN && p.y >= GRID_ORIGIN && p.x < GRID_ORIGIN + GRID_AREA_WIDTH &&
           p.y < GRID_ORIGIN + GRID_AREA_HEIGHT;
}

bool on_fit_control(kit::Point p) {
    return p.x >= FIT_CONTROL_AT.x && p.y >= FIT_CONTROL_AT.y && p.x < FIT_CONTROL_AT.x + FIT_CONTROL_WIDTH &&
           p.y < FIT_CONTROL_AT.y + FIT_CONTROL_HEIGHT;
}

}  // namespace

void zoom_board(const Grid& board, kit::Point about, double by) {
    const double fitted = fitted_cell(board);
    const double largest = std::max(1.0, ZOOMED_CELL_MAX / fitted);
    const double factor = std::clamp(board_zoom.factor * by, 1.0, largest);
    const double applied = factor / board_zoom.factor;
    // The board's point under `about` stays there: its distance from the board's corner
    // grows by the factor applied.
    const double left = GRID_ORIGIN + board_zoom.pan_x;
    const double top = GRID_ORIGIN + board_zoom.pan_y;
    board_zoom.factor = factor;
    board_zoom.pan_x = about.x - (about.x - left) * applied - GRID_ORIGIN;
    board_zoom.pan_y = about.y - (about.y - top) * applied - GRID_ORIGIN;
    if (factor == 1) {
        fit_board();
        return;
    }
    keep_in_area(board);
}

void pan_board(const Grid& board, int dx, int dy) {
    // The whole board shows already.
    if (board_zoom.factor == 1) return;
    board_zoom.pan_x += dx;
    board_zoom.pan_y += dy;
    keep_in_area(board);
}

void fit_board() { board_zoom = {}; }

void ZoomHandler::serve(kit::AnimationWindow& win, const Grid& board, bool covered) {
    if (board.get_rows() != rows || board.get_cols() != cols) {
        rows = board.get_rows();
        cols = board.get_cols();
        fit_board();
    }
    const kit::Point pointer = win.get_mouse_coordinates();
    const bool left_down = win.is_left_mouse_button_down();
    if (covered) {
        dragged_from.reset();
        left_was_down = left_down;
        return;
    }
    if (const int steps = win.mouse_wheel_steps(); steps != 0 && on_board_area(pointer)) {
        double by = 1;
        for (int i = 0; i < std::abs(steps); ++i) by *= ZOOM_STEP;
        zoom_board(board, pointer, steps > 0 ? by : 1 / by);
    }
    if (win.is_middle_mouse_button_down()) {
        if (dragged_from) {
            pan_board(board, pointer.x - dragged_from->x, pointer.y - dragged_from->y);
            dragged_from = pointer;
        } else if (on_board_area(pointer)) {
            dragged_from = pointer;
        }
    } else {
        dragged_from.reset();
    }
    if (left_down && !left_was_down && !board_zoom.fitted() && on_fit_control(pointer)) fit_board();
    left_was_down = left_down;
}

void ZoomHandler::draw_fit_control(kit::AnimationWindow& win) {
    if (board_zoom.fitted()) return;
    win.draw_rectangle(FIT_CONTROL_AT, FIT_CONTROL_WIDTH, FIT_CONTROL_HEIGHT, COLOR_BUTTON_PLAIN, COLOR_GRID_LINE);
    // Light on the control's dark face, as the buttons' labels are.
    draw_panel_text(win, {FIT_CONTROL_AT.x + 6, FIT_CONTROL_AT.y - 1}, "Fit", COLOR_TXT);
}
