#include "RectLayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "SdlError.h"

namespace kit::detail {

namespace {

// A format every SDL renderer takes as it is (OpenGL, Direct3D, Metal and the software
// renderer alike), so that an upload is a copy, not a conversion.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

// The rows of the output go in bands of this height when the covered stretches are
// found: fine enough that the margin above and below a board is hardly copied, coarse
// enough that finding them costs next to nothing.
constexpr int BAND_HEIGHT = 16;

constexpr Uint32 texel(Color c) { return texture_texel(c); }

// A pixel of an Image, as four bytes in the Color's own order. (A copy rather than
// std::bit_cast, which the C++ library of the browser build lacks.)
Uint32 image_pixel(Color c) {
    static_assert(sizeof(Color) == sizeof(Uint32));
    Uint32 pixel;
    std::memcpy(&pixel, &c, sizeof pixel);
    return pixel;
}

Color color_of_texel(Uint32 t) {
    return {static_cast<unsigned char>(t >> 16), static_cast<unsigned char>(t >> 8), static_cast<unsigned char>(t),
            static_cast<unsigned char>(t >> 24)};
}

bool same(const RectangleCall& a, const RectangleCall& b) {
    return SDL_RectEquals(&a.bounds, &b.bounds) && a.fill == b.fill && a.border == b.border && a.image == b.image;
}

// The texel of an image's row or column that a pixel shows: the one its middle, at
// `design` in the design, lies in; the nearest edge texel beyond the image.
int texel_at(double design, double origin, double texel_size, int texels) {
    const double texel = std::floor((design - origin) / texel_size);
    if (!(texel >= 0)) return 0;
    return texel < texels ? static_cast<int>(texel) : texels - 1;
}

// Grows `area` to hold `more` too; an empty rectangle adds nothing.
void take_in(SDL_Rect& area, const SDL_Rect& more) { SDL_UnionRect(&area, &more, &area); }

// The pixels of one area of a picture (the texture as locked for painting, or an Image):
// row by row, `pitch` bytes apart, each colour written as `pixel_of` gives it.
class Canvas {
public:
    Canvas(void* pixels, int pitch, const SDL_Rect& area, const Viewport& viewport,
           Uint32 (*pixel_of)(Color))
        : bytes_(static_cast<unsigned char*>(pixels)),
          pitch_(pitch),
          area_(area),
          viewport_(viewport),
          pixel_of_(pixel_of) {}

    // Fills the part of `device` that lies in the area.
    void fill(const SDL_Rect& device, Color color) {
        const Uint32 value = pixel_of_(color);
        SDL_Rect part;
        if (SDL_IntersectRect(&device, &area_, &part) == SDL_FALSE) return;
        for (int y = part.y; y < part.y + part.h; ++y) {
            unsigned char* row = bytes_ + static_cast<std::ptrdiff_t>(y - area_.y) * pitch_;
            std::fill_n(reinterpret_cast<Uint32*>(row) + (part.x - area_.x), part.w, value);
        }
    }

    // Paints one rectangle over what the area shows.
    void paint(const RectangleCall& call, const FrameRectangles& frame) {
        const SDL_Rect& b = call.bounds;
        if (call.image >= 0) {
            paint_image(to_device(b, viewport_), frame.images[static_cast<std::size_t>(call.image)]);
            return;
        }
        if (!call.border) {
            fill(to_device(b, viewport_), call.fill);
            return;
        }
        // The outline is the border-coloured rectangle left showing around the fill
        // painted over it; where no pixel is inside the outline, every pixel is an
        // outermost one. Scaled, the outline is one design pixel wide, as many device
        // pixels as that pixel takes.
        fill(to_device(b, viewport_), *call.border);
        if (b.w > 2 && b.h > 2) {
            fill(to_device({b.x + 1, b.y + 1, b.w - 2, b.h - 2}, viewport_), call.fill);
        }
    }

private:
    // Each pixel of `device` in the area becomes the texel its middle shows: the columns'
    // texels are worked out once, so that a row is a gather.
    void paint_image(const SDL_Rect& device, const ImageCall& image) {
        const TexelStore& store = *image.store;
        SDL_Rect part;
        if (store.width <= 0 || store.height <= 0 || SDL_IntersectRect(&device, &area_, &part) == SDL_FALSE) return;
        const ImagePlacement& at = image.placement;
        const double scale = viewport_.scale();
        const Point offset = viewport_.offset();
        const auto design_of = [scale](int pixel, int from) { return (pixel + 0.5 - from) / scale; };
        columns_.resize(static_cast<std::size_t>(part.w));
        for (int i = 0; i < part.w; ++i) {
            columns_[static_cast<std::size_t>(i)] =
                texel_at(design_of(part.x + i, offset.x), at.origin_x, at.texel_size, store.width);
        }
        const bool as_texture = pixel_of_ == texel;
        for (int y = part.y; y < part.y + part.h; ++y) {
            const int row_texel = texel_at(design_of(y, offset.y), at.origin_y, at.texel_size, store.height);
            const Uint32* source = store.texels.data() + static_cast<std::ptrdiff_t>(row_texel) * store.width;
            auto* row = reinterpret_cast<Uint32*>(bytes_ + static_cast<std::ptrdiff_t>(y - area_.y) * pitch_) +
                        (part.x - area_.x);
            if (as_texture) {
                for (int i = 0; i < part.w; ++i) row[i] = source[columns_[static_cast<std::size_t>(i)]];
            } else {
                for (int i = 0; i < part.w; ++i) {
                    row[i] = pixel_of_(color_of_texel(source[columns_[static_cast<std::size_t>(i)]]));
                }
            }
        }
    }

    unsigned char* bytes_;
    int pitch_;
    SDL_Rect area_;
    const Viewport& viewport_;
    Uint32 (*pixel_of_)(Color);
    std::vector<int> columns_;
};

}  // namespace

SDL_Rect to_device(const SDL_Rect& design, const Viewport& viewport) {
    const int left = viewport.device_x(design.x);
    const int top = viewport.device_y(design.y);
    return {left, top, viewport.device_x(design.x + design.w) - left,
            viewport.device_y(design.y + design.h) - top};
}

RectLayer::RectLayer(SDL_Renderer* renderer, const Viewport& viewport)
    : renderer_(renderer), viewport_(viewport) {
    // The layer fills with the draw colour: none writes it, alpha included, as it is.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    fit_texture_to_output();
}

RectLayer::~RectLayer() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void RectLayer::set_viewport(const Viewport& viewport) {
    if (viewport == viewport_) return;
    viewport_ = viewport;
    texture_blank_ = true;
}

void RectLayer::clear(Color color) { drawn_.clear(color); }

void RectLayer::add(const SDL_Rect& bounds, Color fill, std::optional<Color> border) {
    drawn_.calls.push_back({bounds, fill, border});
}

void RectLayer::add_image(const SDL_Rect& bounds, std::shared_ptr<TexelStore> store, const ImagePlacement& placement) {
    const std::uint64_t version = store->version;
    drawn_.calls.push_back({bounds, Color{}, std::nullopt, static_cast<int>(drawn_.images.size())});
    drawn_.images.push_back({std::move(store), placement, version});
}

void RectLayer::redraw(const FrameRectangles& frame) { drawn_ = frame; }

void RectLayer::texture_lost() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void RectLayer::flush() {
    if (fit_texture_to_output()) {
        const SDL_Rect changed = changed_area();
        if (!SDL_RectEmpty(&changed)) paint(changed);
        // The texture now shows each image as it is: its changes so far are painted.
        for (const ImageCall& image : drawn_.images) image.store->changed = {0, 0, 0, 0};
        texture_blank_ = false;
        show_on_target();
    }
    std::swap(drawn_, shown_);
    drawn_.clear(shown_.cleared_to);
}

// The texture has the renderer's output size, so that each of its pixels is one of the
// window's: the copy neither stretches nor blurs anything. False where the output has no
// pixels (a window minimised, on some systems): there is nothing to show.
bool RectLayer::fit_texture_to_output() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        throw_sdl_error("Cannot read the frame size");
    }
    if (width <= 0 || height <= 0) return false;
    if (texture_ != nullptr && width == texture_width_ && height == texture_height_) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STREAMING, width,
                                 height);
    if (texture_ == nullptr) throw_sdl_error("Cannot make the texture the frame is painted in");
    // Copied as it is: its bytes, alpha included, become the window's.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    texture_width_ = width;
    texture_height_ = height;
    texture_blank_ = true;
    return true;
}

// The part of the output where the frame being drawn may differ from what the texture
// holds: the bounds, old and new, of each call that is not what it was, and of the calls
// one frame has beyond the other.
SDL_Rect RectLayer::changed_area() const {
    const SDL_Rect whole{0, 0, texture_width_, texture_height_};
    if (texture_blank_ || drawn_.cleared_to != shown_.cleared_to) return whole;
    const std::vector<RectangleCall>& now = drawn_.calls;
    const std::vector<RectangleCall>& before = shown_.calls;
    const std::size_t common = std::min(now.size(), before.size());
    SDL_Rect area{0, 0, 0, 0};
    for (std::size_t i = 0; i < common; ++i) {
        take_in(area, changed_between(now[i], before[i]));
    }
    for (std::size_t i = common; i < now.size(); ++i) {
        take_in(area, to_device(now[i].bounds, viewport_));
    }
    for (std::size_t i = common; i < before.size(); ++i) {
        take_in(area, to_device(before[i].bounds, viewport_));
    }
    SDL_Rect visible{0, 0, 0, 0};
    SDL_IntersectRect(&area, &whole, &visible);
    return visible;
}

SDL_Rect RectLayer::changed_between(const RectangleCall& now, const RectangleCall& before) const {
    SDL_Rect area{0, 0, 0, 0};
    const SDL_Rect device = to_device(now.bounds, viewport_);
    if (same(now, before)) {
        if (now.image < 0) return area;
        const ImageCall& image = drawn_.images[static_cast<std::size_t>(now.image)];
        const ImageCall& shown_image = shown_.images[static_cast<std::size_t>(before.image)];
        if (image == shown_image) return area;
        if (image.store == shown_image.store && image.placement == shown_image.placement) {
            // The same image in the same place: only its changed texels, a pixel more
            // around them for the rounding.
            const SDL_Rect& texels = image.store->changed;
            if (SDL_RectEmpty(&texels)) return area;
            const ImagePlacement& at = image.placement;
            // A texel on the image's edge also shows beyond it, as far as the call's bounds.
            const TexelStore& store = *image.store;
            const SDL_Rect& b = now.bounds;
            const int left = texels.x == 0 ? b.x : static_cast<int>(std::floor(at.origin_x + texels.x * at.texel_size)) - 1;
            const int top = texels.y == 0 ? b.y : static_cast<int>(std::floor(at.origin_y + texels.y * at.texel_size)) - 1;
            const int right = texels.x + texels.w == store.width
                                  ? b.x + b.w
                                  : static_cast<int>(std::ceil(at.origin_x + (texels.x + texels.w) * at.texel_size)) + 1;
            const int bottom = texels.y + texels.h == store.height
                                   ? b.y + b.h
                                   : static_cast<int>(std::ceil(at.origin_y + (texels.y + texels.h) * at.texel_size)) + 1;
            const SDL_Rect changed = to_device({left, top, right - left, bottom - top}, viewport_);
            SDL_IntersectRect(&changed, &device, &area);
            return area;
        }
    }
    take_in(area, device);
    take_in(area, to_device(before.bounds, viewport_));
    return area;
}

// Writes each pixel of the target once: from the texture over the stretch rectangles
// cover in each band of rows, and in the colour the frame was cleared to everywhere else,
// which is what the texture holds there too.
void RectLayer::show_on_target() {
    find_covered_stretches();
    uncovered_.clear();
    const int bands = static_cast<int>(covered_.size());
    int first = 0;  // of a run of bands with the same stretch, copied together
    for (int band = 1; band <= bands; ++band) {
        const Stretch& s = covered_[static_cast<std::size_t>(first)];
        if (band < bands && covered_[static_cast<std::size_t>(band)] == s) continue;
        const int top = first * BAND_HEIGHT;
        const int height = std::min(band * BAND_HEIGHT, texture_height_) - top;
        if (s.left < s.right) {
            const SDL_Rect part{s.left, top, s.right - s.left, height};
            if (SDL_RenderCopy(renderer_, texture_, &part, &part) != 0) {
                throw_sdl_error("Cannot draw the frame's rectangles");
            }
            if (s.left > 0) uncovered_.push_back({0, top, s.left, height});
            if (s.right < texture_width_) {
                uncovered_.push_back({s.right, top, texture_width_ - s.right, height});
            }
        } else {
            uncovered_.push_back({0, top, texture_width_, height});
        }
        first = band;
    }
    const Color c = drawn_.cleared_to;
    SDL_SetRenderDrawColor(renderer_, c.red, c.green, c.blue, c.alpha);
    SDL_RenderFillRects(renderer_, uncovered_.data(), static_cast<int>(uncovered_.size()));
}

// For each band of rows, the stretch from the leftmost to the rightmost pixel that a
// rectangle of the frame covers in it.
void RectLayer::find_covered_stretches() {
    const SDL_Rect whole{0, 0, texture_width_, texture_height_};
    const int bands = (texture_height_ + BAND_HEIGHT - 1) / BAND_HEIGHT;
    covered_.assign(static_cast<std::size_t>(bands), {texture_width_, 0});
    for (const RectangleCall& call : drawn_.calls) {
        const SDL_Rect device = to_device(call.bounds, viewport_);
        SDL_Rect part;
        if (SDL_IntersectRect(&device, &whole, &part) == SDL_FALSE) continue;
        const int last = (part.y + part.h - 1) / BAND_HEIGHT;
        for (int band = part.y / BAND_HEIGHT; band <= last; ++band) {
            Stretch& s = covered_[static_cast<std::size_t>(band)];
            s.left = std::min(s.left, part.x);
            s.right = std::max(s.right, part.x + part.w);
        }
    }
}

// Paints `area` afresh from the frame being drawn, every pixel of it, and sends it to the
// texture.
void RectLayer::paint(const SDL_Rect& area) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) {
        throw_sdl_error("Cannot paint the frame's rectangles");
    }
    Canvas canvas(pixels, pitch, area, viewport_, texel);
    canvas.fill(area, drawn_.cleared_to);
    for (const RectangleCall& call : drawn_.calls) canvas.paint(call, drawn_);
    SDL_UnlockTexture(texture_);
}

void RectLayer::paint_picture(Image& picture) const {
    const Size design = viewport_.design();
    picture.width = design.width;
    picture.height = design.height;
    picture.pixels.resize(static_cast<std::size_t>(design.width) * design.height);
    const SDL_Rect whole{0, 0, design.width, design.height};
    const Viewport unscaled(design);
    Canvas canvas(picture.pixels.data(), design.width * static_cast<int>(sizeof(Color)), whole,
                  unscaled, image_pixel);
    canvas.fill(whole, drawn_.cleared_to);
    for (const RectangleCall& call : drawn_.calls) canvas.paint(call, drawn_);
}

}  // namespace kit::detail
