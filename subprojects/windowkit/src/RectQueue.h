#pragma once

// The frame's rectangles on their way to the renderer. A board is thousands of small
// rectangles; drawn one call each, the per-call cost of the renderer dominates the frame
// (SDL's OpenGL renderer, for one, issues a draw call for every rectangle of
// SDL_RenderFillRects). The queue instead turns every rectangle into two triangles of
// one batch of geometry and sends the whole batch in one SDL_RenderGeometry call, in the
// order the rectangles were queued: the renderer paints them in that order, so later
// rectangles cover earlier ones exactly as if each were drawn by itself.

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "WindowKit.h"

namespace kit::detail {

class RectQueue {
public:
    // The queue owns the renderer's draw colour and draw blend mode: nobody else may set
    // them.
    explicit RectQueue(SDL_Renderer* renderer);

    // The whole target becomes `color`; whatever is still queued is dropped unseen.
    void clear(Color color);
    // Fills `bounds` with `fill`; when `border` is given, its outermost pixels become the
    // border colour instead. Alpha is written, not blended.
    void add(const SDL_Rect& bounds, Color fill, std::optional<Color> border);
    // Draws everything queued, so that the renderer's target shows it.
    void flush();

private:
    void add_quad(int x, int y, int w, int h, Color color);

    SDL_Renderer* renderer_;
    std::optional<Color> pending_clear_;
    // Four corners per rectangle. Its storage keeps its size between flushes, so that a
    // frame like the last one allocates nothing.
    std::vector<SDL_Vertex> corners_;
    // Two triangles per rectangle over its corners. The same for every frame: it only
    // grows, when a frame holds more rectangles than any before.
    std::vector<int> triangles_;
};

}  // namespace kit::detail
