// Clearing the marks earlier runs left (X, CLEAR MARKS, and the choice to clear them
// before each run): what goes, what stays, and that UNDO brings them back.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "AppDriver.h"
#include "Boards.h"
#include "board/SearchMarks.h"
#include "ui/Commands.h"

namespace {

using kit::KeyboardKey;

// A board of `side` cells a side with walls, costs, both ends and marks of earlier runs
// strewn at random: what a teacher's board looks like after a few runs.
Grid marked_board(int side, unsigned seed) {
    std::mt19937 random(seed);
    Grid board(side, side);
    board.reset();
    for (int cell = 0; cell < side * side; ++cell) {
        switch (random() % 6) {
            case 0: board.set_cell_at(cell, CellState::Wall); break;
            case 1: board.set_cell_at(cell, CellState::Visited); break;
            case 2: board.set_cell_at(cell, CellState::Path); break;
            default: break;
        }
        if (random() % 5 == 0 && board.get_cell_at(cell) != CellState::Wall) {
            board.set_cost(cell, 1 + static_cast<int>(random() % 9));
        }
    }
    board.set_cell(0, 0, CellState::Start);
    board.set_cell(side - 1, side - 1, CellState::End);
    return board;
}

class SearchMarks : public ProgramTest {};

TEST_F(SearchMarks, ClearingKeepsWhatTheUserDrewAndUndoBringsTheMarksBack) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Application app;
        app.board() = marked_board(5 + static_cast<int>(seed % 7) * 5, seed);
        const Grid before = app.board();
        press_key(app, KeyboardKey::X);

        const Grid& after = app.board();
        ASSERT_FALSE(has_search_marks(after));
        for (int cell = 0; cell < before.get_rows() * before.get_cols(); ++cell) {
            EXPECT_EQ(after.get_cell_at(cell), without_marks(before.get_cell_at(cell))) << cell;
            EXPECT_EQ(after.get_cost(cell), before.get_cost(cell)) << cell;
        }
        press_key(app, KeyboardKey::BACKSPACE);
        EXPECT_EQ(board_to_text(app.board()), board_to_text(before));
        for (int cell = 0; cell < before.get_rows() * before.get_cols(); ++cell) {
            EXPECT_EQ(app.board().get_cost(cell), before.get_cost(cell)) << cell;
        }
    }
}

TEST_F(SearchMarks, ABoardWithoutMarksKeepsItsUndoCopy) {
    Application app;
    app.board() = board_from_text("S..../.##../...../..#E./.....");
    press_key(app, KeyboardKey::R);  // the undo copy: the board above
    press_key(app, KeyboardKey::X);  // nothing to clear on the empty board
    press_key(app, KeyboardKey::BACKSPACE);
    EXPECT_EQ(board_to_text(app.board()), "S..../.##../...../..#E./.....");
}

TEST_F(SearchMarks, TheButtonClearsAsTheKeyDoes) {
    Application app;
    app.board() = board_from_text("S*vv./.##v./...v./..#E./.....");
    click(app, app.panel().clear_marks_btn);
    EXPECT_EQ(board_to_text(app.board()), "S..../.##../...../..#E./.....");
}

// With the choice off a run goes over the marks it finds, as it always did; on, every
// run begins on a clean board, and UNDO gives back the marks with the board before it.
TEST_F(SearchMarks, TheChoiceBeforeEachRunClearsOnlyWhenTicked) {
    const std::string dirty = "S*vv./.##v./...v./..#E./v....";
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        Application app;
        app.board() = board_from_text(dirty);
        if (ticked) click(app, app.panel().clear_before_run);
        EXPECT_EQ(clear_marks_before_run, ticked);
        press_key(app, KeyboardKey::ENTER);
        Grid clean = board_from_text(dirty);
        clear_search_marks(clean);
        const Recording alone = reference_run("BFS", ticked ? clean : board_from_text(dirty));
        Grid left = ticked ? clean : board_from_text(dirty);
        alone.show(alone.steps(), left);
        EXPECT_EQ(board_to_text(app.board()), board_to_text(left));
        press_key(app, KeyboardKey::BACKSPACE);
        EXPECT_EQ(board_to_text(app.board()), dirty);
    }
}

}  // namespace
