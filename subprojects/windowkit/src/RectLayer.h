#pragma once

// The frame's rectangles, the layer under the widgets and the text. A board is thousands
// of small rectangles: sent to the renderer as shapes, they cost it per shape (SDL's
// OpenGL renderer on a software rasteriser, which every machine without a graphics driver
// draws with, spends about a quarter of a microsecond on each triangle, two a
// rectangle), however few pixels they cover. The layer instead paints them itself, into
// one texture of the renderer's output size, and the renderer copies that texture to the
// window in one call whatever the board.
//
// Only what changed is painted and uploaded: the frame's rectangles are compared, call
// by call, with those the texture holds; the pixels that can differ lie in the bounds of
// the calls that differ (a pixel shows the last rectangle over it, and no other call
// covers it differently), and only that box is painted again, from every call, and sent
// to the texture. A step of an animation that recolours one cell sends that cell's box,
// a frame like the last one nothing at all.
//
// Painting is exact by construction: whole pixels, each rectangle over the earlier ones
// in the order drawn, its colour and alpha written as they are, never blended. The
// texture is copied without blending, so the window shows those very bytes.

#include <SDL.h>

#include <optional>
#include <vector>

#include "WindowKit.h"

namespace kit::detail {

// One draw_rectangle call, in the window's design coordinates.
struct RectangleCall {
    SDL_Rect bounds;
    Color fill;
    std::optional<Color> border;
};

// A frame's rectangles: the colour it was last cleared to and every rectangle drawn
// since, in order.
struct FrameRectangles {
    Color cleared_to;
    std::vector<RectangleCall> calls;

    void clear(Color color) {
        cleared_to = color;
        calls.clear();  // keeps its storage: a frame like the last one allocates nothing
    }
};

// Where a rectangle of the design lands on the renderer's output. Each edge is mapped by
// itself to a whole device pixel, so that rectangles sharing an edge in the design share
// it on the device too, with no gap and no pixel twice, at any scale. The output is the
// design's size for now, and the mapping the identity.
SDL_Rect to_device(const SDL_Rect& design);

class RectLayer {
public:
    explicit RectLayer(SDL_Renderer* renderer);
    ~RectLayer();
    RectLayer(const RectLayer&) = delete;
    RectLayer& operator=(const RectLayer&) = delete;

    // The frame being drawn starts over, cleared to `color`.
    void clear(Color color);
    // Fills `bounds` with `fill`; when `border` is given, its outermost pixels become the
    // border colour instead.
    void add(const SDL_Rect& bounds, Color fill, std::optional<Color> border);
    // The frame being drawn becomes a copy of `frame`.
    void redraw(const FrameRectangles& frame);

    // The frame being drawn, and the one last shown.
    const FrameRectangles& drawn() const { return drawn_; }
    const FrameRectangles& shown() const { return shown_; }

    // Draws the frame being drawn over the whole of the renderer's target; it becomes the
    // frame shown, and the next one begins, empty and cleared to the same colour.
    void flush();
    // After the renderer lost its textures (SDL_RENDER_DEVICE_RESET): the next flush
    // makes the texture again and paints all of it.
    void texture_lost();

private:
    void fit_texture_to_output();
    SDL_Rect changed_area() const;
    void paint(const SDL_Rect& area);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    bool texture_blank_ = true;  // nothing painted into it yet
    FrameRectangles drawn_;
    FrameRectangles shown_;  // what the texture holds
};

}  // namespace kit::detail
