// Mouse editing through the real window kit: every gesture is injected as events and seen
// by the handler only through the kit's polled state, one sample per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Boards.h"
#include "Utils.h"

namespace {

using kit::MouseButton;

class MouseEditing : public ::testing::Test {
protected:
    void use_board(const std::string& text) { grid = board_from_text(text); }

    kit::Point center_of(CellPos cell) const {
        const int size = grid.get_cell_size();
        return {GRID_ORIGIN + cell.second * size + size / 2,
                GRID_ORIGIN + cell.first * size + size / 2};
    }

    // One pass of the main loop as far as the mouse is concerned.
    void frame() {
        win->next_frame();
        mouse.determine_func(grid, *win);
    }

    void move_to(kit::Point p) { win->inject_mouse_motion(p); }
    void move_to(CellPos cell) { move_to(center_of(cell)); }
    void press(MouseButton b) { win->inject_mouse_button(b, true); }
    void release(MouseButton b) { win->inject_mouse_button(b, false); }

    void right_click(CellPos cell) {
        move_to(cell);
        press(MouseButton::right);
        frame();
        release(MouseButton::right);
        frame();
    }

    // Left press at the first point, one sample over each following point, release.
    void left_drag(const std::vector<kit::Point>& points) {
        move_to(points.front());
        press(MouseButton::left);
        frame();
        for (std::size_t i = 1; i < points.size(); ++i) {
            move_to(points[i]);
            frame();
        }
        release(MouseButton::left);
        frame();
    }

    std::vector<kit::Point> centers(const std::vector<CellPos>& cells) const {
        std::vector<kit::Point> points;
        for (const CellPos& cell : cells) points.push_back(center_of(cell));
        return points;
    }

    std::unique_ptr<kit::AnimationWindow> win = make_test_window();
    Grid grid{20, 20};
    MouseHandler mouse;
};

TEST_F(MouseEditing, ACostBrushPaintsOpenGroundAndTakesItsOwnCostOffAgain) {
    use_board("S..../.#.../...../...../....E");
    search_choices.brush = 5;
    // Pressed on the start, the drag moves it (past the wall) and paints no cost.
    left_drag(centers({{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}));
    EXPECT_FALSE(grid.has_costs());
    EXPECT_EQ(board_to_text(grid), "...../.#.../..S../...../....E");
    use_board("S..../.#.../...../...../....E");

    left_drag(centers({{0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {4, 4}}));
    std::vector<int> painted;
    for (int i = 0; i < 25; ++i) painted.push_back(grid.get_cost(i));
    // The wall at (1, 1) and the end keep cost 1; the walls and ends stay where they were.
    EXPECT_EQ(painted, (std::vector<int>{1, 5, 5, 1, 1, 1, 1, 5, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(board_to_text(grid), "S..../.#.../...../...../....E");

    // Pressed on a cell of the brush's cost, the drag takes the cost off; another cost
    // brush paints over it.
    left_drag(centers({{0, 1}, {0, 2}}));
    EXPECT_EQ(grid.get_cost(grid.index_of(0, 1)), UNIT_COST);
    EXPECT_EQ(grid.get_cost(grid.index_of(0, 2)), UNIT_COST);
    search_choices.brush = 9;
    left_drag(centers({{1, 2}, {0, 2}}));
    EXPECT_EQ(grid.get_cost(grid.index_of(1, 2)), 9);
    EXPECT_EQ(grid.get_cost(grid.index_of(0, 2)), 9);

    // The wall brush, as ever, paints walls over cost cells and leaves their cost.
    search_choices.brush = BRUSH_WALL;
    left_drag(centers({{2, 1}}));
    EXPECT_EQ(grid.get_cell(2, 1), CellState::Wall);
    search_choices = {};
}

TEST_F(MouseEditing, RightClicksPlaceStartThenEndThenNothing) {
    right_click({2, 3});
    right_click({10, 10});
    right_click({5, 5});
    EXPECT_EQ(grid.get_cell(2, 3), CellState::Start);
    EXPECT_EQ(grid.get_cell(10, 10), CellState::End);
    EXPECT_EQ(grid.get_cell(5, 5), CellState::Empty);

    right_click({2, 3});  // removes the start...
    EXPECT_EQ(grid.get_cell(2, 3), CellState::Empty);
    right_click({7, 7});  // ...and the next click puts it back elsewhere
    EXPECT_EQ(grid.get_cell(7, 7), CellState::Start);
}

TEST_F(MouseEditing, HeldRightButtonActsOncePerPress) {
    move_to(CellPos{4, 4});
    press(MouseButton::right);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(grid.get_cell(4, 4), CellState::Start);
    move_to(CellPos{4, 5});  // moving while held does nothing more either
    frame();
    EXPECT_EQ(grid.get_cell(4, 5), CellState::Empty);
    release(MouseButton::right);
    frame();
    EXPECT_EQ(grid.get_cell(4, 4), CellState::Start);
}

// A left drag over row 0 of a one-row strip of cells.
struct DragCase {
    const char* name;
    const char* before;
    const char* after;
};

TEST_F(MouseEditing, LeftDragPaintsOrErasesByTheCellPressed) {
    const DragCase cases[] = {
        {"press on empty paints all", "......", "######"},
        {"press on wall erases walls", "######", "......"},
        {"press on wall leaves empties", "#.....", "......"},
        {"painting spares start and end", ".S.E..", "#S#E##"},
        {"painting covers search marks", ".v*v*.", "######"},
        {"erasing spares start, clears marks", "#Sv*E#", ".S..E."},
        {"press on start moves it over open cells", "S.#..#", "..#.S#"},
        {"press on end moves it over open cells", "E.#..#", "..#.E#"},
        {"press on visited does nothing", "v.#...", "v.#..."},
        {"press on path does nothing", "*.#...", "*.#..."},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        use_board(std::string(c.before) + "/......");
        left_drag(centers({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}));
        EXPECT_EQ(board_to_text(grid), std::string(c.after) + "/......");
        EXPECT_FALSE(mouse.painting);
        EXPECT_FALSE(mouse.erasing);
    }
}

// A left drag that begins on the start or the end moves it over open ground only; no
// listener here, so it moves alone.
TEST_F(MouseEditing, ADraggedEndpointGoesOverOpenGroundOnlyAndGivesBackWhatItCovered) {
    struct EndpointDrag {
        const char* name;
        const char* before;
        std::vector<CellPos> pointer;  // the press first; (-1, -1): off the board
        const char* after;
    };
    const EndpointDrag cases[] = {
        {"stays at the last open cell over a wall", "S.#/.../..E", {{0, 0}, {0, 1}, {0, 2}}, ".S#/.../..E"},
        {"stays beside the other endpoint", "S.E/.../...", {{0, 0}, {0, 1}, {0, 2}}, ".SE/.../..."},
        {"the end over the start", "S../E../...", {{1, 0}, {0, 0}}, "S../E../..."},
        {"stays where it was when the pointer leaves the board", "S../.../..E", {{0, 0}, {1, 1}, {-1, -1}}, ".../.S./..E"},
        {"a search's marks come back behind it", "Sv*/.../..E", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, ".v*/..S/..E"},
        {"a click on it moves nothing", "S../.../..E", {{0, 0}}, "S../.../..E"},
        {"and back home again", "S#./.../..E", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, "S#./.../..E"},
    };
    for (const EndpointDrag& c : cases) {
        SCOPED_TRACE(c.name);
        use_board(c.before);
        std::vector<kit::Point> points;
        for (const CellPos& cell : c.pointer) {
            // Left of the board, inside the window.
            points.push_back(cell.first < 0 ? kit::Point{5, 5} : center_of(cell));
        }
        left_drag(points);
        EXPECT_EQ(board_to_text(grid), c.after);
        EXPECT_FALSE(mouse.dragged_end.has_value());
    }
}

TEST_F(MouseEditing, PressOffTheBoardStartsNoModeForTheWholeDrag) {
    use_board("...../...../...../...../.....");  // cell size 166: the board ends at x = 850
    const std::vector<kit::Point> press_points = {
        {900, 100},  // right of the board, inside the window
        {5, 5},      // top-left margin: the quotients would truncate to cell (0, 0)
        {100, 19},   // just above the board
        {19, 100},   // just left of the board
    };
    for (const kit::Point& start : press_points) {
        SCOPED_TRACE(testing::Message() << "press at " << start.x << "," << start.y);
        std::vector<kit::Point> path = {start};
        for (const kit::Point& p : centers({{0, 0}, {0, 1}, {1, 1}})) path.push_back(p);
        left_drag(path);
        EXPECT_EQ(board_to_text(grid), "...../...../...../...../.....");
    }
}

TEST_F(MouseEditing, AClickWithinOneFrameCountsOnItsCell) {
    // Pressed and released before the next frame (a slow one, say): still a click.
    move_to(CellPos{3, 3});
    press(MouseButton::right);
    release(MouseButton::right);
    frame();
    frame();
    EXPECT_EQ(grid.get_cell(3, 3), CellState::Start);
    move_to(CellPos{5, 5});
    press(MouseButton::left);
    release(MouseButton::left);
    frame();
    frame();
    EXPECT_EQ(grid.get_cell(5, 5), CellState::Wall);
    EXPECT_EQ(grid.count_state(CellState::Empty), 398);
}

TEST_F(MouseEditing, RightPressDuringAPaintingDragPlacesNothing) {
    move_to(CellPos{1, 1});
    press(MouseButton::left);
    frame();
    move_to(CellPos{1, 2});
    press(MouseButton::right);
    frame();
    move_to(CellPos{1, 3});
    frame();
    release(MouseButton::left);
    release(MouseButton::right);
    frame();
    EXPECT_EQ(grid.get_cell(1, 2), CellState::Wall);
    EXPECT_EQ(grid.get_cell(1, 3), CellState::Wall);
    EXPECT_EQ(grid.count_state(CellState::Start), 0);
}

TEST_F(MouseEditing, LeftPressWhileRightHeldStartsNoModeUntilBothAreUp) {
    move_to(CellPos{1, 1});
    press(MouseButton::right);
    frame();  // places the start at (1, 1)
    move_to(CellPos{2, 2});
    press(MouseButton::left);
    frame();
    move_to(CellPos{2, 3});
    frame();
    release(MouseButton::right);
    frame();
    move_to(CellPos{2, 4});
    frame();  // the left button is still the one pressed under the right: still no mode
    EXPECT_EQ(grid.count_state(CellState::Wall), 0);

    release(MouseButton::left);
    frame();
    left_drag(centers({{3, 3}, {3, 4}}));  // a fresh press chooses its mode again
    EXPECT_EQ(grid.get_cell(3, 3), CellState::Wall);
    EXPECT_EQ(grid.get_cell(3, 4), CellState::Wall);
}

TEST_F(MouseEditing, BothButtonsFirstSeenTogetherApplyTheRightRuleFirst) {
    // On the start: the rule empties it, the left press then finds Empty and paints.
    use_board("S..../...E./.....");
    move_to(CellPos{0, 0});
    press(MouseButton::right);
    press(MouseButton::left);
    frame();
    EXPECT_EQ(grid.get_cell(0, 0), CellState::Wall);
    EXPECT_TRUE(mouse.painting);
    release(MouseButton::right);
    release(MouseButton::left);
    frame();

    // On an empty cell with no start: it becomes the start, and the left press starts no mode.
    use_board("...../...E./.....");
    move_to(CellPos{2, 2});
    press(MouseButton::right);
    press(MouseButton::left);
    frame();
    EXPECT_EQ(grid.get_cell(2, 2), CellState::Start);
    EXPECT_FALSE(mouse.painting);
    EXPECT_FALSE(mouse.erasing);
}

TEST_F(MouseEditing, ClickOnTheGapBetweenCellsGoesToTheCellItBelongsTo) {
    // Cell (0, 0) owns pixels 20..60 on the 20 by 20 board, its inset border included.
    move_to(kit::Point{60, 30});
    press(MouseButton::right);
    frame();
    release(MouseButton::right);
    frame();
    EXPECT_EQ(grid.get_cell(0, 0), CellState::Start);
}

// At any size of the window, a click lands on the cell drawn under the pointer, and a
// click on the margin around the scaled board lands on none.
TEST_F(MouseEditing, AtAnyWindowSizeAClickLandsOnTheCellDrawnUnderThePointer) {
    struct WindowSize {
        int width;
        int height;
    };
    const WindowSize sizes[] = {{1324, 768}, {1241, 720}, {500, 290}, {2000, 1000}, {3000, 1740}};
    const int size = grid.get_cell_size();
    win->set_frame_capture(true);
    for (const WindowSize window : sizes) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        win->inject_resize(window.width, window.height);
        frame();
        for (const CellPos& cell : {CellPos{0, 0}, CellPos{19, 19}, CellPos{7, 13}}) {
            const kit::Point corner{GRID_ORIGIN + cell.second * size,
                                    GRID_ORIGIN + cell.first * size};
            for (const kit::Point design : {center_of(cell), corner}) {
                grid = Grid(20, 20);
                const kit::Point at = win->window_point_of(design);
                move_to(at);
                press(MouseButton::right);
                frame();
                release(MouseButton::right);
                frame();
                EXPECT_EQ(grid.get_cell(cell.first, cell.second), CellState::Start)
                    << "cell " << cell.first << "," << cell.second << " at " << at.x << ","
                    << at.y;
                // The screen shows the start where the user clicked.
                grid.draw(*win);
                frame();
                const kit::Image& screen = win->last_screen_frame();
                if (design == center_of(cell)) {
                    EXPECT_EQ(screen.at(at.x, at.y), COLOR_START);
                }
            }
        }
    }
    // Left of and below the board, on the margin of a window wider than the design.
    win->inject_resize(2000, 870);
    frame();
    grid = Grid(20, 20);
    for (const kit::Point margin : {kit::Point{10, 100}, kit::Point{1990, 100}}) {
        move_to(margin);
        press(MouseButton::right);
        frame();
        release(MouseButton::right);
        frame();
    }
    EXPECT_EQ(grid.count_state(CellState::Start), 0);
}

}  // namespace
