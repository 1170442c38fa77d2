#pragma once

// Where the program's drawing lands in a window of any size, and where a window that fits
// the screen goes. The program draws in its design coordinates (the size it opened the
// window with); the kit shows that picture at one uniform scale, as large as the output
// allows, centred, the spare margin left in the background colour.
//
// Three spaces meet here:
//   design  - the program's coordinates, what it draws in and reads the mouse in;
//   device  - pixels of the renderer's output (on a high-density display more of them
//             than the window has points);
//   window  - the points the display reports mouse positions in.
//
// The scale is kept as an exact fraction, so that every mapping is integer arithmetic and
// gives the same pixel on every machine. Nothing here touches SDL: tests check it with
// tables.

#include "WindowKit.h"

namespace kit::detail {

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Placement {
    Point at;
    Size size;
    friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

class Viewport {
public:
    // Design and device of the same size, one device pixel per window point.
    explicit Viewport(Size design);
    // The design fitted into the output of a window of `window` points.
    Viewport(Size design, Size output, Size window);

    // A design edge on the device: offset + round(edge * scale), halves rounded up. Each
    // edge is mapped by itself, so that rectangles sharing an edge in the design share it
    // on the device too and equal cells stay evenly spaced.
    int device_x(int design_x) const;
    int device_y(int design_y) const;

    // The design pixel shown at a window point: the one whose device pixels hold the
    // device pixel under the point. Points on the margin lie outside the design, left of
    // or above it at negative coordinates, right of or below it beyond its size.
    Point to_design(Point window_point) const;
    // A window point that to_design maps back to `design_point`, the middle one where
    // there are several; for a design pixel too small to show at a scale below one, the
    // point where its neighbour to the right and below begins.
    Point to_window(Point design_point) const;

    // Design and device coincide: nothing is scaled or moved.
    bool is_identity() const;
    double scale() const { return static_cast<double>(scale_numerator_) / scale_denominator_; }
    Size design() const { return design_; }
    Size output() const { return output_; }
    Point offset() const { return offset_; }

    friend bool operator==(const Viewport&, const Viewport&) = default;

private:
    int device_of(int design, int offset) const;
    int design_of(int device, int offset) const;

    Size design_;
    Size output_;
    Size window_;
    // scale = numerator / denominator: the output's width over the design's, or its
    // height over the design's, whichever is smaller.
    long long scale_numerator_ = 1;
    long long scale_denominator_ = 1;
    Point offset_;
};

// Where a window whose drawing area is `design` opens. Where the usable area of the
// display (the screen less its panels) has room for it at `wanted`, it opens there at its
// design size; otherwise at the largest size of the same shape that fits the usable area,
// centred in it. `frame` is what the window manager adds around the drawing area (title
// bar and borders: left, top, right, bottom), as far as known.
struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
Placement place_window(Size design, Point wanted, Point usable_at, Size usable, Frame frame = {});

}  // namespace kit::detail
