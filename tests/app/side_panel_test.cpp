// The side panel as the user reads it: the text lines of a shown frame, with their
// colours and places, and the box behind them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Boards.h"
#include "Pathfinder.h"
#include "Utils.h"

namespace {

// Draws the panel straight into a test window, without the program around it, and compares the
// texts and pixels of the finished frame with fixed values. What the panel shows comes from the
// grid and the finder passed in and from globals: the algorithm names, their path lengths, the
// step and the instant flag. The fixture sets those globals before each test. The helpers that
// split the lines go by drawing order, six information lines, then five length lines, then the
// widget labels, so a line added in between shifts what they return.
const kit::Color WHITE{255, 255, 255, 255};
const kit::Color YELLOW{255, 255, 0, 255};
const kit::Color HIGHLIGHT{255, 220, 80, 255};
const kit::Color GREY{150, 150, 150, 255};
const kit::Color GREEN{100, 255, 100, 255};
const kit::Color RED{255, 100, 100, 255};

struct Line {
    std::string text;
    kit::Color color;
    kit::Point at;
};

class SidePanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Names and lengths are matched by index. A length of -1 is shown as a dash, while 0
        // counts as a length.
        g_algo_names = {"BFS", "Greedy", "A*", "Random"};
        g_path_lengths = {-1, -1, -1, -1};
        animation_step = 0.01;
        instant = false;
    }
    void TearDown() override {
        // Tests here change these two globals, so they are put back for whatever runs next in the
        // same process.
        animation_step = 0.01;
        instant = false;
    }

    // The panel's lines of one shown frame, in the order drawn.
    std::vector<Line> shown(const Grid& grid, const PathfinderBase& p) {
        grid_copy = grid;
        grid_copy.draw(*win);
        draw_panel(*win, grid_copy, p);
        win->next_frame();
        std::vector<Line> lines;
        for (const kit::DrawnText& t : win->last_frame_texts()) {
            EXPECT_EQ(t.font_size, 16u) << t.text;
            lines.push_back({t.text, t.color, t.position});
        }
        return lines;
    }

    // The information column (6 lines) and the path-length column (5 lines).
    static std::vector<Line> info(const std::vector<Line>& lines) {
        // Needs at least six lines and counts on a grid without a board file; tests that set one
        // find their line by text or position instead.
        return {lines.begin(), lines.begin() + 6};
    }
    static std::vector<Line> lengths(const std::vector<Line>& lines) {
        // A heading and one line for each of the four names from SetUp. The range needs at least
        // eleven lines.
        return {lines.begin() + 6, lines.begin() + 11};
    }

    static void expect_lines(const std::vector<Line>& actual, const std::vector<Line>& expected) {
        // ASSERT returns from this helper alone: it keeps the loop from reading past a shorter
        // vector, but the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].text);
            EXPECT_EQ(actual[i].text, expected[i].text);
            EXPECT_EQ(actual[i].color, expected[i].color);
            EXPECT_EQ(actual[i].at, expected[i].at);
        }
    }

    std::unique_ptr<kit::AnimationWindow> win = make_test_window();
    Grid grid_copy{20, 20};
    PathFinder bfs;
    ASTARFinder astar;
};

TEST_F(SidePanel, AtStart) {
    const std::vector<Line> lines = shown(Grid(20, 20), bfs);
    // 6 information lines, 5 length lines and 4 widget labels. A shorter result stops the test
    // before the slices below run past the end.
    ASSERT_EQ(lines.size(), 15u);
    expect_lines(info(lines), {
                                  {"=== INFO ===", YELLOW, {1010, 30}},
                                  {"Algorithm:  BFS", WHITE, {1010, 56}},
                                  {"Demo maze:  ingen", WHITE, {1010, 78}},
                                  {"Grid:       20 x 20", WHITE, {1010, 100}},
                                  {"Anim. step: 10 ms", WHITE, {1010, 122}},
                                  {"Instant:    NO", RED, {1010, 144}},
                              });
    // BFS is highlighted without a recorded length, since the colour follows the finder passed to
    // the panel.
    expect_lines(lengths(lines), {
                                     {"=== PATHLENGTH ===", HIGHLIGHT, {1240, 30}},
                                     {"BFS: -", HIGHLIGHT, {1240, 56}},
                                     {"Greedy: -", WHITE, {1240, 78}},
                                     {"A*: -", WHITE, {1240, 100}},
                                     {"Random: -", WHITE, {1240, 122}},
                                 });
    expect_lines({lines.begin() + 11, lines.end()}, {
                                                        {"Maze", WHITE, {1010, 515}},
                                                        {"File", WHITE, {1010, 650}},
                                                        {"Anim. step", WHITE, {1010, 720}},
                                                        {"Grid size", WHITE, {1250, 650}},
                                                    });
}

TEST_F(SidePanel, InstantGreysTheStepAndSaysYes) {
    instant = true;
    animation_step = 0.1;
    const std::vector<Line> lines = shown(Grid(20, 20), bfs);
    EXPECT_EQ(lines[4].text, "Anim. step: 100 ms");
    EXPECT_EQ(lines[4].color, GREY);
    EXPECT_EQ(lines[5].text, "Instant:    YES");
    EXPECT_EQ(lines[5].color, GREEN);
}

TEST_F(SidePanel, ShowsTheRecordedLengthsAndHighlightsTheAlgorithmShown) {
    g_path_lengths = {8, -1, 17, 0};
    Grid grid(25, 25);
    // Demo 0 is a real choice and shown as 0, where a grid without one says "ingen".
    grid.set_current_demo(0);
    const std::vector<Line> lines = shown(grid, astar);
    EXPECT_EQ(lines[1].text, "Algorithm:  A*");
    EXPECT_EQ(lines[2].text, "Demo maze:  0");
    EXPECT_EQ(lines[3].text, "Grid:       25 x 25");
    expect_lines(lengths(lines), {
                                     {"=== PATHLENGTH ===", HIGHLIGHT, {1240, 30}},
                                     {"BFS: 8", WHITE, {1240, 56}},
                                     {"Greedy: -", WHITE, {1240, 78}},
                                     {"A*: 17", HIGHLIGHT, {1240, 100}},
                                     {"Random: 0", WHITE, {1240, 122}},
                                 });
}

TEST_F(SidePanel, StepShowsWholeMillisecondsForEverySliderValue) {
    for (int ms = 0; ms <= 100; ++ms) {
        // Dividing by 1000.0 keeps the fraction; integer division would give 0 for 0 to 99. Values
        // such as 0.001 have no exact double, so cutting off instead of rounding could show one
        // millisecond too few.
        animation_step = ms / 1000.0;
        const std::vector<Line> lines = shown(Grid(5, 5), bfs);
        ASSERT_EQ(lines[4].text, "Anim. step: " + std::to_string(ms) + " ms");
    }
}

TEST_F(SidePanel, BoxIsDrawnBehindTheTextRightOfTheGridArea) {
    win->set_frame_capture(true);
    shown(Grid(20, 20), bfs);
    const kit::Image& frame = win->last_frame();
    const kit::Color panel{42, 42, 58, 255};
    const kit::Color background{160, 160, 160, 255};
    // Neighbouring pixels fix three edges of the box: x 1000 is inside and 999 outside, x 1479
    // inside and 1480 outside, y 214 inside and 215 outside.
    EXPECT_EQ(frame.at(1000, 20), panel);
    EXPECT_EQ(frame.at(1479, 214), panel);
    EXPECT_EQ(frame.at(1000, 215), background);
    EXPECT_EQ(frame.at(1480, 100), background);
    EXPECT_EQ(frame.at(999, 100), background);
}

TEST_F(SidePanel, TheLegendNamesEachColourInOneLineBelowTheBoxsLastLine) {
    win->set_frame_capture(true);
    Grid grid(20, 20);
    grid.set_board_file("exercise.txt");  // the box's last possible line shows
    grid.draw(*win);
    draw_panel(*win, grid, bfs);
    win->next_frame();
    // The first frame, without the legend, gives the number of panel texts. In the second the
    // legend is drawn last, so its five texts start at this index.
    const std::size_t panel_texts = win->last_frame_texts().size();
    grid.draw(*win);
    draw_panel(*win, grid, bfs);
    draw_legend(*win);
    win->next_frame();

    const std::vector<kit::DrawnText>& texts = win->last_frame_texts();
    ASSERT_EQ(texts.size(), panel_texts + 5);
    // The information column's last line: "Board file: exercise.txt".
    int last_info_y = 0;
    for (std::size_t i = 0; i < panel_texts; ++i) {
        const kit::Point at = texts[i].position;
        // Leaves out the length column, which starts at x 1240, and the widget labels below the
        // box. The 166 expected next is one line of 22 pixels under "Instant" at 144.
        if (at.x < 1240 && at.y < 215) last_info_y = std::max(last_info_y, at.y);
    }
    ASSERT_EQ(last_info_y, 166);
    const struct {
        const char* name;
        kit::Color colour;
    } expected[] = {{"Start", {50, 255, 20, 255}},
                    {"End", {255, 50, 50, 255}},
                    {"Wall", {245, 230, 110, 255}},
                    {"Explored", {75, 225, 255, 255}},
                    {"Path", {200, 100, 255, 255}}};
    const kit::Image& frame = win->last_frame();
    const kit::DrawnText& first = texts[panel_texts];
    int right_of = 1000;  // the board area ends here
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const kit::DrawnText& t = texts[panel_texts + i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(t.text, expected[i].name);
        EXPECT_EQ(t.color, WHITE);
        EXPECT_EQ(t.font_size, 16u);
        EXPECT_EQ(t.position.y, first.position.y) << "one line";
        // Below the box's last line and inside the box, which ends at y 215.
        EXPECT_GE(t.position.y, last_info_y + 22);
        // With the last line at 166, the two bounds leave y 188 to 199 for the names.
        EXPECT_LE(t.position.y + 16, 215);
        // The swatch, left of its name and level with it, in the colour of the cells.
        EXPECT_EQ(frame.at(t.position.x - 13, t.position.y + 9), expected[i].colour);
        // right_of holds where the previous name starts, so the names run left to right, their
        // starts more than 20 pixels apart. The first must start beyond x 1020.
        EXPECT_GT(t.position.x - 20, right_of);
        right_of = t.position.x;
    }
}

TEST_F(SidePanel, ABoardFileNameWithControlCharactersStaysOnItsLine) {
    Grid grid(20, 20);
    // The hex escape ends at the bracket, which is no hex digit. In the shown name the folder is
    // dropped, the newline becomes two visible characters and the escape byte four.
    grid.set_board_file("boards/two\nlines\x1b[2J.txt");
    const std::vector<Line> lines = shown(grid, bfs);
    const auto named = std::find_if(lines.begin(), lines.end(), [](const Line& line) {
        return line.text.rfind("Board file: ", 0) == 0;
    });
    ASSERT_NE(named, lines.end());
    EXPECT_EQ(named->text, "Board file: two\\nlines\\x1b[2J.txt");
}

}  // namespace
