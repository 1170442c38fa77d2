#include "RectQueue.h"

namespace kit::detail {

namespace {

constexpr int CORNERS_PER_RECT = 4;
constexpr int TRIANGLE_CORNERS_PER_RECT = 6;

SDL_Color sdl_color(Color color) { return {color.red, color.green, color.blue, color.alpha}; }

}  // namespace

RectQueue::RectQueue(SDL_Renderer* renderer) : renderer_(renderer) {
    // Untextured geometry is drawn with the draw blend mode: none writes alpha as it is.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

void RectQueue::clear(Color color) {
    corners_.clear();
    pending_clear_ = color;
}

void RectQueue::add(const SDL_Rect& bounds, Color fill, std::optional<Color> border) {
    const int x = bounds.x;
    const int y = bounds.y;
    const int w = bounds.w;
    const int h = bounds.h;
    if (w <= 0 || h <= 0) return;
    if (!border) {
        add_quad(x, y, w, h, fill);
        return;
    }
    // The outline is the border-coloured rectangle left showing around the fill painted
    // over it; where no pixel is inside the outline, every pixel is an outermost one.
    add_quad(x, y, w, h, *border);
    if (w > 2 && h > 2) add_quad(x + 1, y + 1, w - 2, h - 2, fill);
}

// The corners are whole pixels: each triangle pair then covers exactly the pixels whose
// centres lie inside the rectangle, on every renderer, with no seam and no pixel twice.
void RectQueue::add_quad(int x, int y, int w, int h, Color color) {
    const SDL_Color c = sdl_color(color);
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const auto right = static_cast<float>(x + w);
    const auto bottom = static_cast<float>(y + h);
    corners_.push_back({{left, top}, c, {0, 0}});
    corners_.push_back({{right, top}, c, {0, 0}});
    corners_.push_back({{left, bottom}, c, {0, 0}});
    corners_.push_back({{right, bottom}, c, {0, 0}});
}

void RectQueue::flush() {
    if (pending_clear_) {
        const Color c = *pending_clear_;
        SDL_SetRenderDrawColor(renderer_, c.red, c.green, c.blue, c.alpha);
        SDL_RenderClear(renderer_);
        pending_clear_.reset();
    }
    if (corners_.empty()) return;

    const std::size_t rects = corners_.size() / CORNERS_PER_RECT;
    for (std::size_t rect = triangles_.size() / TRIANGLE_CORNERS_PER_RECT; rect < rects; ++rect) {
        const int first = static_cast<int>(rect) * CORNERS_PER_RECT;
        // Top-left, top-right, bottom-left; then bottom-left, top-right, bottom-right.
        triangles_.insert(triangles_.end(),
                          {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    SDL_RenderGeometry(renderer_, nullptr, corners_.data(), static_cast<int>(corners_.size()),
                       triangles_.data(), static_cast<int>(rects) * TRIANGLE_CORNERS_PER_RECT);
    corners_.clear();
}

}  // namespace kit::detail
