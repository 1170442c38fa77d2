// The mapping between the program's design coordinates and a window of another size, and
// where a window that must fit the screen opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Viewport.h"

namespace {

using kit::Point;
using kit::detail::Frame;
using kit::detail::Placement;
using kit::detail::Size;
using kit::detail::Viewport;

constexpr Size DESIGN{1500, 870};

std::string describe(const Viewport& v) {
    return "output " + std::to_string(v.output().width) + "x" + std::to_string(v.output().height);
}

// Windows of one device pixel per point: below, at and above the design's size, of the
// design's shape and of others, so that the margin falls left and right or above and
// below.
const std::vector<Size> WINDOW_SIZES = {
    {500, 290}, {750, 435}, {1324, 768}, {1366, 768}, {1280, 720}, {1241, 720},
    {1500, 870}, {1501, 871}, {1499, 1000}, {2000, 1000}, {3000, 1740}, {777, 1333},
};

TEST(Viewport, ScalesUniformlyAsLargeAsFitsAndCentres) {
    struct Case {
        Size output;
        double scale;
        Point offset;
        Size shown;  // of the whole design, on the device
    };
    const Case cases[] = {
        {{1500, 870}, 1.0, {0, 0}, {1500, 870}},
        {{750, 435}, 0.5, {0, 0}, {750, 435}},
        {{3000, 1740}, 2.0, {0, 0}, {3000, 1740}},
        // 768 / 870 decides; 1500 of it is 1324.14 pixels.
        {{1366, 768}, 768.0 / 870, {21, 0}, {1324, 768}},
        {{1280, 720}, 720.0 / 870, {19, 0}, {1241, 720}},
        // The width decides: margins above and below.
        {{1000, 870}, 1000.0 / 1500, {0, 145}, {1000, 580}},
        {{2000, 1000}, 1000.0 / 870, {138, 0}, {1724, 1000}},
        {{1501, 871}, 1501.0 / 1500, {0, 0}, {1501, 871}},
    };
    for (const Case& c : cases) {
        const Viewport v(DESIGN, c.output, c.output);
        SCOPED_TRACE(describe(v));
        EXPECT_DOUBLE_EQ(v.scale(), c.scale);
        EXPECT_EQ(v.offset(), c.offset);
        EXPECT_EQ(v.device_x(DESIGN.width) - v.device_x(0), c.shown.width);
        EXPECT_EQ(v.device_y(DESIGN.height) - v.device_y(0), c.shown.height);
        EXPECT_EQ(v.is_identity(), c.output == DESIGN);
    }
}

// Each edge is offset + round(edge * scale), halves rounded up.
TEST(Viewport, MapsEachDesignEdgeToTheNearestDevicePixel) {
    struct Case {
        Size output;
        int design;
        int device_x;
        int device_y;
    };
    const Case cases[] = {
        {{750, 435}, 41, 21, 21},      // 20.5 rounds up
        {{750, 435}, 40, 20, 20},
        {{750, 435}, -3, -1, -1},      // -1.5 rounds up too
        {{1366, 768}, 20, 21 + 18, 18},  // 17.66 -> 18
        {{1366, 768}, 61, 21 + 54, 54},  // 53.85 -> 54
        {{1366, 768}, 1500, 21 + 1324, 1324},
        {{3000, 1740}, 37, 74, 74},
        {{2000, 1000}, 20, 138 + 23, 23},  // 22.99 -> 23
        {{1000, 870}, 20, 13, 145 + 13},   // 13.33 -> 13
    };
    for (const Case& c : cases) {
        const Viewport v(DESIGN, c.output, c.output);
        SCOPED_TRACE(describe(v) + ", design edge " + std::to_string(c.design));
        EXPECT_EQ(v.device_x(c.design), c.device_x);
        EXPECT_EQ(v.device_y(c.design), c.device_y);
    }
}

TEST(Viewport, MapsAPointerToTheDesignPixelDrawnUnderIt) {
    struct Case {
        Size output;
        Point window;
        Point design;
    };
    const Case cases[] = {
        {{1500, 870}, {0, 0}, {0, 0}},
        {{1500, 870}, {1499, 869}, {1499, 869}},
        {{1500, 870}, {61, 20}, {61, 20}},
        // Half size: device pixel 10 shows design pixel 20 (19 rounds to an empty span).
        {{750, 435}, {10, 10}, {20, 20}},
        {{750, 435}, {11, 0}, {22, 0}},
        // Double size: two device pixels a design pixel.
        {{3000, 1740}, {41, 40}, {20, 20}},
        {{3000, 1740}, {2999, 1739}, {1499, 869}},
        // The margin left of the design, the first pixel of the design, its last one and
        // the margin right of it.
        {{1366, 768}, {20, 0}, {-1, 0}},
        {{1366, 768}, {21, 0}, {0, 0}},
        {{1366, 768}, {21 + 1323, 767}, {1499, 869}},
        {{1366, 768}, {21 + 1324, 767}, {1500, 869}},
        {{1366, 768}, {0, 100}, {-24, 113}},
        // A cell's first column at 0.88: design 61 begins at device 54.
        {{1366, 768}, {21 + 53, 53}, {60, 60}},
        {{1366, 768}, {21 + 54, 54}, {61, 61}},
        // Margins above and below.
        {{1000, 870}, {0, 144}, {0, -1}},
        {{1000, 870}, {0, 145}, {0, 0}},
        {{1000, 870}, {999, 145 + 580}, {1499, 870}},
    };
    for (const Case& c : cases) {
        const Viewport v(DESIGN, c.output, c.output);
        SCOPED_TRACE(describe(v) + ", window point " + std::to_string(c.window.x) + "," +
                     std::to_string(c.window.y));
        EXPECT_EQ(v.to_design(c.window), c.design);
    }
}

// What the pointer hits is what the frame shows under it: every device pixel lies in the
// span of the design pixel it maps to, and every design pixel shown is reached back.
TEST(Viewport, HitTestingAgreesWithDrawingAtEveryPixelOfEveryScale) {
    for (const Size& size : WINDOW_SIZES) {
        const Viewport v(DESIGN, size, size);
        SCOPED_TRACE(describe(v));
        for (int q = 0; q < size.width; ++q) {
            const int d = v.to_design({q, 0}).x;
            ASSERT_LE(v.device_x(d), q) << "device x " << q << " maps to design " << d;
            ASSERT_LT(q, v.device_x(d + 1)) << "device x " << q << " maps to design " << d;
        }
        for (int q = 0; q < size.height; ++q) {
            const int d = v.to_design({0, q}).y;
            ASSERT_LE(v.device_y(d), q) << "device y " << q << " maps to design " << d;
            ASSERT_LT(q, v.device_y(d + 1)) << "device y " << q << " maps to design " << d;
        }
        for (int d = 0; d < DESIGN.width; ++d) {
            if (v.device_x(d + 1) == v.device_x(d)) continue;  // too thin to show
            ASSERT_EQ(v.to_design(v.to_window({d, 0})).x, d) << "design x " << d;
        }
        for (int d = 0; d < DESIGN.height; ++d) {
            if (v.device_y(d + 1) == v.device_y(d)) continue;
            ASSERT_EQ(v.to_design(v.to_window({0, d})).y, d) << "design y " << d;
        }
    }
}

// Equal cells stay equal on the device, give or take one pixel, and touch without a gap.
TEST(Viewport, CellsOfABoardStayEvenlySpaced) {
    for (const Size& size : WINDOW_SIZES) {
        const Viewport v(DESIGN, size, size);
        SCOPED_TRACE(describe(v));
        for (const int cell : {9, 11, 16, 41, 166}) {
            int narrowest = size.width;
            int widest = 0;
            for (int left = 20; left + cell <= 1000; left += cell) {
                const int width = v.device_x(left + cell) - v.device_x(left);
                narrowest = std::min(narrowest, width);
                widest = std::max(widest, width);
            }
            EXPECT_LE(widest - narrowest, 1) << "cells of " << cell;
        }
    }
}

TEST(Viewport, OnAHighDensityDisplayUsesEveryPixelAndMapsPointsThroughTheWindowSize) {
    const Viewport v(DESIGN, {3000, 1740}, DESIGN);
    EXPECT_DOUBLE_EQ(v.scale(), 2.0);
    EXPECT_FALSE(v.is_identity());
    EXPECT_EQ(v.device_x(21), 42);
    for (const Point p : {Point{0, 0}, Point{20, 20}, Point{61, 439}, Point{1499, 869}}) {
        EXPECT_EQ(v.to_design(p), p) << "window point " << p.x << "," << p.y;
        EXPECT_EQ(v.to_window(p), p) << "design point " << p.x << "," << p.y;
    }
    // A window resized on such a display: 700 by 500 points, 1400 by 1000 pixels.
    const Viewport resized(DESIGN, {1400, 1000}, {700, 500});
    EXPECT_DOUBLE_EQ(resized.scale(), 1400.0 / 1500);
    EXPECT_EQ(resized.offset(), (Point{0, 94}));
    // The point at 46 covers device pixels 92 and 93, the margin above; 47 covers 94,
    // which is design pixel 0, and 95, which is design pixel 1: its middle decides (so
    // does that of point 0 across: pixels 0 and 1).
    EXPECT_EQ(resized.to_design({0, 46}), (Point{1, -1}));
    EXPECT_EQ(resized.to_design({0, 47}), (Point{1, 1}));
    EXPECT_EQ(resized.to_design({699, 499}), (Point{1499, 970}));  // the margin below
}

TEST(WindowPlacement, KeepsTheDesignWhereThereIsRoomElseFitsTheShapeIntoTheUsableArea) {
    struct Case {
        const char* screen;
        Point usable_at;
        Size usable;
        Frame frame;
        Placement expected;
    };
    const Case cases[] = {
        {"1600 by 1000", {0, 0}, {1600, 1000}, {}, {{50, 50}, {1500, 870}}},
        {"1920 by 1080, panel on top", {0, 27}, {1920, 1053}, {}, {{50, 50}, {1500, 870}}},
        {"1920 by 1080, title bar", {0, 0}, {1920, 1080}, {1, 30, 1, 1}, {{50, 50}, {1500, 870}}},
        {"1366 by 768", {0, 0}, {1366, 768}, {}, {{21, 0}, {1324, 768}}},
        {"1280 by 720", {0, 0}, {1280, 720}, {}, {{19, 0}, {1241, 720}}},
        {"1366 by 768, panel on top", {0, 27}, {1366, 741}, {}, {{44, 27}, {1277, 741}}},
        {"1366 by 768, title bar", {0, 0}, {1366, 768}, {1, 30, 1, 1}, {{48, 30}, {1270, 737}}},
        {"exactly the design", {0, 0}, {1500, 870}, {}, {{0, 0}, {1500, 870}}},
        {"1549 by 920: one pixel short", {0, 0}, {1549, 920}, {}, {{0, 11}, {1549, 898}}},
        {"wide and low", {0, 0}, {3000, 700}, {}, {{897, 0}, {1206, 700}}},
        {"narrow and tall", {0, 0}, {1080, 1920}, {}, {{0, 647}, {1080, 626}}},
        {"a display right of the first", {1920, 0}, {1366, 768}, {}, {{1941, 0}, {1324, 768}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const Placement got = kit::detail::place_window(DESIGN, {50, 50}, c.usable_at, c.usable,
                                                        c.frame);
        EXPECT_EQ(got.at, c.expected.at) << "at " << got.at.x << "," << got.at.y;
        EXPECT_EQ(got.size, c.expected.size)
            << "size " << got.size.width << "x" << got.size.height;
    }
}

}  // namespace
