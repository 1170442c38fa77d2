// The side panel as the user reads it: the text lines of a shown frame, with their
// colours and places, and the box behind them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Boards.h"
#include "Pathfinder.h"
#include "Utils.h"

namespace {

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
        g_algo_names = {"BFS", "Greedy", "A*", "Random"};
        g_path_lengths = {-1, -1, -1, -1};
        animation_step = 0.01;
        instant = false;
    }
    void TearDown() override {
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
        return {lines.begin(), lines.begin() + 6};
    }
    static std::vector<Line> lengths(const std::vector<Line>& lines) {
        return {lines.begin() + 6, lines.begin() + 11};
    }

    static void expect_lines(const std::vector<Line>& actual, const std::vector<Line>& expected) {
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
    ASSERT_EQ(lines.size(), 15u);
    expect_lines(info(lines), {
                                  {"=== INFO ===", YELLOW, {1010, 30}},
                                  {"Algorithm:  BFS", WHITE, {1010, 56}},
                                  {"Demo maze:  ingen", WHITE, {1010, 78}},
                                  {"Grid:       20 x 20", WHITE, {1010, 100}},
                                  {"Anim. step: 10 ms", WHITE, {1010, 122}},
                                  {"Instant:    NO", RED, {1010, 144}},
                              });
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
    EXPECT_EQ(frame.at(1000, 20), panel);
    EXPECT_EQ(frame.at(1479, 214), panel);
    EXPECT_EQ(frame.at(1000, 215), background);
    EXPECT_EQ(frame.at(1480, 100), background);
    EXPECT_EQ(frame.at(999, 100), background);
}

}  // namespace
