// What a frame shows, read back pixel by pixel: rectangles, the background, text.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "FrameCompare.h"
#include "KitFixture.h"
#include "TestColours.h"

namespace {

using kit::Color;
using kit::Point;

constexpr Color TRANSLUCENT{200, 100, 50, 128};

struct Rect {
    Point at;
    int width;
    int height;
    Color fill;
    Color border;  // Color::transparent for none
};

// What the frame must show: each rectangle painted over the earlier ones, its border on
// its own outermost pixels. Colours are written, not blended: a pixel shows the red,
// green and blue of the last rectangle over it whatever its alpha, and the window, having
// no alpha of its own, reads back opaque.
kit::Image paint(const std::vector<Rect>& rects, int width, int height,
                 Color background = BACKGROUND) {
    kit::Image image{width, height, std::vector<Color>(static_cast<std::size_t>(width) * height,
                                                       background)};
    for (const Rect& r : rects) {
        for (int y = std::max(r.at.y, 0); y < std::min(r.at.y + r.height, height); ++y) {
            for (int x = std::max(r.at.x, 0); x < std::min(r.at.x + r.width, width); ++x) {
                const bool outermost = x == r.at.x || y == r.at.y ||
                                       x == r.at.x + r.width - 1 || y == r.at.y + r.height - 1;
                const bool bordered = !(r.border == Color::transparent);
                const Color c = outermost && bordered ? r.border : r.fill;
                image.pixels[static_cast<std::size_t>(y) * width + x] = {c.red, c.green, c.blue};
            }
        }
    }
    return image;
}

class DrawingTest : public KitTest {
protected:
    void SetUp() override { win.set_frame_capture(true); }

    const kit::Image& show(const std::vector<Rect>& rects, Color background = BACKGROUND) {
        win.setBackgroundColor(background);
        for (const Rect& r : rects) win.draw_rectangle(r.at, r.width, r.height, r.fill, r.border);
        win.next_frame();
        return win.last_frame();
    }
};

TEST_F(DrawingTest, ARectangleIsFilledAndOutlinedOnItsOwnOutermostPixels) {
    // A Visited cell of the 20 by 20 board: cell (0, 0) at (20, 20), size 41, inset 2.
    const Rect cell{{22, 22}, 37, 37, FILL, BORDER};
    const kit::Image& frame = show({cell});
    EXPECT_EQ(frame.at(24, 24), FILL);
    EXPECT_EQ(frame.at(40, 40), FILL);
    for (const Point p : {Point{22, 22}, Point{58, 22}, Point{22, 58}, Point{58, 58},
                          Point{40, 22}, Point{22, 40}, Point{58, 40}, Point{40, 58}}) {
        EXPECT_EQ(frame.at(p.x, p.y), BORDER) << p.x << ", " << p.y;
    }
    for (const Point p : {Point{21, 22}, Point{22, 21}, Point{59, 40}, Point{40, 59}}) {
        EXPECT_EQ(frame.at(p.x, p.y), BACKGROUND) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(frames_equal(paint({cell}, win.width(), win.height()), frame));
}

TEST_F(DrawingTest, RectanglesOfEveryShapeShowExactlyTheirPixels) {
    const std::vector<Rect> cases[] = {
        {{{1000, 20}, 480, 195, PANEL, Color::transparent}},  // no border: fill to the edge
        {{{100, 100}, 1, 1, FILL, BORDER}},                    // all outline
        {{{100, 100}, 2, 7, FILL, BORDER}},
        {{{100, 100}, 7, 2, FILL, BORDER}},
        {{{100, 100}, 3, 3, FILL, BORDER}},  // one pixel of fill
        {{{100, 100}, 0, 10, FILL, BORDER}, {{100, 100}, 10, -3, FILL, BORDER}},  // nothing
        {{{-5, -5}, 20, 20, FILL, BORDER}, {{1490, 860}, 20, 20, FILL, BORDER}},  // clipped
        {{{0, 0}, 1500, 870, FILL, BORDER}},  // the whole window: outline on its last pixels
        {{{1499, 300}, 1, 40, FILL, Color::transparent}, {{300, 869}, 40, 1, FILL, BORDER}},
        {{{100, 100}, 40, 30, TRANSLUCENT, {10, 20, 30, 0}}},  // alpha written, not blended
    };
    for (const std::vector<Rect>& rects : cases) {
        SCOPED_TRACE(::testing::Message() << "first at " << rects[0].at.x << ", " << rects[0].at.y
                                          << ", " << rects[0].width << " by " << rects[0].height);
        EXPECT_TRUE(frames_equal(paint(rects, win.width(), win.height()), show(rects)));
    }
}

// The kit sends many rectangles at once; what shows must still be as if each one were
// painted in turn over the ones before it.
TEST_F(DrawingTest, LaterRectanglesCoverEarlierOnesWhereverTheyOverlap) {
    const Color palette[] = {FILL, BORDER, PANEL, {245, 245, 245, 255}, {255, 50, 50, 255}};
    std::mt19937 random(20240611);
    const auto any_color = [&] { return palette[random() % std::size(palette)]; };
    for (int round = 0; round < 6; ++round) {
        std::vector<Rect> rects;
        // A board in reading order, as the program draws it...
        const int cell = round % 2 == 0 ? 9 : 27;
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 20; ++c) {
                rects.push_back({{20 + c * cell + 2, 20 + r * cell + 2}, cell - 4, cell - 4,
                                 any_color(), BORDER});
            }
        }
        // ...with rectangles anywhere over it and in between.
        for (int i = 0; i < 150; ++i) {
            const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
            // Braced initialisers run left to right: the same seed gives the same frame.
            const Rect r{{below(700) - 20, below(600) - 20}, below(90), below(90), any_color(),
                         below(3) == 0 ? Color::transparent : any_color()};
            rects.insert(rects.begin() + static_cast<long>(random() % rects.size()), r);
        }
        SCOPED_TRACE(round);
        EXPECT_TRUE(frames_equal(paint(rects, win.width(), win.height()), show(rects)));
    }
}

// A board of outlined cells in reading order, as the program draws one; the fills take
// turns through a few colours.
std::vector<Rect> board(int side, int pitch) {
    const Color fills[] = {FILL, PANEL, {245, 245, 245, 255}, {255, 50, 50, 255}};
    std::vector<Rect> cells;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            cells.push_back({{20 + c * pitch + 1, 20 + r * pitch + 1}, pitch - 2, pitch - 2,
                             fills[(r * 3 + c) % std::size(fills)], BORDER});
        }
    }
    return cells;
}

// The window keeps what it showed last and paints again only where the rectangles
// changed; each frame must still show exactly its own rectangles, whatever came before.
// The cases run one after another in one window.
TEST_F(DrawingTest, EachFrameShowsItsOwnRectanglesWhateverTheFrameBeforeShowed) {
    const std::vector<Rect> cells = board(85, 11);
    // `rects` with one rectangle changed.
    const auto changed = [](std::vector<Rect> rects, std::size_t which, Color fill, Color border) {
        rects.at(which).fill = fill;
        rects.at(which).border = border;
        return rects;
    };
    const std::vector<Rect> one_recoloured = changed(cells, 85 * 40 + 40, TRANSLUCENT, BORDER);
    const std::vector<Rect> far_apart =
        changed(changed(cells, 0, BORDER, BORDER), 85 * 85 - 1, FILL, Color::transparent);
    // A cell recoloured where a rectangle drawn after it covers part of it.
    std::vector<Rect> covered = cells;
    covered.push_back(
        {{20 + 11 * 10 + 5, 20 + 11 * 10 + 5}, 40, 40, TRANSLUCENT, Color::transparent});
    const std::vector<Rect> covered_recoloured = changed(covered, 85 * 10 + 10, BORDER, BORDER);
    const Rect lone{{300, 300}, 50, 50, FILL, BORDER};
    const Rect moved{{1200, 700}, 50, 50, FILL, BORDER};
    const Rect past_the_corner{{1480, 850}, 40, 40, FILL, BORDER};

    struct Case {
        const char* what;
        std::vector<Rect> before;
        std::vector<Rect> after;
        Color background_after = BACKGROUND;
    };
    const std::vector<Case> cases = {
        {"the same frame again", cells, cells},
        {"one cell recoloured", cells, one_recoloured},
        {"the first and the last cell changed", cells, far_apart},
        {"a cell recoloured under a later rectangle", covered, covered_recoloured},
        {"a rectangle moved", {lone}, {moved}},
        {"a rectangle past the window's corner recoloured", {past_the_corner},
         {{past_the_corner.at, 40, 40, PANEL, BORDER}}},
        {"one rectangle after thousands", cells, {lone}},
        {"thousands of rectangles after one", {lone}, cells},
        {"larger cells after smaller ones", board(70, 12), board(20, 41)},
        {"smaller cells after larger ones", board(20, 41), board(70, 12)},
        {"the same rectangles on another background", cells, cells, PANEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.before);
        EXPECT_TRUE(frames_equal(paint(c.after, win.width(), win.height(), c.background_after),
                                 show(c.after, c.background_after)));
    }
}

TEST_F(DrawingTest, SettingTheBackgroundWipesWhatWasDrawnBeforeInTheFrame) {
    win.draw_rectangle({100, 100}, 50, 50, FILL, BORDER);
    win.setBackgroundColor(PANEL);
    win.next_frame();
    EXPECT_TRUE(frames_equal(paint({{{0, 0}, win.width(), win.height(), PANEL, Color::transparent}},
                                   win.width(), win.height()),
                             win.last_frame()));
}

TEST_F(DrawingTest, EachFrameStartsClearedToTheBackground) {
    show({{{100, 100}, 50, 50, FILL, BORDER}});
    win.next_frame();
    EXPECT_TRUE(frames_equal(paint({}, win.width(), win.height()), win.last_frame()));
}

bool inked(const kit::Image& frame, int left, int top, int right, int bottom, Color ground) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!(frame.at(x, y) == ground)) return true;
        }
    }
    return false;
}

TEST_F(DrawingTest, TextShowsOverTheRectanglesOfItsFrameFromItsTopLeftCorner) {
    win.setBackgroundColor(BACKGROUND);
    win.draw_text({1010, 30}, "=== INFO ===", TEXT, 16, kit::Font::arial);
    win.draw_text({1010, 300}, "Algorithm:  BFS", TEXT, 32, kit::Font::arial);
    win.draw_rectangle({1000, 20}, 480, 400, PANEL);  // drawn after the text, yet under it
    win.next_frame();
    const kit::Image& frame = win.last_frame();

    EXPECT_TRUE(inked(frame, 1010, 30, 1110, 46, PANEL));
    EXPECT_FALSE(inked(frame, 1000, 20, 1008, 60, PANEL)) << "ink left of the text's corner";
    EXPECT_FALSE(inked(frame, 1000, 20, 1200, 29, PANEL)) << "ink above the text's corner";
    EXPECT_FALSE(inked(frame, 1000, 50, 1200, 290, PANEL)) << "ink below a 16 px line";
    EXPECT_TRUE(inked(frame, 1010, 318, 1200, 332, PANEL)) << "32 px text is as tall as that";

    EXPECT_EQ(win.last_frame_texts(),
              (std::vector<kit::DrawnText>{{{1010, 30}, "=== INFO ===", TEXT, 16},
                                           {{1010, 300}, "Algorithm:  BFS", TEXT, 32}}));
    win.next_frame();
    EXPECT_TRUE(win.last_frame_texts().empty()) << "texts belong to the frame they were drawn in";
    EXPECT_FALSE(inked(win.last_frame(), 1000, 20, 1480, 420, BACKGROUND));
}

}  // namespace
