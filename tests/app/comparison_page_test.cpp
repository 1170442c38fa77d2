// The comparison page: every algorithm that ran keeps its row, and C shows them all on a
// page over the board, with the path's cost beside its moves; C and Esc close it, F1 and
// the "?" button put the help in its place (never both); the board takes no input while
// it is open; the band beside the board hints at it only once it cannot show every row,
// and nothing of the page or the band overlaps, at the design size or scaled down.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "ui/ComparisonPage.h"
#include "FrameCompare.h"
#include "InkMeter.h"
#include "search/Registry.h"

namespace {

using kit::KeyboardKey;
using kit::MouseButton;

const kit::Color WHITE{255, 255, 255, 255};

// A key pressed in one pass and released in the next.
void tap(Application& app, KeyboardKey key) {
    app.window().inject_key(key, true);
    app.pass();
    app.window().inject_key(key, false);
    app.pass();
}

const std::string PAGE_HEADING = "=== COMPARISON: EVERY ALGORITHM'S LAST RUN ===";
// The page's first table line: its header.
constexpr int PAGE_HEADER_Y = HELP_TOP_Y + HELP_LINE_HEIGHT + HEADING_GAP;
constexpr int PAGE_RIGHT = HELP_PAGE_AT.x + HELP_PAGE_WIDTH;

// A board with room for every algorithm to differ: walls to go round, the end far off.
const std::string BOARD = "S......#../.####..#../......#.#./.#####.#../.......#.E/..#####.../..........";

class ComparisonPageTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        app.window().set_frame_capture(true);
        instant = true;
        app.board() = board_from_text(BOARD);
        app.pass();
    }

    // Runs the algorithms of the list from `first` to before `end`, each with RUN on the board
    // as it is (the marks of the run before aside, which the table sets aside too).
    // The band's hint once every algorithm has run.
    static std::string every_row_hint() {
        std::string hint = "C: all ";
        hint.append(std::to_string(algorithms().size())).append(" rows");
        return hint;
    }

    void run_algorithms(std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            choose(app, app.panel().algo_list, i);
            press_run(app);
        }
    }

    // The texts of the last frame on the page, the band's left out.
    std::vector<kit::DrawnText> page_texts() {
        std::vector<kit::DrawnText> on_page;
        for (const kit::DrawnText& t : app.window().last_frame_texts()) {
            if (t.position.x < PAGE_RIGHT) on_page.push_back(t);
        }
        return on_page;
    }
    // The texts of the page's table line at y.
    std::vector<std::string> page_line(int y) {
        std::vector<std::string> line;
        for (const kit::DrawnText& t : page_texts()) {
            if (t.position.y == y) line.push_back(t.text);
        }
        return line;
    }

    bool page_open() { return app.comparison_page().is_open(); }

    Application app;
};

TEST_F(ComparisonPageTest, KeepsARowForEveryAlgorithmAndShowsThemAllInListOrder) {
    const std::vector<std::string> names = algorithm_names();
    run_algorithms(0, names.size());
    const std::vector<const Comparison::Row*> rows = app.comparison().rows_in_order(names);
    ASSERT_EQ(rows.size(), names.size());

    tap(app, KeyboardKey::C);
    ASSERT_TRUE(page_open());
    const std::vector<kit::DrawnText> texts = page_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, PAGE_HEADING);
    EXPECT_EQ(texts.front().position, (kit::Point{COMPARISON_PAGE_COLUMN_X[0], HELP_TOP_Y}));

    // The header, then a line per algorithm, each cell at its column, all current.
    const auto expect_line = [&](int y, const std::array<std::string, 6>& cells, kit::Color colour) {
        std::vector<kit::DrawnText> line;
        for (const kit::DrawnText& t : texts) {
            if (t.position.y == y) line.push_back(t);
        }
        ASSERT_EQ(line.size(), cells.size()) << "at y " << y;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(line[i].text, cells[i]);
            EXPECT_EQ(line[i].position.x, COMPARISON_PAGE_COLUMN_X[i]) << cells[i];
            EXPECT_EQ(line[i].color, colour) << cells[i];
        }
    };
    expect_line(PAGE_HEADER_Y, COMPARISON_PAGE_HEADER, COLOR_HIGHLIGHT);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::array<std::string, 6> cells = Comparison::page_columns(*rows[i]);
        EXPECT_EQ(cells[0], names[i]);
        expect_line(PAGE_HEADER_Y + static_cast<int>(i + 1) * HELP_LINE_HEIGHT, cells, WHITE);
    }

    // What the rows say on this board without costs, under four-way moves: the searches
    // that promise a cheapest path find one, at a cost equal to their moves.
    const Comparison::Row* dijkstra = app.comparison().row_of("Dijkstra");
    ASSERT_NE(dijkstra, nullptr);
    ASSERT_EQ(dijkstra->outcome, RunOutcome::Found);
    for (const std::string name : {"BFS", "A*", "Dijkstra", "Bidirectional BFS", "Bidirectional Dijkstra", "JPS"}) {
        SCOPED_TRACE(name);
        const std::array<std::string, 6> cells = Comparison::page_columns(*app.comparison().row_of(name));
        EXPECT_EQ(cells[1], std::to_string(dijkstra->path_moves));
        EXPECT_EQ(cells[2], cells[1]) << "a move costs one";
        EXPECT_EQ(cells[4], "shortest");
    }
}

TEST_F(ComparisonPageTest, ARowOfAnEarlierBoardIsGreyOnThePageAsInTheBand) {
    run_algorithms(0, 2);
    app.board().set_cell(0, 1, CellState::Wall);
    tap(app, KeyboardKey::C);
    for (int line = 1; line <= 2; ++line) {
        for (const kit::DrawnText& t : page_texts()) {
            if (t.position.y != PAGE_HEADER_Y + line * HELP_LINE_HEIGHT) continue;
            EXPECT_EQ(t.color, COLOR_EARLIER_BOARD) << t.text;
        }
    }
}

TEST_F(ComparisonPageTest, WithoutARunThePageSaysHowToMakeOne) {
    tap(app, KeyboardKey::C);
    const std::vector<std::string> first_line = page_line(PAGE_HEADER_Y + HELP_LINE_HEIGHT);
    ASSERT_EQ(first_line.size(), 1u);
    EXPECT_EQ(first_line[0], "No algorithm has run yet: RUN, Return and STEP each add a row.");
}

TEST(ComparisonColumns, ThePathsCostIsWholeOrToTwoDecimalsAndOnlyWithAPath) {
    const Grid board = board_from_text("S.E");
    const struct {
        const char* what;
        RunOutcome outcome;
        int moves;
        double cost;
        std::array<std::string, 3> path_cost_against;  // path, cost, vs. shortest
    } cases[] = {
        {"whole", RunOutcome::Found, 2, 2.0, {"2", "2", "shortest"}},
        {"a diagonal", RunOutcome::Found, 3, 2.0 + 1.4142135623730951, {"3", "3.41", "+1.41"}},
        {"dearer cells", RunOutcome::Found, 2, 11.0, {"2", "11", "+9"}},
        {"no path", RunOutcome::NotFound, 0, 0.0, {"-", "-", "-"}},
        {"stopped", RunOutcome::Stopped, 0, 0.0, {"stopped", "-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunReport report;
        report.algorithm = "A*";
        report.outcome = c.outcome;
        report.moves = c.moves;
        report.cost = c.cost;
        report.explored = 7;
        Comparison table;
        table.record(report, board);
        const std::array<std::string, 6> page = Comparison::page_columns(*table.row_of("A*"));
        EXPECT_EQ(page[1], c.path_cost_against[0]);
        EXPECT_EQ(page[2], c.path_cost_against[1]);
        EXPECT_EQ(page[4], c.path_cost_against[2]);
        // The band's columns are the page's, the cost in brackets after the moves where the
        // two differ instead of a column of its own.
        const std::array<std::string, 5> band = Comparison::columns(*table.row_of("A*"));
        const bool cost_differs = page[2] != "-" && page[2] != page[1];
        const std::string path = cost_differs ? page[1] + " (" + page[2] + ")" : page[1];
        EXPECT_EQ(band, (std::array<std::string, 5>{page[0], path, page[3], page[4], page[5]}));
    }
}

TEST_F(ComparisonPageTest, UnderEightMovesACostWithDiagonalsShowsTwoDecimals) {
    app.board() = board_from_text("S..../...../...../...../....E");
    tap(app, KeyboardKey::M);  // 8, no corner cutting
    choose(app, app.panel().algo_list, 4);
    ASSERT_EQ(app.panel().algo_list.getSelectedValue(), "Dijkstra");
    press_run(app);
    tap(app, KeyboardKey::C);
    // Its only row: four diagonal steps, 4 sqrt(2).
    const std::vector<std::string> line = page_line(PAGE_HEADER_Y + HELP_LINE_HEIGHT);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line[0], "Dijkstra");
    EXPECT_EQ(line[1], "4");
    EXPECT_EQ(line[2], "5.66");
    EXPECT_EQ(line[4], "shortest");
}

TEST_F(ComparisonPageTest, COpensAndClosesItEscClosesItAndTheHelpNeverShowsWithIt) {
    const std::function<void()> c_key = [&] { tap(app, KeyboardKey::C); };
    const std::function<void()> esc = [&] { tap(app, KeyboardKey::ESCAPE); };
    const std::function<void()> f1 = [&] { tap(app, KeyboardKey::F1); };
    const std::function<void()> button = [&] { click(app, app.panel().help_btn); };
    enum Shown { Nothing, Comparison, Help };
    const struct {
        const char* what;
        std::function<void()> act;
        Shown shown;
    } steps[] = {
        {"C", c_key, Comparison}, {"C again", c_key, Nothing},  {"C", c_key, Comparison},
        {"Esc", esc, Nothing},    {"C", c_key, Comparison},     {"F1 over it", f1, Help},
        {"C over the help", c_key, Comparison},                 {"? over it", button, Help},
        {"C", c_key, Comparison}, {"F1", f1, Help},             {"Esc", esc, Nothing},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(page_open(), step.shown == Comparison);
        EXPECT_EQ(app.help().is_open(), step.shown == Help);
        EXPECT_EQ(shows_text(app, PAGE_HEADING), step.shown == Comparison);
        EXPECT_EQ(shows_text(app, "=== KEYS ==="), step.shown == Help);
        EXPECT_FALSE(app.window().should_close()) << "the key that closed a page also quit";
    }
    tap(app, KeyboardKey::ESCAPE);
    EXPECT_TRUE(app.window().should_close()) << "Esc quits once no page is open";
}

TEST_F(ComparisonPageTest, WhileOpenTheBoardTakesNoMouseAndNoKeyCommand) {
    const std::string board = "S..../.###./.#E#./.#.#./.....";
    app.board() = board_from_text(board);
    tap(app, KeyboardKey::C);

    const Grid& g = app.board();
    const auto center = [&](int r, int c) {
        const int size = g.get_cell_size();
        return kit::Point{GRID_ORIGIN + c * size + size / 2, GRID_ORIGIN + r * size + size / 2};
    };
    app.window().inject_mouse_motion(center(0, 0));
    app.window().inject_mouse_button(MouseButton::right, true);
    app.pass();
    app.window().inject_mouse_button(MouseButton::right, false);
    app.pass();
    app.window().inject_mouse_motion(center(0, 1));
    app.window().inject_mouse_button(MouseButton::left, true);
    app.pass();
    app.window().inject_mouse_motion(center(4, 4));
    app.pass();
    app.window().inject_mouse_button(MouseButton::left, false);
    app.pass();
    for (const KeyboardKey k : {KeyboardKey::ENTER, KeyboardKey::RIGHT, KeyboardKey::R, KeyboardKey::BACKSPACE,
                                KeyboardKey::NUMPAD_PLUS, KeyboardKey::M, KeyboardKey::B}) {
        tap(app, k);
    }
    EXPECT_EQ(board_to_text(app.board()), board);
    EXPECT_EQ(search_choices.options.moves, Moves::Four) << "M chose a moves rule under the page";
    EXPECT_EQ(app.comparison().row_of("BFS"), nullptr) << "a run began under the page";
    EXPECT_TRUE(page_open()) << "only C and Esc close it";

    tap(app, KeyboardKey::C);
    click_at(app, center(0, 2));
    EXPECT_EQ(app.board().get_cell(0, 2), CellState::Wall) << "the board works again";
}

TEST_F(ComparisonPageTest, F12TakesAPictureOfThePageWhichStaysOpen) {
    run_algorithms(0, 4);
    tap(app, KeyboardKey::C);
    tap(app, KeyboardKey::F12);
    EXPECT_TRUE(page_open());
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    }
    EXPECT_EQ(pictures.size(), 1u);
    EXPECT_EQ(app.notice().text().rfind("Bilde lagret: ", 0), 0u);
}

// Opened and closed again, the page leaves the window as it was; and while at most four
// algorithms ran, the band is as it always was: no hint, a line per algorithm.
TEST_F(ComparisonPageTest, ClosedItChangesNothingAndTheBandHintsAtItOnlyOnceRowsDoNotFit) {
    const auto hint_shown = [&] {
        const std::vector<kit::DrawnText>& texts = app.window().last_frame_texts();
        return std::any_of(texts.begin(), texts.end(),
                           [](const kit::DrawnText& t) { return t.text.rfind("C: all ", 0) == 0; });
    };
    run_algorithms(0, 4);
    EXPECT_FALSE(hint_shown());
    app.pass();
    const kit::Image before = app.window().last_frame();
    const std::vector<kit::DrawnText> texts_before = app.window().last_frame_texts();
    tap(app, KeyboardKey::C);
    tap(app, KeyboardKey::C);
    EXPECT_TRUE(frames_equal(app.window().last_frame(), before));
    EXPECT_EQ(app.window().last_frame_texts(), texts_before);

    run_algorithms(4, 5);
    EXPECT_TRUE(shows_text(app, "C: all 5 rows"));
    run_algorithms(5, algorithms().size());
    EXPECT_TRUE(shows_text(app, every_row_hint()));
}

// Every algorithm ran, the longest names included: the page's texts keep apart and stay
// on it, and so do the band's, its hint and the caption below it, at the design size and
// in the window that fits a 1366 by 768 screen.
TEST_F(ComparisonPageTest, NothingOnThePageOrInTheBandOverlapsAtTheDesignSizeOrScaledDown) {
    run_algorithms(0, algorithm_names().size());
    tap(app, KeyboardKey::C);
    for (const auto& [width, height] : {std::pair{WINDOW_WIDTH, WINDOW_HEIGHT}, std::pair{1324, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        app.window().inject_resize(width, height);
        app.pass();
        app.pass();
        InkMeter meter(width, height);
        std::vector<kit::DrawnText> page;
        std::vector<kit::DrawnText> band;
        for (const kit::DrawnText& t : app.window().last_frame_texts()) {
            if (t.position.x < PAGE_RIGHT) page.push_back(t);
            if (t.position.x >= WX && t.position.y >= RUN_TABLE_Y && t.position.y <= MAZE_CAPTION_Y) band.push_back(t);
        }
        ASSERT_GT(page.size(), algorithms().size() * 6u);
        ASSERT_TRUE(std::any_of(band.begin(), band.end(), [](const auto& t) { return t.text == every_row_hint(); }));
        expect_apart(page, meter);
        expect_apart(band, meter);
        const kit::Point page_top_left = meter.on_screen(HELP_PAGE_AT);
        const kit::Point page_bottom_right =
            meter.on_screen({HELP_PAGE_AT.x + HELP_PAGE_WIDTH, HELP_PAGE_AT.y + HELP_PAGE_HEIGHT});
        for (const kit::DrawnText& t : page) {
            const InkBox box = meter.of(t);
            EXPECT_GT(box.left, page_top_left.x) << t.text;
            EXPECT_GT(box.top, page_top_left.y) << t.text;
            EXPECT_LT(box.right, page_bottom_right.x - 1) << t.text;
            EXPECT_LT(box.bottom, page_bottom_right.y - 1) << t.text;
        }
    }
}

}  // namespace
