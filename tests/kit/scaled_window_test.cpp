// A window of another size than the design: the design scaled and centred with its
// margin in the background colour, the pointer mapped back onto it, text rasterised for
// the scale, pictures still at the design size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FrameCompare.h"
#include "KitFixture.h"
#include "TestColours.h"

namespace {

using kit::Color;
using kit::Point;

constexpr int DESIGN_WIDTH = 1500;
constexpr int DESIGN_HEIGHT = 870;

struct WindowSize {
    int width;
    int height;
};

// Smaller and larger than the design, its shape and others; last the design size again.
const std::vector<WindowSize> SIZES = {
    {750, 435}, {1324, 768}, {1366, 768}, {1000, 870}, {2000, 1000}, {1500, 870},
};

std::string describe(WindowSize s) {
    return "window " + std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Where design edges land in a window of this size, worked out in floating point: the
// scale that fits, the design centred, each edge rounded to the nearest pixel.
class Fit {
public:
    explicit Fit(WindowSize window)
        : scale_(std::min(static_cast<double>(window.width) / DESIGN_WIDTH,
                          static_cast<double>(window.height) / DESIGN_HEIGHT)),
          left_((window.width - edge(DESIGN_WIDTH)) / 2),
          top_((window.height - edge(DESIGN_HEIGHT)) / 2) {}

    int x(int design_x) const { return left_ + edge(design_x); }
    int y(int design_y) const { return top_ + edge(design_y); }
    double scale() const { return scale_; }

private:
    int edge(int design) const { return static_cast<int>(std::floor(design * scale_ + 0.5)); }
    double scale_;
    int left_;
    int top_;
};

struct Rect {
    Point at;
    int width;
    int height;
    Color fill;
    Color border;  // Color::transparent for none
};

// Cells of a board, side by side as the board draws them (41 pixels apart, inset by 2,
// outlined), and a panel beside them.
std::vector<Rect> board_and_panel() {
    std::vector<Rect> rects;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            rects.push_back({{22 + 41 * col, 22 + 41 * row}, 37, 37, FILL, BORDER});
        }
    }
    rects.push_back({{1000, 20}, 480, 195, PANEL, Color::transparent});
    return rects;
}

// What the window must show: the background everywhere, each rectangle's edges where the
// fit puts them, its outline one design pixel wide.
kit::Image expected_screen(const std::vector<Rect>& rects, WindowSize window) {
    const Fit fit(window);
    kit::Image image{window.width, window.height,
                     std::vector<Color>(static_cast<std::size_t>(window.width) * window.height,
                                        BACKGROUND)};
    const auto fill = [&](Point at, int width, int height, Color c) {
        for (int y = fit.y(at.y); y < fit.y(at.y + height); ++y) {
            for (int x = fit.x(at.x); x < fit.x(at.x + width); ++x) {
                image.pixels[static_cast<std::size_t>(y) * window.width + x] = c;
            }
        }
    };
    for (const Rect& r : rects) {
        if (r.border == Color::transparent) {
            fill(r.at, r.width, r.height, r.fill);
        } else {
            fill(r.at, r.width, r.height, r.border);
            fill({r.at.x + 1, r.at.y + 1}, r.width - 2, r.height - 2, r.fill);
        }
    }
    return image;
}

// The same rectangles at the design size, outlines on their own outermost pixels.
kit::Image expected_picture(const std::vector<Rect>& rects) {
    return expected_screen(rects, {DESIGN_WIDTH, DESIGN_HEIGHT});
}

class ScaledWindow : public KitTest {
protected:
    void SetUp() override { win.set_frame_capture(true); }

    void resize(WindowSize size) {
        win.inject_resize(size.width, size.height);
        win.next_frame();
    }

    void show(const std::vector<Rect>& rects) {
        win.setBackgroundColor(BACKGROUND);
        for (const Rect& r : rects) win.draw_rectangle(r.at, r.width, r.height, r.fill, r.border);
        win.next_frame();
    }
};

TEST_F(ScaledWindow, ShowsTheDesignScaledAndCentredWithTheMarginInTheBackground) {
    const std::vector<Rect> rects = board_and_panel();
    for (const WindowSize size : SIZES) {
        SCOPED_TRACE(describe(size));
        resize(size);
        show(rects);
        EXPECT_TRUE(frames_equal(expected_screen(rects, size), win.last_screen_frame()));
        EXPECT_TRUE(frames_equal(expected_picture(rects), win.last_frame()))
            << "the picture of a frame stays at the design size";
        EXPECT_EQ(win.width(), DESIGN_WIDTH);
        EXPECT_EQ(win.height(), DESIGN_HEIGHT);
    }
}

TEST_F(ScaledWindow, AFrameLikeTheLastIsShownWholeAfterAResize) {
    const std::vector<Rect> rects = board_and_panel();
    show(rects);
    show(rects);  // nothing changed: nothing painted anew
    for (const WindowSize size : SIZES) {
        SCOPED_TRACE(describe(size));
        win.inject_resize(size.width, size.height);
        show(rects);
        EXPECT_TRUE(frames_equal(expected_screen(rects, size), win.last_screen_frame()));
    }
}

TEST_F(ScaledWindow, AClickLandsOnTheWidgetUnderThePointerAndNotOnTheMargin) {
    kit::Button button({1100, 300}, 100, 30, "RUN");
    const CallbackCounter clicks(button);
    win.add(button);
    for (const WindowSize size : SIZES) {
        SCOPED_TRACE(describe(size));
        resize(size);
        const int before = clicks.count();
        click(win.window_point_of(button.center()));
        EXPECT_EQ(clicks.count(), before + 1);
        // The button's first and last pixels on the screen, and those just beside it.
        const Fit fit(size);
        const int left = fit.x(1100), right = fit.x(1200) - 1;
        const int top = fit.y(300), bottom = fit.y(330) - 1;
        const int middle_x = fit.x(1150), middle_y = fit.y(315);
        for (const Point p : {Point{left, top}, Point{right, bottom}}) click(p);
        EXPECT_EQ(clicks.count(), before + 3) << "a click on the button's outermost pixels";
        for (const Point p : {Point{left - 1, middle_y}, Point{right + 1, middle_y},
                              Point{middle_x, top - 1}, Point{middle_x, bottom + 1}}) {
            click(p);
        }
        EXPECT_EQ(clicks.count(), before + 3) << "a click just beside the button";
    }

    // A window wider than the design's shape: the margins left and right of it.
    resize({2000, 870});
    const Fit fit({2000, 870});
    click({fit.x(0) - 1, 400});
    EXPECT_LT(win.get_mouse_coordinates().x, 0);
    click({fit.x(DESIGN_WIDTH), 400});
    EXPECT_GE(win.get_mouse_coordinates().x, DESIGN_WIDTH);
    // The button's row, beyond the design's right edge.
    click({1999, fit.y(315)});
    EXPECT_GE(win.get_mouse_coordinates().x, DESIGN_WIDTH);
    EXPECT_EQ(win.get_mouse_coordinates().y, 315);
}

// A glyph stretched from a raster of the design size shows, at twice the size, each of
// its rows twice; rasterised for the scale, neighbouring rows of a line differ.
TEST_F(ScaledWindow, TextIsRasterisedForTheScaleNotStretched) {
    resize({3000, 1740});
    win.setBackgroundColor(PANEL);
    win.draw_text({1010, 30}, "Algorithm: BFS", TEXT, 16, kit::Font::arial);
    win.next_frame();
    const kit::Image& screen = win.last_screen_frame();
    ASSERT_EQ(screen.width, 3000);
    const int left = 2 * 1000, right = 2 * 1200;
    const auto row = [&](int y) {
        return std::vector<Color>(screen.pixels.begin() + y * screen.width + left,
                                  screen.pixels.begin() + y * screen.width + right);
    };
    const auto inked = [&](int y) {
        const std::vector<Color> r = row(y);
        return std::any_of(r.begin(), r.end(), [](Color c) { return !(c == PANEL); });
    };
    std::vector<int> ink_rows;
    for (int y = 2 * 20; y < 2 * 70; ++y) {
        if (inked(y)) ink_rows.push_back(y);
    }
    ASSERT_FALSE(ink_rows.empty()) << "no text where it was drawn";
    int doubled = 0;
    for (const int y : ink_rows) doubled += row(y) == row(y - 1) || row(y) == row(y + 1);
    EXPECT_LT(doubled, static_cast<int>(ink_rows.size()) / 2)
        << doubled << " of " << ink_rows.size() << " rows repeat: a bitmap stretched";
    EXPECT_GE(ink_rows.front(), 2 * 30) << "ink above the text's corner";
    EXPECT_GT(ink_rows.back() - ink_rows.front(), 16)
        << "16 pixel text is twice as tall at twice the scale";
}

}  // namespace
