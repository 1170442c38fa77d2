#pragma once

// The frame's rectangles on their way to the renderer. A board is thousands of small
// rectangles in a handful of colours; drawn one call each, the per-call cost of the
// renderer dominates the frame. The queue instead gathers rectangles that cannot overlap
// one another and sends each colour's rectangles in one call. Since the gathered
// rectangles are disjoint and drawn opaque, the order of those calls changes no pixel:
// the result is that of drawing every rectangle in the order it was queued.

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "WindowKit.h"

namespace kit::detail {

class RectQueue {
public:
    // The queue owns the renderer's draw colour: nobody else may set it.
    explicit RectQueue(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The whole target becomes `color`; whatever is still queued is dropped unseen.
    void clear(Color color);
    // Fills `bounds` with `fill`; when `border` is given, its outermost pixels become the
    // border colour instead. Alpha is written, not blended.
    void add(const SDL_Rect& bounds, Color fill, std::optional<Color> border);
    // Draws everything queued, so that the renderer's target shows it.
    void flush();

private:
    // The queued rectangles of one colour. Its storage keeps its size between flushes, so
    // that a frame like the last one allocates nothing.
    struct Batch {
        Uint32 key = 0;  // the colour's four bytes, for a quick comparison
        Color color;
        std::vector<SDL_Rect> storage;
        std::size_t used = 0;
    };
    static Uint32 key_of(Color color) {
        return static_cast<Uint32>(color.red) << 24 | static_cast<Uint32>(color.green) << 16 |
               static_cast<Uint32>(color.blue) << 8 | color.alpha;
    }
    // Room for `count` more rectangles of `color`, to be written at once. Runs for every
    // rectangle drawn: kept to plain loops and pointers, cheap even in unoptimised builds.
    SDL_Rect* slots(Color color, std::size_t count);
    // Whether `bounds` certainly overlaps nothing queued; tracks a sweep in reading order
    // (rows of rectangles from the top, each row from the left), which is how boards and
    // panels are drawn. Anything else flushes first.
    bool fits_sweep(const SDL_Rect& bounds) const;
    void extend_sweep(const SDL_Rect& bounds);
    void drop_queued();
    void set_draw_color(Color color);

    SDL_Renderer* renderer_;
    std::optional<Color> pending_clear_;
    std::vector<Batch> batches_;
    bool empty_ = true;
    // Everything queued lies above row_top_, or between row_top_ and row_bottom_ and left
    // of row_right_.
    int row_top_ = 0;
    int row_bottom_ = 0;
    int row_right_ = 0;
    std::optional<Color> draw_color_;
};

}  // namespace kit::detail
