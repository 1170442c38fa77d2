// The help on screen: F1 and the "?" button open and close it, Esc closes it without
// quitting; while it is open the board takes neither clicks nor key commands; the page
// covers the board area alone and keeps its columns apart; the hint shows until the help
// was first opened. Every key the program polls is described.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"

namespace {

using kit::KeyboardKey;
using kit::MouseButton;

// A key pressed in one pass and released in the next.
void tap(Application& app, KeyboardKey key) {
    app.window().inject_key(key, true);
    app.pass();
    app.window().inject_key(key, false);
    app.pass();
}

// A point of the board area that no text of the page covers: an empty cell's fill on the
// 20 by 20 board, left of the page's first column.
constexpr kit::Point FREE_POINT{30, 500};

class HelpTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        app.window().set_frame_capture(true);
        app.pass();
    }
    kit::Color at(kit::Point p) { return app.window().last_frame().at(p.x, p.y); }
    bool page_shown() { return at(FREE_POINT) == COLOR_PANEL; }

    Application app;
};

TEST(KeyHelp, DescribesEveryKeyThePollsAnswerToAndNoOther) {
    std::set<KeyboardKey> polled(keys.begin(), keys.end());
    polled.insert(run_keys.begin(), run_keys.end());
    std::multiset<KeyboardKey> described;
    for (const KeyHelp& entry : key_help) {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(entry.name.empty());
        EXPECT_FALSE(entry.does.empty());
        described.insert(entry.keys.begin(), entry.keys.end());
    }
    EXPECT_EQ(std::set<KeyboardKey>(described.begin(), described.end()), polled);
    EXPECT_EQ(described.size(), polled.size()) << "a key described twice";
}

TEST_F(HelpTest, F1EscAndTheButtonOpenAndCloseIt) {
    const std::function<void()> f1 = [&] { tap(app, KeyboardKey::F1); };
    const std::function<void()> esc = [&] { tap(app, KeyboardKey::ESCAPE); };
    const std::function<void()> button = [&] { click(app, app.panel().help_btn); };
    const struct {
        const char* name;
        std::function<void()> open, close;
    } cases[] = {
        {"F1, F1", f1, f1},         {"F1, Esc", f1, esc},         {"F1, ?", f1, button},
        {"?, ?", button, button},   {"?, Esc", button, esc},      {"?, F1", button, f1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_TRUE(app.help().is_open());
        EXPECT_TRUE(page_shown());
        EXPECT_TRUE(shows_text(app, "=== KEYS ==="));
        c.close();
        EXPECT_FALSE(app.help().is_open());
        EXPECT_FALSE(page_shown());
        EXPECT_FALSE(app.window().should_close()) << "the key that closed the help also quit";
    }
    tap(app, KeyboardKey::ESCAPE);
    EXPECT_TRUE(app.window().should_close()) << "Esc quits once the help is closed";
}

TEST_F(HelpTest, TheHintShowsUntilTheHelpIsFirstOpened) {
    EXPECT_TRUE(shows_text(app, "F1: help"));
    // Other first steps leave it: a start placed, a button used.
    app.window().inject_mouse_motion({81, 81});
    app.window().inject_mouse_button(MouseButton::right, true);
    app.pass();
    app.window().inject_mouse_button(MouseButton::right, false);
    app.pass();
    click(app, app.panel().undo_btn);
    EXPECT_TRUE(shows_text(app, "F1: help"));

    tap(app, KeyboardKey::F1);
    EXPECT_FALSE(shows_text(app, "F1: help"));
    tap(app, KeyboardKey::F1);
    EXPECT_FALSE(shows_text(app, "F1: help")) << "back after the help was closed";
}

TEST_F(HelpTest, WhileOpenTheBoardTakesNoMouseAndNoKeyCommand) {
    const std::string board = "S..../.###./.#E#./.#.#./.....";
    app.board() = board_from_text(board);
    tap(app, KeyboardKey::F1);

    const Grid& g = app.board();
    const auto center = [&](int r, int c) {
        const int size = g.get_cell_size();
        return kit::Point{GRID_ORIGIN + c * size + size / 2, GRID_ORIGIN + r * size + size / 2};
    };
    // A right click on the start, a drag from an empty cell and one from a wall.
    app.window().inject_mouse_motion(center(0, 0));
    app.window().inject_mouse_button(MouseButton::right, true);
    app.pass();
    app.window().inject_mouse_button(MouseButton::right, false);
    app.pass();
    for (const kit::Point from : {center(0, 1), center(1, 1)}) {
        app.window().inject_mouse_motion(from);
        app.window().inject_mouse_button(MouseButton::left, true);
        app.pass();
        app.window().inject_mouse_motion(center(4, 4));
        app.pass();
        app.window().inject_mouse_button(MouseButton::left, false);
        app.pass();
    }
    // The board commands of the keyboard: a run, a step, a reset, an undo, a resize.
    for (const KeyboardKey k : {KeyboardKey::ENTER, KeyboardKey::RIGHT, KeyboardKey::R,
                                KeyboardKey::BACKSPACE, KeyboardKey::NUMPAD_PLUS}) {
        tap(app, k);
    }
    EXPECT_EQ(board_to_text(app.board()), board);
    EXPECT_TRUE(app.help().is_open()) << "only F1 and Esc close it";

    // Closed while the left button is held over an empty cell: that press was the page's,
    // so no drag begins when the board shows again; the next press paints.
    app.window().inject_mouse_motion(center(0, 1));
    app.window().inject_mouse_button(MouseButton::left, true);
    app.pass();
    tap(app, KeyboardKey::F1);
    app.window().inject_mouse_motion(center(0, 2));
    app.pass();
    app.window().inject_mouse_button(MouseButton::left, false);
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), board);
    app.window().inject_mouse_button(MouseButton::left, true);
    app.pass();
    app.window().inject_mouse_button(MouseButton::left, false);
    app.pass();
    EXPECT_EQ(app.board().get_cell(0, 2), CellState::Wall) << "the board works again";
}

TEST_F(HelpTest, ThePageCoversTheBoardAreaAloneAndKeepsItsColumnsApart) {
    // Opened and closed once first, so that the hint is gone from both frames compared.
    tap(app, KeyboardKey::F1);
    tap(app, KeyboardKey::F1);
    const kit::Image closed = app.window().last_frame();
    tap(app, KeyboardKey::F1);
    const kit::Image open = app.window().last_frame();

    // A line too long for the right column would spill over the panel.
    const int page_right = GRID_ORIGIN + GRID_AREA_WIDTH - 10;
    for (int y = 0; y < WINDOW_HEIGHT; ++y) {
        for (int x = page_right; x < WINDOW_WIDTH; ++x) {
            ASSERT_EQ(open.at(x, y), closed.at(x, y)) << "at " << x << ", " << y;
        }
    }
    // One too long for the left column would run into the right one. The footer (the
    // dimmed lines) spans both; above it, a strip before the right column is the page's
    // colour alone.
    int footer_y = WINDOW_HEIGHT;
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        if (t.color == COLOR_DIMMED && t.position.x < page_right) {
            footer_y = std::min(footer_y, t.position.y);
        }
    }
    ASSERT_LT(footer_y, WINDOW_HEIGHT) << "no footer";
    for (int y = GRID_ORIGIN + 1; y < footer_y; ++y) {
        for (int x = 505; x < 518; ++x) {
            ASSERT_EQ(open.at(x, y), COLOR_PANEL) << "at " << x << ", " << y;
        }
    }
    // Every text of the page lies on it.
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        if (t.position.x >= page_right) continue;
        EXPECT_GE(t.position.x, GRID_ORIGIN) << t.text;
        EXPECT_GE(t.position.y, GRID_ORIGIN) << t.text;
        EXPECT_LE(t.position.y + static_cast<int>(PANEL_FONT_SIZE),
                  GRID_ORIGIN + GRID_AREA_HEIGHT)
            << t.text;
    }
}

TEST_F(HelpTest, NoCostWrittenOnTheBoardShowsThroughThePage) {
    // Texts are drawn over every rectangle of a frame: a cost written on a cell would
    // stand on the page. Cells of a 20 by 20 board are large enough to carry them.
    for (int i = 0; i < 40; ++i) app.board().set_cost(i, 9);
    const auto costs_written = [&] {
        app.window().capture_next_frame();
        app.pass();
        const auto& texts = app.window().last_frame_texts();
        return std::count_if(texts.begin(), texts.end(), [](const kit::DrawnText& t) { return t.text == "9"; });
    };
    EXPECT_EQ(costs_written(), 40);
    tap(app, KeyboardKey::F1);
    EXPECT_EQ(costs_written(), 0);
    tap(app, KeyboardKey::F1);
    EXPECT_EQ(costs_written(), 40);
}

TEST_F(HelpTest, ThePageNamesEveryButtonOfThePanel) {
    tap(app, KeyboardKey::F1);
    // The names of the page's entries, split where one entry names two controls.
    std::set<std::string> names;
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        if (t.color != COLOR_HIGHLIGHT || t.position.x >= WINDOW_WIDTH / 2) continue;
        std::string::size_type begin = 0;
        for (std::string::size_type end; (end = t.text.find(" / ", begin)) != std::string::npos;
             begin = end + 3) {
            names.insert(t.text.substr(begin, end - begin));
        }
        names.insert(t.text.substr(begin));
    }
    const ControlPanel& p = app.panel();
    for (const kit::Button* b :
         {&p.generate_btn, &p.undo_btn, &p.reset_btn, &p.run_btn, &p.save_btn, &p.load_btn,
          &p.minus_btn, &p.plus_btn, &p.pause_btn, &p.step_btn, &p.stop_btn, &p.help_btn}) {
        EXPECT_TRUE(names.count(b->label())) << b->label();
    }
    EXPECT_TRUE(names.count("RESUME")) << "PAUSE's other label";
}

}  // namespace
