// A finger on the board edits it as the mouse does, for a user without a right button: a
// tap places the start, then the end, and takes either away again; a drag paints or erases
// walls, or moves the start or the end; a long press paints one cell. Off the board a
// finger is the left button: it presses the panel's buttons and changes a race's pane.
// Driven through the real main loop with touch injected as SDL hands it over.

#include <gtest/gtest.h>

#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "ui/RaceView.h"

namespace {

class TouchEditing : public ProgramTest {
protected:
    kit::Point center_of(CellPos cell) {
        const int size = app.board().get_cell_size();
        return {GRID_ORIGIN + cell.second * size + size / 2, GRID_ORIGIN + cell.first * size + size / 2};
    }

    void finger_down(kit::Point at) {
        app.window().inject_touch_motion(at);
        app.window().inject_touch(true);
    }
    // Up again, and the passes that show it to the program.
    void finger_up() {
        app.window().inject_touch(false);
        app.pass();
        app.pass();
        app.pass();
    }

    void tap_at(kit::Point at) {
        finger_down(at);
        app.pass();
        finger_up();
    }
    void tap(CellPos cell) { tap_at(center_of(cell)); }

    // Down on the first cell, a pass over each cell after it, up.
    void drag(const std::vector<CellPos>& cells) {
        finger_down(center_of(cells.front()));
        app.pass();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            app.window().inject_touch_motion(center_of(cells[i]));
            app.pass();
        }
        finger_up();
    }

    void hold_long(CellPos cell) {
        finger_down(center_of(cell));
        app.pass();
        kit::AnimationWindow::wait_for(0.6);
        app.pass();
    }

    std::string board() { return board_to_text(app.board()); }

    Application app;
};

TEST_F(TouchEditing, TapsPlaceTheStartThenTheEndAndTakeEitherAway) {
    app.board() = board_from_text("...../...../...../.....");
    tap({0, 1});
    EXPECT_EQ(board(), ".S.../...../...../.....");
    tap({3, 4});
    EXPECT_EQ(board(), ".S.../...../...../....E");
    tap({0, 1});
    EXPECT_EQ(board(), "...../...../...../....E") << "a tap on the start takes it away";
    tap({2, 2});
    EXPECT_EQ(board(), "...../...../..S../....E");
}

TEST_F(TouchEditing, DragsPaintAndEraseWallsAndMoveTheStart) {
    app.board() = board_from_text("S..../...../...../....E");
    drag({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    EXPECT_EQ(board(), "S..../####./...../....E") << "begun on an empty cell: walls, the touched cell's too";
    drag({{1, 1}, {1, 2}});
    EXPECT_EQ(board(), "S..../#..#./...../....E") << "begun on a wall: erased";
    drag({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(board(), "..S../#..#./...../....E") << "begun on the start: it moves";
}

TEST_F(TouchEditing, ALongPressPaintsTheCellAndADragGoesOnFromIt) {
    app.board() = board_from_text("S..../...../...../....E");
    hold_long({2, 1});
    EXPECT_EQ(board(), "S..../...../.#.../....E");
    app.window().inject_touch_motion(center_of({2, 2}));
    app.pass();
    finger_up();
    EXPECT_EQ(board(), "S..../...../.##../....E");
}

TEST_F(TouchEditing, OffTheBoardAFingerIsTheLeftButton) {
    app.board() = board_from_text("S.#../...../...../....E");
    instant = true;
    tap_at(app.panel().run_btn.center());
    app.pass();
    EXPECT_TRUE(app.run_control().has_run()) << "RUN pressed by a finger";

    press_key(app, kit::KeyboardKey::A);
    ASSERT_NE(app.race_shown(), nullptr);
    press_key(app, kit::KeyboardKey::SPACE);  // held, so that the panes stand still
    const ScreenBox pane = race_pane(0, 4);
    const std::string before = app.race_shown()->algorithm(0);
    tap_at({pane.at.x + pane.width / 2, pane.at.y + pane.height / 2});
    EXPECT_NE(app.race_shown()->algorithm(0), before) << "a race's pane takes a tap as a click";
}

}  // namespace
