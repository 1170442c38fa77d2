/*
 * Compares two images pixel by pixel and builds a test result that carries its own failure
 * message, starting as a failure and turned to success only if no pixel differs.
 */
#pragma once

#include <gtest/gtest.h>

#include "WindowKit.h"

// Whether a frame shows exactly the expected pixels; if not, the first few that differ.
inline ::testing::AssertionResult frames_equal(const kit::Image& expected,
                                               const kit::Image& shown) {
    // Must come first: the loops take their bounds from one image and index both.
    if (shown.width != expected.width || shown.height != expected.height) {
        return ::testing::AssertionFailure()
               << "frame of " << shown.width << " by " << shown.height;
    }
    int wrong = 0;
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const kit::Color e = expected.at(x, y);
            const kit::Color s = shown.at(x, y);
            if (e == s) continue;
            // Counting goes on past the fifth mismatch, so with 8 wrong pixels five are described
            // and the total still says 8.
            if (++wrong <= 5) {
                result << "(" << x << ", " << y << ") shows " << int(s.red) << "," << int(s.green)
                       << "," << int(s.blue) << " instead of " << int(e.red) << ","
                       << int(e.green) << "," << int(e.blue) << "\n";
            }
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return result << wrong << " pixels differ";
}
