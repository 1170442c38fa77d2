// A TexelImage drawn into the frame: each pixel shows the texel its middle lies in, among
// the frame's rectangles in the order drawn; a texel changed shows in the next frame, also
// where nothing else changed; and the picture of a scaled window shows the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KitFixture.h"
#include "TestColours.h"

namespace {

using kit::Color;
using kit::Point;

constexpr Color UNDER{10, 20, 30, 255};
constexpr Color OVER{200, 10, 10, 255};
constexpr Point CLIP{12, 22};
constexpr int CLIP_WIDTH = 30;
constexpr int CLIP_HEIGHT = 18;
constexpr kit::ImagePlacement PLACED{10.25, 20.5, 3.5};

Color texel_colour(int x, int y) {
    return {static_cast<unsigned char>(40 * x), static_cast<unsigned char>(50 * y), 90, 255};
}

class TexelImages : public KitTest {
protected:
    kit::TexelImage image{7, 5, Color::transparent};

    void SetUp() override {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) image.set(x, y, texel_colour(x, y));
        }
    }

    // The background, a rectangle under the image, the image clipped, and a rectangle
    // over part of it.
    void draw() {
        win.setBackgroundColor(BACKGROUND);
        win.draw_rectangle({5, 15}, 50, 40, UNDER);
        win.draw_image(image, PLACED, CLIP, CLIP_WIDTH, CLIP_HEIGHT);
        win.draw_rectangle({30, 30}, 6, 5, OVER);
    }

    // What pixel (x, y) must show, worked out from the placement on its own.
    Color expected(int x, int y) const {
        if (x >= 30 && x < 36 && y >= 30 && y < 35) return OVER;
        if (x >= CLIP.x && x < CLIP.x + CLIP_WIDTH && y >= CLIP.y && y < CLIP.y + CLIP_HEIGHT) {
            const int tx = std::clamp(static_cast<int>(std::floor((x + 0.5 - PLACED.origin_x) / PLACED.texel_size)), 0,
                                      image.width() - 1);
            const int ty = std::clamp(static_cast<int>(std::floor((y + 0.5 - PLACED.origin_y) / PLACED.texel_size)), 0,
                                      image.height() - 1);
            return image.at(tx, ty);
        }
        if (x >= 5 && x < 55 && y >= 15 && y < 55) return UNDER;
        return BACKGROUND;
    }

    void expect_frame(const kit::Image& frame, const char* what) const {
        int wrong = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 70; ++x) {
                const Color want = expected(x, y);
                const Color got = frame.at(x, y);
                if (got.red != want.red || got.green != want.green || got.blue != want.blue) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }
};

TEST_F(TexelImages, EachPixelShowsTheTexelItsMiddleLiesInAmongTheRectangles) {
    win.set_frame_capture(true);
    draw();
    win.next_frame();
    expect_frame(win.last_frame(), "first frame");

    // Two texels changed, everything else as before: only their part is painted again,
    // and it must show; the one on the image's edge shows beyond the edge too, up to the
    // clip.
    image.set(3, 2, OVER);
    image.set(6, 4, UNDER);
    draw();
    win.next_frame();
    EXPECT_EQ(image.at(3, 2), OVER);
    expect_frame(win.last_frame(), "a texel changed");

    // The same again: a frame like the last one.
    draw();
    win.next_frame();
    expect_frame(win.last_frame(), "unchanged");
}

TEST_F(TexelImages, AScaledWindowsPictureShowsTheImageAtTheDesignSize) {
    win.inject_resize(win.width() / 2, win.height() / 2);
    draw();
    win.next_frame();
    win.set_frame_capture(true);
    image.set(1, 1, OVER);
    draw();
    win.next_frame();
    expect_frame(win.last_frame(), "scaled to a half, the picture at the design size");
}

}  // namespace
