// The pseudo-code card in the window (K): the line lit is the one of the kind of step the
// frames show, for a run as it goes, stepped back and forth, and scrubbed on the timeline,
// checked against the same run recorded apart; beside it the step, the frontier's size
// and the step's cell. Closed again it leaves the frames as they were, it takes no clicks
// meant for the board under it, and its texts keep apart and inside it at the design size
// and scaled down to a 1366 by 768 screen.

#include <gtest/gtest.h>

#include <random>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameCompare.h"
#include "FrameProbe.h"
#include "InkMeter.h"
#include "search/Inspector.h"
#include "search/PseudoCode.h"
#include "search/Recording.h"
#include "search/Registry.h"
#include "ui/CodeCard.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/SearchView.h"

namespace {

using kit::KeyboardKey;

// A board with walls to go round, so that every kind of step shows.
Grid small_board() {
    return board_from_text(
        "S......#./"
        ".##....##/"
        "...#...../"
        ".#.#.##../"
        ".#...#.../"
        "...#...#./"
        ".#...#..E");
}

bool on_card(const kit::DrawnText& t) {
    return t.position.x >= CODE_CARD_AT.x && t.position.x < CODE_CARD_AT.x + CODE_CARD_WIDTH &&
           t.position.y >= CODE_CARD_AT.y && t.position.y < CODE_CARD_AT.y + CODE_CARD_HEIGHT;
}

std::vector<kit::DrawnText> card_texts(Application& app) {
    std::vector<kit::DrawnText> texts;
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        if (on_card(t)) texts.push_back(t);
    }
    return texts;
}

// The lines the card lit in the last frame.
std::vector<std::string> lit_lines(Application& app) {
    std::vector<std::string> lit;
    for (const kit::DrawnText& t : card_texts(app)) {
        if (t.color == COLOR_HIGHLIGHT) lit.push_back(t.text);
    }
    return lit;
}

bool card_says(Application& app, const std::string& text) {
    const std::vector<kit::DrawnText> texts = card_texts(app);
    return std::any_of(texts.begin(), texts.end(), [&](const kit::DrawnText& t) { return t.text == text; });
}

// What the card must show at `step` of `run`, of `recorded` steps so far (all of them, for
// an ended run): the line lit, the step and its counters.
void expect_card_at(Application& app, const std::string& algorithm, const Recording& run, std::size_t step,
                    std::optional<std::size_t> recorded = std::nullopt) {
    SCOPED_TRACE("step " + std::to_string(step));
    const Recording::StepDone done = run.step_done(step);
    const PseudoCode& code = *registered_algorithm(algorithm).code;
    const std::optional<std::size_t> line = code.line_for(done.kind);
    ASSERT_TRUE(line.has_value());
    const std::string& text = code.lines[*line].text;
    EXPECT_EQ(lit_lines(app), std::vector<std::string>{text.substr(text.find_first_not_of(' '))});
    EXPECT_TRUE(card_says(app, "Step " + std::to_string(step) + " / " + std::to_string(recorded.value_or(run.steps())) + ": " +
                                   step_kind_text(done.kind)));
    const Recording::Frontier known = run.frontier_at(step);
    const int cols = run.board_before().get_cols();
    const std::string cell = done.cell < 0 ? "-" : position_text({done.cell / cols, done.cell % cols});
    EXPECT_TRUE(card_says(app, "Frontier: " + std::to_string(known.size[0] + known.size[1]) + " cells    Cell: " + cell));
}

class CodeCardTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        animation_step = 0;
        app.window().set_frame_capture(true);
    }

    void tap(KeyboardKey key) {
        app.window().inject_key(key, true);
        app.pass();
        app.window().inject_key(key, false);
        app.pass();
    }

    void run_instantly(const std::string& algorithm) {
        app.board() = small_board();
        choose(app, app.panel().algo_list, list_index(algorithm));
        instant = true;
        press_run(app);
        instant = false;
        ASSERT_TRUE(app.run_control().has_run());
    }

    Application app;
};

TEST_F(CodeCardTest, AnEndedRunSteppedBackLightsTheLineOfEachStepsKindAndForwardAgain) {
    tap(KeyboardKey::K);
    ASSERT_TRUE(app.code_card_shown());
    // Random's steps follow the random numbers of the run, which a run apart cannot repeat.
    for (const std::string& algorithm : algorithm_names()) {
        if (algorithm == "Random") continue;
        SCOPED_TRACE(algorithm);
        run_instantly(algorithm);
        const Recording expected = reference_run(algorithm, small_board());
        ASSERT_EQ(app.run_control().recorded_steps(), expected.steps());
        app.pass();
        expect_card_at(app, algorithm, expected, expected.steps());
        EXPECT_TRUE(card_says(app, algorithm + ": pseudo-code"));
        for (std::size_t step = expected.steps(); step-- > 0;) {
            tap(KeyboardKey::LEFT);
            ASSERT_EQ(app.shown_run()->step(), step);
            expect_card_at(app, algorithm, expected, step);
        }
        // Forward again, with Instant on so that a Right arrow too many could only end a run.
        instant = true;
        for (std::size_t step = 1; step <= std::min<std::size_t>(expected.steps(), 5); ++step) {
            tap(KeyboardKey::RIGHT);
            expect_card_at(app, algorithm, expected, step);
        }
        instant = false;
    }
}

TEST_F(CodeCardTest, TheTimelineScrubbedToAStepLightsThatStepsLine) {
    tap(KeyboardKey::K);
    tap(KeyboardKey::V);
    run_instantly("A*");
    const Recording expected = reference_run("A*", small_board());
    kit::AnimationWindow& win = app.window();
    const int y = TIMELINE_AT.y + TIMELINE_HEIGHT / 2;
    win.inject_mouse_motion({TIMELINE_AT.x + 10, y});
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    for (const int x : {TIMELINE_AT.x + 10, TIMELINE_AT.x + 60, TIMELINE_AT.x + 130, TIMELINE_AT.x + 190}) {
        win.inject_mouse_motion({x, y});
        app.pass();
        app.pass();
        const std::size_t step = timeline_step_at({x, y}, expected.steps());
        ASSERT_EQ(app.shown_run()->step(), step);
        expect_card_at(app, "A*", expected, step);
    }
    win.inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
}

// Acts in the frames of a run, one action a frame.
TEST_F(CodeCardTest, APausedRunLightsTheLineOfEachNewStepAndOfEachStepTakenBack) {
    app.board() = small_board();
    choose(app, app.panel().algo_list, list_index("A*"));
    const Recording expected = reference_run("A*", small_board());
    kit::AnimationWindow& win = app.window();
    RunScript script(app);
    std::size_t checked = 0;
    // K during the run, held before its first step: the card shows the run's beginning.
    script.tap(win, KeyboardKey::K);
    script.then([&] {
            expect_card_at(app, "A*", expected, 0, 0);
            ++checked;
        });
    for (std::size_t step = 1; step <= 4; ++step) {
        script.tap(win, KeyboardKey::RIGHT);
        script.then([&, step] {
            expect_card_at(app, "A*", expected, step, step);
            ++checked;
        });
    }
    for (std::size_t step = 4; step-- > 2;) {
        script.tap(win, KeyboardKey::LEFT);
        script.then([&, step] {
            expect_card_at(app, "A*", expected, step, 4);
            ++checked;
        });
    }
    script.tap(win, KeyboardKey::ESCAPE);
    click(app, app.panel().step_btn);
    EXPECT_EQ(checked, 7u);
    EXPECT_TRUE(app.code_card_shown());
}

TEST_F(CodeCardTest, OpenedAndClosedItLeavesTheFramesAsTheyWere) {
    run_instantly("BFS");
    app.pass();
    const kit::Image before = app.window().last_frame();
    const std::vector<kit::DrawnText> texts_before = app.window().last_frame_texts();
    tap(KeyboardKey::K);
    EXPECT_FALSE(card_texts(app).empty());
    EXPECT_FALSE(frames_equal(app.window().last_frame(), before));
    tap(KeyboardKey::K);
    EXPECT_TRUE(card_texts(app).empty());
    EXPECT_TRUE(frames_equal(app.window().last_frame(), before));
    EXPECT_EQ(app.window().last_frame_texts(), texts_before);
}

TEST_F(CodeCardTest, BeforeAnyRunItShowsTheChosenAlgorithmsCodeAndTakesNoClicksForTheBoardUnderIt) {
    app.board() = Grid(20, 20);
    choose(app, app.panel().algo_list, list_index("Dijkstra"));
    tap(KeyboardKey::K);
    EXPECT_TRUE(card_says(app, "Dijkstra: pseudo-code"));
    EXPECT_TRUE(lit_lines(app).empty());
    // A cell under the card, and one beside it: only the one beside it takes the click.
    const int size = app.board().get_cell_size();
    const auto cell_centre = [&](int r, int c) {
        return kit::Point{GRID_ORIGIN + c * size + size / 2, GRID_ORIGIN + r * size + size / 2};
    };
    const int under_col = (CODE_CARD_AT.x - GRID_ORIGIN) / size + 2;
    ASSERT_TRUE(on_code_card(cell_centre(1, under_col), code_card_place(app.board())));
    const auto right_click = [&](kit::Point at) {
        app.window().inject_mouse_motion(at);
        app.window().inject_mouse_button(kit::MouseButton::right, true);
        app.pass();
        app.window().inject_mouse_button(kit::MouseButton::right, false);
        app.pass();
    };
    right_click(cell_centre(1, under_col));
    EXPECT_EQ(app.board().get_cell(1, under_col), CellState::Empty);
    right_click(cell_centre(1, 1));
    EXPECT_EQ(app.board().get_cell(1, 1), CellState::Start);
    tap(KeyboardKey::K);
    right_click(cell_centre(1, under_col));
    EXPECT_EQ(app.board().get_cell(1, under_col), CellState::End);
}

// The inspector's box, for a cell beside the card, keeps off it: its lines would mix with
// the card's, since text lies over every box.
TEST_F(CodeCardTest, TheInspectorsBoxKeepsOffTheCard) {
    tap(KeyboardKey::K);
    tap(KeyboardKey::V);
    run_instantly("BFS");
    const Grid& board = app.board();
    const int size = board.get_cell_size();
    const int col = (CODE_CARD_AT.x - GRID_ORIGIN) / size - 1;
    ASSERT_GE(col, 0);
    const kit::Point pointer{GRID_ORIGIN + col * size + size / 2, GRID_ORIGIN + size + size / 2};
    ASSERT_FALSE(on_code_card(pointer, code_card_place(board)));
    app.window().inject_mouse_motion(pointer);
    app.pass();
    app.pass();
    const std::vector<kit::DrawnText> texts = app.window().last_frame_texts();
    const std::string inspected = "Cell " + position_text({1, col}) + ":";
    const auto box_line = std::find_if(texts.begin(), texts.end(),
                                       [&](const kit::DrawnText& t) { return t.text.rfind(inspected, 0) == 0; });
    ASSERT_NE(box_line, texts.end());
    EXPECT_FALSE(on_card(*box_line));
    EXPECT_EQ(card_texts(app).size(), 1 + registered_algorithm("BFS").code->lines.size() + 2);
}

// Every algorithm's card, with a run's step lines below it: the texts keep apart and stay
// inside the card, at the design size and in the window that fits a 1366 by 768 screen.
TEST_F(CodeCardTest, NothingOnAnyCardOverlapsOrLeavesItAtTheDesignSizeOrScaledDown) {
    tap(KeyboardKey::K);
    for (const std::string& algorithm : algorithm_names()) {
        SCOPED_TRACE(algorithm);
        run_instantly(algorithm);
        for (const auto& [width, height] : {std::pair{WINDOW_WIDTH, WINDOW_HEIGHT}, std::pair{1324, 768}}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            app.window().inject_resize(width, height);
            app.pass();
            app.pass();
            InkMeter meter(width, height);
            const kit::Point card_top_left = meter.on_screen(CODE_CARD_AT);
            const kit::Point card_bottom_right =
                meter.on_screen({CODE_CARD_AT.x + CODE_CARD_WIDTH, CODE_CARD_AT.y + CODE_CARD_HEIGHT});
            const std::vector<kit::DrawnText> texts = card_texts(app);
            ASSERT_EQ(texts.size(), 1 + registered_algorithm(algorithm).code->lines.size() + 2);
            expect_apart(texts, meter);
            for (const kit::DrawnText& t : texts) {
                const InkBox box = meter.of(t);
                EXPECT_GT(box.left, card_top_left.x) << t.text;
                EXPECT_GT(box.top, card_top_left.y) << t.text;
                EXPECT_LT(box.right, card_bottom_right.x - 1) << t.text;
                EXPECT_LT(box.bottom, card_bottom_right.y - 1) << t.text;
            }
        }
        // Back at the design size, where the next run's clicks land.
        app.window().inject_resize(WINDOW_WIDTH, WINDOW_HEIGHT);
        app.pass();
    }
}

// The card moves aside rather than hide the start or the end: on boards of every size,
// with the ends anywhere, also in the corner it first takes.
TEST_F(CodeCardTest, ItNeverHidesTheStartOrTheEnd) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const int rows = 5 + static_cast<int>(random() % 66);
        const int cols = 5 + static_cast<int>(random() % 66);
        Grid board(rows, cols);
        const CellPos start{static_cast<int>(random() % rows), static_cast<int>(random() % cols)};
        CellPos end = start;
        // Half the trials put the end in the card's first corner.
        if (trial % 2 == 0) end = {0, cols - 1};
        while (end == start) end = {static_cast<int>(random() % rows), static_cast<int>(random() % cols)};
        board.set_cell(start.first, start.second, CellState::Start);
        board.set_cell(end.first, end.second, CellState::End);
        SCOPED_TRACE(board_to_text(board));
        const kit::Point at = code_card_place(board);
        const BoardGeometry geometry = board.geometry();
        for (const CellPos& cell : {start, end}) {
            for (const kit::Point corner :
                 {kit::Point{geometry.column_edge(cell.second), geometry.row_edge(cell.first)},
                  kit::Point{geometry.column_edge(cell.second + 1) - 1, geometry.row_edge(cell.first + 1) - 1}}) {
                EXPECT_FALSE(on_code_card(corner, at)) << cell.first << "," << cell.second;
            }
        }
    }
}

// Nothing of the card shows through a page over the board: text lies over every box.
TEST_F(CodeCardTest, NoneOfItShowsThroughThePages) {
    tap(KeyboardKey::K);
    run_instantly("A*");
    ASSERT_FALSE(card_texts(app).empty());
    for (const KeyboardKey page : {KeyboardKey::C, KeyboardKey::F1}) {
        tap(page);
        EXPECT_FALSE(card_says(app, "A*: pseudo-code"));
        tap(page);
        EXPECT_TRUE(card_says(app, "A*: pseudo-code"));
    }
}

}  // namespace
