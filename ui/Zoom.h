#pragma once

// Zooming into the board and moving it about: the mouse wheel zooms about the pointer, a
// drag with the middle button pans, and Home or the "Fit" control below the board (shown
// while the board is zoomed) fits the whole board into its area again. Only the window's
// view changes (board_zoom): never the board, nor a search.

#include <optional>

#include "Grid.h"
#include "WindowKit.h"

// The "Fit" control: at the right end of the strip below the board, which the notice and
// the timeline leave free.
inline constexpr kit::Point FIT_CONTROL_AT{944, GRID_ORIGIN + GRID_AREA_HEIGHT + 3};
inline constexpr int FIT_CONTROL_WIDTH = 54;
inline constexpr int FIT_CONTROL_HEIGHT = 16;
// Each step of the wheel zooms by this factor.
inline constexpr double ZOOM_STEP = 1.25;

// Zooms by `by` about the window pixel `about`: the point of the board under it stays
// under it. Never smaller than the whole board fitted, never larger than cells of
// ZOOMED_CELL_MAX pixels (or the fitted board's, where those are larger).
void zoom_board(const Grid& board, kit::Point about, double by);
// Moves the board by (dx, dy) pixels, as far as it has more to show that way.
void pan_board(const Grid& board, int dx, int dy);
// The whole board in its area again.
void fit_board();

// The wheel and the middle button over the board, and a press on "Fit".
class ZoomHandler {
public:
    // Takes in the mouse of the frame last shown, unless something covers the board. A
    // board of another size than the last one served is shown whole.
    void serve(kit::AnimationWindow& win, const Grid& board, bool covered);
    // Draws "Fit" while the board is zoomed.
    static void draw_fit_control(kit::AnimationWindow& win);

private:
    std::optional<kit::Point> dragged_from;
    int rows = 0;
    int cols = 0;
    bool left_was_down = false;
};
