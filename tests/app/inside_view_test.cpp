// Looking inside a run in the window: a paused run taken back step by step and forward
// again, the run itself going on untouched; the timeline of an ended run choosing any
// step; the frontier view's colours on the cells; the inspector's box for a cell the run
// reached and for one it never did. A user who presses none of the new keys sees today's
// frames (the other program tests hold that).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"
#include "search/Inspector.h"
#include "search/Recording.h"
#include "search/Registry.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/SearchView.h"

namespace {

using kit::KeyboardKey;

std::string board_at(const Recording& run, std::size_t step) {
    Grid shown = run.board_before();
    run.show(step, shown);
    return board_to_text(shown);
}

// The centre of a cell on the screen.
kit::Point centre_of(const Grid& board, int index) {
    const int size = board.get_cell_size();
    return {GRID_ORIGIN + (index % board.get_cols()) * size + size / 2,
            GRID_ORIGIN + (index / board.get_cols()) * size + size / 2};
}

class InsideViewTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        animation_step = 0;
    }

    // A board with a start, an end, a few walls and a walled-off pocket at (0, 7).
    Grid board() const {
        return board_from_text(
            "S......#./"
            ".##....##/"
            "...#...../"
            ".#.#.##../"
            ".#...#.../"
            "...#...#./"
            ".#...#..E");
    }

    void tap(KeyboardKey key) {
        app.window().inject_key(key, true);
        app.pass();
        app.window().inject_key(key, false);
        app.pass();
    }

    // A whole run of `algorithm` on `grid`, with "Instant" on, as RUN makes it.
    void run_instantly(const std::string& algorithm, const Grid& grid) {
        app.board() = grid;
        choose(app, app.panel().algo_list, list_index(algorithm));
        instant = true;
        press_run(app);
        instant = false;
        ASSERT_TRUE(app.run_control().has_run());
    }

    Application app;
};

TEST_F(InsideViewTest, APausedRunStepsBackAndForwardOverItsStepsAndThenGoesOnAsBefore) {
    const Grid start_board = board();
    app.board() = start_board;
    const Recording expected = reference_run("BFS", start_board);
    kit::AnimationWindow& win = app.window();
    RunScript script(app);
    std::string live_at_3;

    // STEP between runs: the run waits before its first step; three steps.
    script.tap(win, KeyboardKey::RIGHT, 3);
    script.then([&] {
        EXPECT_EQ(app.run_control().recorded_steps(), 3u);
        EXPECT_FALSE(app.run_control().reviewing());
        live_at_3 = board_to_text(app.board());
        EXPECT_EQ(live_at_3, board_at(expected, 3));
    });
    // Two steps back: the frames show step 1, the run itself stands where it stood.
    script.tap(win, KeyboardKey::LEFT, 2);
    script.then([&] {
        EXPECT_TRUE(app.run_control().reviewing());
        EXPECT_EQ(app.shown_run()->step(), 1u);
        EXPECT_EQ(board_to_text(app.board_shown()), board_at(expected, 1));
        EXPECT_EQ(board_to_text(app.board()), live_at_3);
        EXPECT_EQ(app.run_control().recorded_steps(), 3u);
    });
    // Two forward: back at the run's own step, the same board, no step of the run taken.
    script.tap(win, KeyboardKey::RIGHT, 2);
    script.then([&] {
        EXPECT_FALSE(app.run_control().reviewing());
        EXPECT_EQ(board_to_text(app.board_shown()), live_at_3);
        EXPECT_EQ(app.run_control().recorded_steps(), 3u);
    });
    // One more: the run's fourth step.
    script.tap(win, KeyboardKey::RIGHT);
    script.then([&] {
        EXPECT_EQ(app.run_control().recorded_steps(), 4u);
        EXPECT_EQ(board_to_text(app.board_shown()), board_at(expected, 4));
    });
    // Back past the first step: the board before the run, and no further.
    script.tap(win, KeyboardKey::LEFT, 6);
    script.then([&] {
        EXPECT_EQ(app.shown_run()->step(), 0u);
        EXPECT_EQ(board_to_text(app.board_shown()), board_to_text(start_board));
        EXPECT_EQ(app.run_control().recorded_steps(), 4u);
    });
    // Resumed: the recorded steps go by, then the run goes on to its end.
    script.tap(win, KeyboardKey::SPACE);

    click(app, app.panel().step_btn);
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(app.run_control().running());
    EXPECT_EQ(board_to_text(app.board()), board_at(expected, expected.steps()));
    EXPECT_EQ(app.run_control().recorded_steps(), expected.steps());
    const Comparison::Row* row = app.comparison().row_of("BFS");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->explored, expected.report().explored);
    EXPECT_EQ(row->path_moves, expected.report().moves);
}

TEST_F(InsideViewTest, AStopForgetsTheRunAndPutsTheBoardBack) {
    const Grid start_board = board();
    app.board() = start_board;
    RunScript script(app);
    script.tap(app.window(), KeyboardKey::RIGHT, 4);
    script.tap(app.window(), KeyboardKey::LEFT, 2);
    script.tap(app.window(), KeyboardKey::ESCAPE);
    click(app, app.panel().step_btn);
    EXPECT_FALSE(app.run_control().has_run());
    EXPECT_EQ(board_to_text(app.board()), board_to_text(start_board));
    EXPECT_EQ(Comparison::columns(*app.comparison().row_of("BFS"))[1], "stopped");
}

TEST_F(InsideViewTest, TheTimelineOfAnEndedRunShowsAnyStepAsAFreshRunStoppedThere) {
    for (const std::string algorithm : {"BFS", "A*", "Dijkstra", "Bidirectional BFS"}) {
        SCOPED_TRACE(algorithm);
        run_instantly(algorithm, board());
        const Recording expected = reference_run(algorithm, board());
        const std::string after_run = board_to_text(app.board());
        ASSERT_EQ(app.run_control().recorded_steps(), expected.steps());

        // Pressed on the track and dragged along it, to its ends and beyond.
        kit::AnimationWindow& win = app.window();
        const int y = TIMELINE_AT.y + TIMELINE_HEIGHT / 2;
        tap(KeyboardKey::LEFT);  // between runs too: the timeline shows once a step is taken back
        win.inject_mouse_motion({TIMELINE_AT.x + 40, y});
        win.inject_mouse_button(kit::MouseButton::left, true);
        app.pass();
        for (const int x : {TIMELINE_AT.x + 40, TIMELINE_AT.x + 3, TIMELINE_AT.x + 90, TIMELINE_AT.x + 150,
                            TIMELINE_AT.x - 30, TIMELINE_AT.x + TIMELINE_WIDTH + 50, TIMELINE_AT.x + 120}) {
            win.inject_mouse_motion({x, y - (x % 2) * 40});  // the pointer may leave the track
            app.pass();
            app.pass();
            const std::size_t step = timeline_step_at({x, y}, expected.steps());
            ASSERT_EQ(app.shown_run()->step(), step) << "x " << x;
            EXPECT_EQ(board_to_text(app.board_shown()), board_at(expected, step)) << "step " << step;
            EXPECT_EQ(board_to_text(app.board()), after_run) << "the board itself stays as the run left it";
        }
        win.inject_mouse_button(kit::MouseButton::left, false);
        app.pass();
        // The arrows from there: one step back, two forward. (Instant, so that a run the
        // Right arrow started by mistake would end rather than wait for a step.)
        const std::size_t scrubbed = app.shown_run()->step();
        instant = true;
        tap(KeyboardKey::LEFT);
        EXPECT_EQ(app.shown_run()->step(), scrubbed - 1);
        tap(KeyboardKey::RIGHT);
        tap(KeyboardKey::RIGHT);
        instant = false;
        ASSERT_TRUE(app.run_control().has_run());
        EXPECT_EQ(app.shown_run()->step(), scrubbed + 1);
        EXPECT_EQ(board_to_text(app.board_shown()), board_at(expected, scrubbed + 1));
        EXPECT_FALSE(app.run_control().running()) << "Right while looking back starts no run";
    }
    // An edit of the board ends the looking back: the board is shown as it stands.
    app.board().set_cell(6, 0, CellState::Wall);
    app.pass();
    EXPECT_FALSE(app.run_control().has_run());
    EXPECT_EQ(board_to_text(app.board_shown()), board_to_text(app.board()));
}

TEST_F(InsideViewTest, TheFrontierViewColoursTheFrontierOfEachSideAndMarksTheCellExpanded) {
    for (const std::string algorithm : {"A*", "Bidirectional BFS"}) {
        SCOPED_TRACE(algorithm);
        run_instantly(algorithm, board());
        const Recording expected = reference_run(algorithm, board());
        const std::size_t step = expected.steps() / 3;
        app.window().inject_mouse_motion({1200, 600});  // off the board: no box in the way
        tap(KeyboardKey::V);
        ASSERT_TRUE(app.frontier_view());
        const auto scrub_to = [&](std::size_t to) {
            while (app.shown_run()->step() > to) tap(KeyboardKey::LEFT);
        };
        scrub_to(step);
        app.window().set_frame_capture(true);
        app.pass();
        const kit::Image& frame = app.window().last_frame();
        const Recording::Frontier known = expected.frontier_at(step);
        Grid shown = board();
        expected.show(step, shown);
        std::size_t frontier_cells = 0;
        for (std::size_t i = 0; i < known.cells.size(); ++i) {
            const int index = static_cast<int>(i);
            const CellState state = shown.get_cell_at(index);
            if (state == CellState::Start || state == CellState::End || index == known.last_expanded) continue;
            const kit::Point at = centre_of(shown, index);
            const Recording::CellPlace& place = known.cells[i];
            if (place.place == Recording::Place::Frontier) {
                ++frontier_cells;
                EXPECT_EQ(frame.at(at.x, at.y), place.side == 1 ? COLOR_FRONTIER_FROM_END : COLOR_FRONTIER) << index;
            } else if (place.place == Recording::Place::Expanded) {
                EXPECT_EQ(frame.at(at.x, at.y), COLOR_VISITED) << index;
            }
        }
        EXPECT_GT(frontier_cells, 0u);
        // Each reached cell's mark lies on its side toward its parent, not on the other.
        std::size_t marks = 0;
        for (std::size_t i = 0; i < known.cells.size(); ++i) {
            const int parent = known.cells[i].parent;
            if (known.cells[i].place == Recording::Place::Unreached || parent < 0) continue;
            const std::optional<ParentMark> mark = parent_mark(shown, static_cast<int>(i), parent);
            ASSERT_TRUE(mark.has_value()) << "cells of " << shown.get_cell_size() << " pixels are large enough";
            const kit::Point centre = centre_of(shown, static_cast<int>(i));
            ++marks;
            EXPECT_EQ(frame.at(mark->at.x, mark->at.y), COLOR_PARENT_MARK) << i;
            EXPECT_NE(frame.at(2 * centre.x - mark->at.x, 2 * centre.y - mark->at.y), COLOR_PARENT_MARK) << i;
        }
        EXPECT_GT(marks, frontier_cells);
        ASSERT_GE(known.last_expanded, 0);
        const kit::Point expanding = centre_of(shown, known.last_expanded);
        EXPECT_EQ(frame.at(expanding.x, expanding.y), COLOR_EXPANDING);
        EXPECT_TRUE(shows_text(app, "Frontier"));
        EXPECT_EQ(shows_text(app, "From end"), algorithm == "Bidirectional BFS");

        // Off again: the frame shows the step as the board alone would.
        tap(KeyboardKey::V);
        app.pass();
        const kit::Image& plain = app.window().last_frame();
        for (std::size_t i = 0; i < known.cells.size(); ++i) {
            if (known.cells[i].place != Recording::Place::Frontier) continue;
            const kit::Point at = centre_of(shown, static_cast<int>(i));
            EXPECT_NE(plain.at(at.x, at.y), COLOR_FRONTIER);
            EXPECT_NE(plain.at(at.x, at.y), COLOR_FRONTIER_FROM_END);
        }
        app.window().set_frame_capture(false);
        app.board() = Grid(5, 5);  // the next run's board is new
        app.pass();
    }
}

// On a board too large for outlined cells the board is an image, a texel a cell, and the
// view's colours are its texels, recoloured only where a cell's place or state changed
// since the frame before. Whatever the steps shown in between (jumps along the timeline,
// single steps back, the view off and on), every cell shows what the run knew of it at the
// step shown, recomputed from the start.
TEST_F(InsideViewTest, OnABoardDrawnAsAnImageEachCellShowsWhatTheRunKnewAtTheStepShown) {
    Grid large(200, 260);
    for (int r = 3; r < 200; r += 6) {
        for (int c = (r * 7) % 11; c < 250; ++c) large.set_cell(r, c, CellState::Wall);
    }
    large.set_cell(0, 0, CellState::Start);
    large.set_cell(199, 259, CellState::End);
    run_instantly("Bidirectional BFS", large);
    ASSERT_FALSE(app.board().geometry().outlined()) << "the board must be drawn as an image";
    const Recording expected = reference_run("Bidirectional BFS", large);
    app.window().inject_mouse_motion({1200, 600});  // off the board: no box in the way
    tap(KeyboardKey::V);
    ASSERT_TRUE(app.frontier_view());

    const auto check_frame = [&](bool view) {
        const std::size_t step = app.shown_run()->step();
        SCOPED_TRACE("step " + std::to_string(step) + (view ? ", view on" : ", view off"));
        app.window().set_frame_capture(true);
        app.pass();
        const kit::Image& frame = app.window().last_frame();
        const Recording::Frontier known = expected.frontier_at(step);
        Grid shown = large;
        expected.show(step, shown);
        const BoardGeometry at = shown.geometry();
        std::size_t wrong = 0;
        std::size_t coloured_by_view = 0;
        for (int index = 0; index < shown.get_rows() * shown.get_cols(); ++index) {
            if (index == known.last_expanded) continue;  // its mark lies over it
            const int r = index / shown.get_cols();
            const int c = index % shown.get_cols();
            const kit::Point centre{(at.column_edge(c) + at.column_edge(c + 1)) / 2,
                                    (at.row_edge(r) + at.row_edge(r + 1)) / 2};
            const CellState state = shown.get_cell_at(index);
            const Recording::CellPlace& place = known.cells[static_cast<std::size_t>(index)];
            const bool own = state == CellState::Start || state == CellState::End || state == CellState::Path ||
                             state == CellState::Wall;
            kit::Color colour = state == CellState::Start     ? COLOR_START
                                : state == CellState::End     ? COLOR_END
                                : state == CellState::Path    ? COLOR_PATH
                                : state == CellState::Wall    ? COLOR_WALL
                                : state == CellState::Visited ? COLOR_VISITED
                                                              : COLOR_EMPTY;
            if (view && !own && place.place != Recording::Place::Unreached) {
                colour = place.place == Recording::Place::Expanded ? COLOR_VISITED
                         : place.side == 1                         ? COLOR_FRONTIER_FROM_END
                                                                   : COLOR_FRONTIER;
                ++coloured_by_view;
            }
            if (frame.at(centre.x, centre.y) != colour && ++wrong <= 5) ADD_FAILURE() << "cell " << index;
        }
        EXPECT_EQ(wrong, 0u);
        if (view && step > 0) {
            EXPECT_GT(coloured_by_view, 0u);
        }
        app.window().set_frame_capture(false);
    };

    // Along the timeline, far apart and back.
    const int y = TIMELINE_AT.y + TIMELINE_HEIGHT / 2;
    for (const int x : {TIMELINE_AT.x + 100, TIMELINE_AT.x + 30, TIMELINE_AT.x + 160, TIMELINE_AT.x + 60}) {
        app.window().inject_mouse_motion({x, y});
        app.window().inject_mouse_button(kit::MouseButton::left, true);
        app.pass();
        app.window().inject_mouse_button(kit::MouseButton::left, false);
        app.pass();
        app.window().inject_mouse_motion({1200, 600});
        ASSERT_EQ(app.shown_run()->step(), timeline_step_at({x, y}, expected.steps()));
        check_frame(true);
    }
    // A step back at a time, each frame recolouring a few texels.
    for (int back = 0; back < 3; ++back) {
        tap(KeyboardKey::LEFT);
        check_frame(true);
    }
    // The view off shows the board's own colours everywhere, and on again its own.
    tap(KeyboardKey::V);
    check_frame(false);
    tap(KeyboardKey::LEFT);
    tap(KeyboardKey::V);
    check_frame(true);
}

TEST_F(InsideViewTest, TheInspectorTellsWhatTheRunKnewOfTheCellPointedAtOrThatItNeverReachedIt) {
    run_instantly("A*", board());
    const Recording expected = reference_run("A*", board());
    const Recording::Frontier known = expected.frontier_at(expected.steps());
    Grid after = board();
    expected.show(expected.steps(), after);
    const QueueOrder order = queue_order(registered_algorithm("A*"), SearchOptions{});

    // Without the view, no box.
    const int reached = after.index_of(1, 0);
    ASSERT_NE(known.cells[static_cast<std::size_t>(reached)].place, Recording::Place::Unreached);
    app.window().inject_mouse_motion(centre_of(after, reached));
    app.pass();
    app.pass();
    const std::vector<std::string> reached_lines = inspection_lines(inspect(expected, known, after, reached, order));
    for (const std::string& line : reached_lines) EXPECT_FALSE(shows_text(app, line)) << line;

    tap(KeyboardKey::V);
    app.pass();
    ASSERT_GE(reached_lines.size(), 4u);
    for (const std::string& line : reached_lines) EXPECT_TRUE(shows_text(app, line)) << line;
    EXPECT_TRUE(std::any_of(reached_lines.begin(), reached_lines.end(),
                            [](const std::string& line) { return line.rfind("g ", 0) == 0 && line.find("f ") != std::string::npos; }));

    // The walled-off cell: never reached.
    const int pocket = after.index_of(0, 8);
    app.window().inject_mouse_motion(centre_of(after, pocket));
    app.pass();
    app.pass();
    EXPECT_TRUE(shows_text(app, "Cell (0, 8): open, costs 1"));
    EXPECT_TRUE(shows_text(app, "Not reached by this run"));
    for (const std::string& line : reached_lines) EXPECT_FALSE(shows_text(app, line)) << line;
}

TEST_F(InsideViewTest, NumbersWriteInEachReachedCellWhatTheQueueOrdersItByAndLeaveTheRestAlone) {
    // A* orders by f = g + h (g and h in the corners), Dijkstra by g, Greedy by h.
    for (const std::string algorithm : {"A*", "Dijkstra", "Greedy"}) {
        SCOPED_TRACE(algorithm);
        run_instantly(algorithm, board());
        const Recording expected = reference_run(algorithm, board());
        const QueueOrder order = queue_order(registered_algorithm(algorithm), SearchOptions{});
        app.window().inject_mouse_motion({1200, 600});  // off the board: no inspector's box
        tap(KeyboardKey::V);
        app.pass();
        const std::vector<kit::DrawnText> plain = app.window().last_frame_texts();
        tap(KeyboardKey::N);
        ASSERT_TRUE(app.queue_numbers());
        const std::size_t step = expected.steps() / 2;
        while (app.shown_run()->step() > step) tap(KeyboardKey::LEFT);
        app.pass();

        Grid shown = board();
        expected.show(step, shown);
        const Recording::Frontier known = expected.frontier_at(step);
        const RunEnds ends = RunEnds::of(board());
        const int size = shown.get_cell_size();
        std::size_t reached = 0;
        for (std::size_t i = 0; i < known.cells.size(); ++i) {
            const int index = static_cast<int>(i);
            // The texts whose top-left corner lies in the cell.
            const int left = GRID_ORIGIN + (index % shown.get_cols()) * size;
            const int top = GRID_ORIGIN + (index / shown.get_cols()) * size;
            std::vector<std::string> in_cell;
            for (const kit::DrawnText& t : app.window().last_frame_texts()) {
                if (t.position.x >= left && t.position.x < left + size && t.position.y >= top &&
                    t.position.y < top + size) {
                    in_cell.push_back(t.text);
                }
            }
            if (known.cells[i].place == Recording::Place::Unreached) {
                EXPECT_TRUE(in_cell.empty()) << "unreached cell " << index;
                continue;
            }
            ++reached;
            const QueueNumbers numbers = queue_numbers(board(), known, index, order, ends);
            // The key, written to one decimal, is what the queue compares.
            const double key = numbers.f ? *numbers.f : (numbers.h && algorithm == "Greedy" ? *numbers.h : numbers.g);
            ASSERT_FALSE(in_cell.empty()) << "reached cell " << index;
            const bool key_written = std::any_of(in_cell.begin(), in_cell.end(), [&](const std::string& text) {
                return std::abs(std::stod(text) - key) < 0.051;
            });
            EXPECT_TRUE(key_written) << "cell " << index << " key " << key;
            EXPECT_EQ(in_cell.size(), algorithm == "A*" ? 3u : 1u) << "cell " << index;
        }
        EXPECT_GT(reached, 5u);

        // Off again: the frame's texts are the view's own.
        tap(KeyboardKey::N);
        while (app.shown_run()->step() < expected.steps()) tap(KeyboardKey::RIGHT);
        app.pass();
        std::vector<std::string> now;
        for (const kit::DrawnText& t : app.window().last_frame_texts()) now.push_back(t.text);
        std::vector<std::string> before;
        for (const kit::DrawnText& t : plain) before.push_back(t.text);
        EXPECT_EQ(now, before);
        tap(KeyboardKey::V);
        app.board() = Grid(5, 5);
        app.pass();
    }
}

TEST_F(InsideViewTest, NumbersNeedCellsLargeEnoughForThem) {
    Grid large = Grid(40, 40);
    large.set_cell(0, 0, CellState::Start);
    large.set_cell(39, 39, CellState::End);
    run_instantly("A*", large);
    tap(KeyboardKey::V);
    tap(KeyboardKey::N);
    ASSERT_LT(app.board().get_cell_size(), QUEUE_NUMBERS_MIN_CELL);
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        EXPECT_FALSE(t.position.x < GRID_ORIGIN + GRID_AREA_WIDTH && t.position.y < GRID_ORIGIN + GRID_AREA_HEIGHT &&
                     !t.text.empty() && std::isdigit(static_cast<unsigned char>(t.text.front())))
            << t.text;
    }
}

}  // namespace
