#include "Viewport.h"

#include <algorithm>

namespace kit::detail {

namespace {

// Rounds toward minus infinity, also for negative numerators (margins left of and above
// the design map to negative coordinates). The divisor is positive.
long long floor_div(long long numerator, long long divisor) {
    const long long quotient = numerator / divisor;
    return numerator % divisor < 0 ? quotient - 1 : quotient;
}

// The device pixel whose middle is nearest the middle of window point `point`, along one
// axis of `window` points and `output` pixels.
int device_of_point(int point, int window, int output) {
    if (window <= 0 || window == output) return point;
    return static_cast<int>(floor_div((2LL * point + 1) * output, 2LL * window));
}

int point_of_device(int device, int window, int output) {
    if (output <= 0 || window == output) return device;
    return static_cast<int>(floor_div(static_cast<long long>(device) * window, output));
}

}  // namespace

Viewport::Viewport(Size design) : design_(design), output_(design), window_(design) {}

Viewport::Viewport(Size design, Size output, Size window)
    : design_(design), output_(output), window_(window) {
    if (design.width <= 0 || design.height <= 0) return;
    // The smaller of output.width / design.width and output.height / design.height,
    // compared without division.
    if (static_cast<long long>(output.width) * design.height <=
        static_cast<long long>(output.height) * design.width) {
        scale_numerator_ = output.width;
        scale_denominator_ = design.width;
    } else {
        scale_numerator_ = output.height;
        scale_denominator_ = design.height;
    }
    // A window shrunk to nothing (minimised) still gets a scale that maps back.
    scale_numerator_ = std::max(scale_numerator_, 1LL);
    offset_ = {(output.width - device_of(design.width, 0)) / 2,
               (output.height - device_of(design.height, 0)) / 2};
}

int Viewport::device_of(int design, int offset) const {
    // Unscaled, as a window of the design's size is: spares the frame thousands of
    // divisions.
    if (scale_numerator_ == scale_denominator_) return offset + design;
    return offset + static_cast<int>(floor_div(
                        2 * design * scale_numerator_ + scale_denominator_,
                        2 * scale_denominator_));
}

// The largest design pixel d with device_of(d) <= device: round(d * scale) <= q holds
// exactly when 2 * d * numerator < (2q + 1) * denominator.
int Viewport::design_of(int device, int offset) const {
    const long long q = device - offset;
    return static_cast<int>(
        floor_div((2 * q + 1) * scale_denominator_ - 1, 2 * scale_numerator_));
}

int Viewport::device_x(int design_x) const { return device_of(design_x, offset_.x); }

int Viewport::device_y(int design_y) const { return device_of(design_y, offset_.y); }

Point Viewport::to_design(Point window_point) const {
    return {design_of(device_of_point(window_point.x, window_.width, output_.width), offset_.x),
            design_of(device_of_point(window_point.y, window_.height, output_.height),
                      offset_.y)};
}

Point Viewport::to_window(Point design_point) const {
    const auto middle = [](int first, int end) { return first + std::max(0, end - first - 1) / 2; };
    const int x = middle(device_x(design_point.x), device_x(design_point.x + 1));
    const int y = middle(device_y(design_point.y), device_y(design_point.y + 1));
    return {point_of_device(x, window_.width, output_.width),
            point_of_device(y, window_.height, output_.height)};
}

bool Viewport::is_identity() const {
    return output_ == design_ && window_ == design_ && offset_ == Point{} &&
           scale_numerator_ == scale_denominator_;
}

Placement place_window(Size design, Point wanted, Point usable_at, Size usable, Frame frame) {
    const bool room = wanted.x - frame.left >= usable_at.x && wanted.y - frame.top >= usable_at.y &&
                      wanted.x + design.width + frame.right <= usable_at.x + usable.width &&
                      wanted.y + design.height + frame.bottom <= usable_at.y + usable.height;
    if (room || design.width <= 0 || design.height <= 0) return {wanted, design};
    const long long room_width = std::max(1, usable.width - frame.left - frame.right);
    const long long room_height = std::max(1, usable.height - frame.top - frame.bottom);
    Size size;
    if (room_width * design.height <= room_height * design.width) {
        size = {static_cast<int>(room_width),
                static_cast<int>(room_width * design.height / design.width)};
    } else {
        size = {static_cast<int>(room_height * design.width / design.height),
                static_cast<int>(room_height)};
    }
    const Point at{usable_at.x + frame.left + (static_cast<int>(room_width) - size.width) / 2,
                   usable_at.y + frame.top + (static_cast<int>(room_height) - size.height) / 2};
    return {at, size};
}

}  // namespace kit::detail
