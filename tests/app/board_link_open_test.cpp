// A board handed out as a link (a web page's address): opened as a board file is, the
// board before it the undo copy; a malformed link refused with its message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "DemoMazes.h"
#include "files/GridLink.h"
#include "search/Registry.h"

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

// A teacher's whole setup, chosen by the keys and the list, comes back in a fresh program
// from its link: the list shows the algorithm, RUN searches with it and with the choices.
TEST_F(BoardLinks, ALinkWithTheWholeSetupOpensItExactly) {
    std::string link;
    WindowSetup chosen;
    {
        Application teacher;
        teacher.open_link(grid_link_text(board_from_text(EXERCISE)));
        choose(teacher, teacher.panel().algo_list, list_index("A*"));
        for (const kit::KeyboardKey key : {kit::KeyboardKey::M, kit::KeyboardKey::M, kit::KeyboardKey::H,
                                           kit::KeyboardKey::W, kit::KeyboardKey::B, kit::KeyboardKey::V,
                                           kit::KeyboardKey::K}) {
            press_key(teacher, key);
        }
        chosen = teacher.setup();
        link = teacher.link_text();
    }
    ASSERT_EQ(chosen.algorithm, "A*");
    ASSERT_NE(chosen.choices, SearchChoices{});
    ASSERT_TRUE(chosen.frontier_view && chosen.code_card && !chosen.numbers);
    restore_settings();

    Application student;
    EXPECT_TRUE(student.open_link(link));
    student.pass();
    EXPECT_EQ(student.setup(), chosen);
    EXPECT_EQ(board_to_text(student.board()), EXERCISE);
    EXPECT_EQ(student.panel().algo_list.getSelectedValue(), "A*");
    for (const auto& finder : student.finders()) EXPECT_EQ(finder->search_options(), chosen.choices.options);
    press_run(student);
    play_run_out(student);
    EXPECT_NE(student.comparison().row_of("A*"), nullptr) << "RUN searched with the linked algorithm";
}

// Links handed out before they carried a setup open their board and leave the setup as
// the user has it.
TEST_F(BoardLinks, ABoardOnlyLinkKeepsTheSetupAsItIs) {
    Application app;
    choose(app, app.panel().algo_list, list_index("Dijkstra"));
    press_key(app, kit::KeyboardKey::M);
    const WindowSetup before = app.setup();
    EXPECT_TRUE(app.open_link(grid_link_text(board_from_text(EXERCISE))));
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), EXERCISE);
    EXPECT_EQ(app.setup(), before);
}

TEST_F(BoardLinks, ASetupTheProgramDoesNotOfferIsRefusedWithTheBoard) {
    const LinkedSetup offered{"A*", 1, 1, 20, 5, LINK_VIEW_FRONTIER};
    struct Case {
        std::string what;
        LinkedSetup setup;
    };
    std::vector<Case> cases{{"an unknown algorithm", offered}, {"a fifth moves rule", offered},
                            {"a heuristic beyond the table", offered}, {"a weight not on offer", offered},
                            {"a cost no brush paints", offered}};
    cases[0].setup.algorithm = "Teleport";
    cases[1].setup.moves = 4;
    cases[2].setup.heuristic = 200;
    cases[3].setup.weight_tenths = 12;
    cases[4].setup.brush = 4;
    LinkedBoard linked = linked_board(board_from_text(EXERCISE));
    linked.setup = offered;
    {
        Application app;
        ASSERT_TRUE(app.open_link(board_link_text(linked))) << "the setup the cases break is one the program offers";
    }
    for (const Case& c : cases) {
        restore_settings();
        DialogRecorder dialogs;
        Application app;
        const WindowSetup before = app.setup();
        linked.setup = c.setup;
        EXPECT_FALSE(app.open_link(board_link_text(linked))) << c.what;
        app.pass();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Ikke et fullstendig grid: lenken"}) << c.what;
        EXPECT_EQ(board_to_text(app.board()), board_to_text(Grid(GRID_START_SIDE, GRID_START_SIDE))) << c.what;
        EXPECT_EQ(app.setup(), before) << c.what;
    }
}

}  // namespace
