// A board handed out as a link (a web page's address): opened as a board file is, the
// board before it the undo copy; a malformed link refused with its message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "DemoMazes.h"
#include "files/GridLink.h"

namespace {

const std::string EXERCISE = "S..../.###./.#E#./.#.#./.....";

class BoardLinks : public ProgramTest {};

TEST_F(BoardLinks, ALinkOpensItsBoardWithItsCostsAndUndoBringsBackTheBoardBefore) {
    Grid linked = board_from_text(EXERCISE);
    linked.set_cost(linked.index_of(4, 2), 7);
    Application app;
    const std::string before = board_to_text(app.board());
    app.open_link(grid_link_text(linked));
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), EXERCISE);
    EXPECT_EQ(app.board().get_cost(app.board().index_of(4, 2)), 7);
    EXPECT_EQ(app.board().get_board_file(), "") << "Ctrl+S must not write over a file the link did not come from";
    EXPECT_EQ(board_to_text(app.undo_copy()), before);
}

// The board file holds at most 70 cells a side; a link carries the largest demo maze too,
// a size a board can only have as a demo maze or a map.
TEST_F(BoardLinks, ALinkCarriesABoardLargerThanABoardFileHolds) {
    Grid demo(GRID_START_SIDE, GRID_START_SIDE);
    demo.load_demo_maze(demo_mazes.back());
    ASSERT_GT(demo.get_rows(), GRID_MAX_SIDE);
    Application app;
    app.open_link(grid_link_text(demo));
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), board_to_text(demo));
}

TEST_F(BoardLinks, AMalformedLinkShowsItsMessageAndChangesNothing) {
    DialogRecorder dialogs;
    Application app;
    app.board().set_cell(2, 3, CellState::Wall);
    app.pass();
    const std::string before = board_to_text(app.board());
    const std::string undo = board_to_text(app.undo_copy());
    const std::string link = grid_link_text(board_from_text(EXERCISE));
    app.open_link(link.substr(0, link.size() - 2));
    EXPECT_TRUE(dialogs.messages().empty()) << "shown with the next frame";
    app.pass();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Ikke et fullstendig grid: lenken"});
    EXPECT_EQ(board_to_text(app.board()), before);
    EXPECT_EQ(board_to_text(app.undo_copy()), undo);
}

}  // namespace
