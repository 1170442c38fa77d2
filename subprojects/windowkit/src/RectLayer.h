#pragma once

// The frame's rectangles: the layer under the widgets and the text. A board is thousands
// of small rectangles, and a renderer sent them as shapes pays per shape: SDL's OpenGL
// renderer on a software rasteriser (Mesa's llvmpipe, what machines without a graphics
// driver draw with) spends 0.15 to 0.35 µs on each triangle, two a rectangle, however few
// pixels it covers. The layer paints the rectangles itself instead, into one streaming
// texture of the renderer's output size, and shows that texture with a handful of copies
// whatever the board.
//
// Only what changed is painted and uploaded. The frame's rectangles are compared, call by
// call, with those the texture holds: a pixel shows the last rectangle over it, so the
// pixels that can differ lie in the bounds, old and new, of the calls that differ. That
// box alone is painted again, from every call, and sent to the texture: a step of an
// animation that recolours one cell sends that cell, a frame like the last one nothing.
//
// Showing writes each pixel of the target once: copied from the texture over the stretch
// that rectangles cover in each band of rows, filled with the colour the frame was cleared
// to everywhere else. On llvmpipe a pixel copied from a texture costs two to three times
// one filled with a colour, and much of a window is margin. Every renderer takes this one
// path: on SDL's software renderer one copy of the whole texture would be a little
// cheaper, but the path is still far cheaper there than the shapes were (see docs/performance.md's
// figures).
//
// Painting is exact by construction: whole pixels, each rectangle over the earlier ones
// in the order drawn, its colour and alpha written as they are, never blended; the
// texture is copied and the margins filled without blending, so the window gets those
// very bytes.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Viewport.h"
#include "WindowKit.h"

namespace kit::detail {

// The texels of a TexelImage, in the texture's format, and what changed in them since
// the layer last showed a frame with them: `version` counts the changes, and `changed`
// bounds them (in texels; empty when none).
struct TexelStore {
    int width = 0;
    int height = 0;
    std::vector<Uint32> texels;  // row by row
    std::uint64_t version = 0;
    SDL_Rect changed{0, 0, 0, 0};
};

// One draw_image call: the image, where it lands, and which of its versions was drawn.
struct ImageCall {
    std::shared_ptr<TexelStore> store;
    ImagePlacement placement;
    std::uint64_t version = 0;
    friend bool operator==(const ImageCall& a, const ImageCall& b) {
        return a.store == b.store && a.placement == b.placement && a.version == b.version;
    }
};

// One draw_rectangle call, in the window's design coordinates; or, where `image` is not
// negative, the draw_image call of that index in the frame's images, painted within
// `bounds`.
struct RectangleCall {
    SDL_Rect bounds;
    Color fill;
    std::optional<Color> border;
    int image = -1;

    friend bool operator==(const RectangleCall& a, const RectangleCall& b) {
        return a.bounds.x == b.bounds.x && a.bounds.y == b.bounds.y && a.bounds.w == b.bounds.w &&
               a.bounds.h == b.bounds.h && a.fill == b.fill && a.border == b.border && a.image == b.image;
    }
};

// A frame's rectangles: the colour it was last cleared to and every rectangle drawn
// since, in order, with the images some of them show.
struct FrameRectangles {
    Color cleared_to;
    std::vector<RectangleCall> calls;
    std::vector<ImageCall> images;

    void clear(Color color) {
        cleared_to = color;
        calls.clear();  // keeps its storage: a frame like the last one allocates nothing
        images.clear();
    }
    friend bool operator==(const FrameRectangles&, const FrameRectangles&) = default;
};

// A colour as the texture and a TexelStore hold it.
constexpr Uint32 texture_texel(Color c) {
    return Uint32{c.alpha} << 24 | Uint32{c.red} << 16 | Uint32{c.green} << 8 | Uint32{c.blue};
}

// Where a rectangle of the design lands on the renderer's output. Each edge is mapped by
// itself to a whole device pixel, so that rectangles sharing an edge in the design share
// it on the device too, with no gap and no pixel twice, at any scale.
SDL_Rect to_device(const SDL_Rect& design, const Viewport& viewport);

class RectLayer {
public:
    RectLayer(SDL_Renderer* renderer, const Viewport& viewport);
    ~RectLayer();
    RectLayer(const RectLayer&) = delete;
    RectLayer& operator=(const RectLayer&) = delete;

    // Where the design lies on the output from the next flush on; the whole texture is
    // painted again when it moves or scales.
    void set_viewport(const Viewport& viewport);

    // The frame being drawn starts over, cleared to `color`.
    void clear(Color color);
    // Fills `bounds` with `fill`; when `border` is given, its outermost pixels become the
    // border colour instead.
    void add(const SDL_Rect& bounds, Color fill, std::optional<Color> border);
    // Paints the image placed so within `bounds`.
    void add_image(const SDL_Rect& bounds, std::shared_ptr<TexelStore> store, const ImagePlacement& placement);
    // The frame being drawn becomes a copy of `frame`.
    void redraw(const FrameRectangles& frame);

    // The frame being drawn, and the one last shown.
    const FrameRectangles& drawn() const { return drawn_; }
    const FrameRectangles& shown() const { return shown_; }

    // Draws the frame being drawn over the whole of the renderer's target; it becomes the
    // frame shown, and the next one begins, empty and cleared to the same colour.
    void flush();
    // Paints the frame being drawn at the design's own size into `picture`, whatever the
    // scale the window shows it at.
    void paint_picture(Image& picture) const;
    // After the renderer lost its textures (SDL_RENDER_DEVICE_RESET): the next flush
    // makes the texture again and paints all of it.
    void texture_lost();

private:
    bool fit_texture_to_output();
    SDL_Rect changed_area() const;
    // Where call `now` of the frame being drawn may differ from call `before` of the one
    // shown.
    SDL_Rect changed_between(const RectangleCall& now, const RectangleCall& before) const;
    void paint(const SDL_Rect& area);
    void show_on_target();
    void find_covered_stretches();

    SDL_Renderer* renderer_;
    Viewport viewport_;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    bool texture_blank_ = true;  // nothing painted into it yet
    FrameRectangles drawn_;
    FrameRectangles shown_;  // what the texture holds
    // Of each band of rows of the output, the stretch that rectangles cover: empty
    // where left is not below right.
    struct Stretch {
        int left;
        int right;
        friend bool operator==(const Stretch&, const Stretch&) = default;
    };
    std::vector<Stretch> covered_;
    std::vector<SDL_Rect> uncovered_;  // the rest of the output, where no rectangle lies
};

}  // namespace kit::detail
