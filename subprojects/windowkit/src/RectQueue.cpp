#include "RectQueue.h"

#include <algorithm>

namespace kit::detail {

void RectQueue::clear(Color color) {
    for (Batch& batch : batches_) batch.rects.clear();
    empty_ = true;
    pending_clear_ = color;
}

bool RectQueue::fits_sweep(const SDL_Rect& bounds) const {
    if (empty_) return true;
    const bool below_the_row = bounds.y >= row_bottom_;
    const bool right_in_the_row = bounds.y >= row_top_ && bounds.x >= row_right_;
    return below_the_row || right_in_the_row;
}

void RectQueue::extend_sweep(const SDL_Rect& bounds) {
    if (empty_ || bounds.y >= row_bottom_) {
        row_top_ = bounds.y;
        row_bottom_ = bounds.y + bounds.h;
    } else {
        row_bottom_ = std::max(row_bottom_, bounds.y + bounds.h);
    }
    row_right_ = bounds.x + bounds.w;
    empty_ = false;
}

void RectQueue::add(const SDL_Rect& bounds, Color fill, std::optional<Color> border) {
    if (bounds.w <= 0 || bounds.h <= 0) return;
    if (!fits_sweep(bounds)) flush();
    extend_sweep(bounds);

    const int x = bounds.x;
    const int y = bounds.y;
    const int w = bounds.w;
    const int h = bounds.h;
    if (!border) {
        queue(bounds, fill);
    } else if (w <= 2 || h <= 2) {
        queue(bounds, *border);  // every pixel is an outermost one
    } else {
        queue({x + 1, y + 1, w - 2, h - 2}, fill);
        queue({x, y, w, 1}, *border);
        queue({x, y + h - 1, w, 1}, *border);
        queue({x, y + 1, 1, h - 2}, *border);
        queue({x + w - 1, y + 1, 1, h - 2}, *border);
    }
}

void RectQueue::queue(const SDL_Rect& rect, Color color) {
    for (Batch& batch : batches_) {
        if (batch.color == color) {
            batch.rects.push_back(rect);
            return;
        }
    }
    // Batches emptied by a flush are reused for new colours, keeping their capacity.
    for (Batch& batch : batches_) {
        if (batch.rects.empty()) {
            batch.color = color;
            batch.rects.push_back(rect);
            return;
        }
    }
    batches_.push_back({color, {rect}});
}

void RectQueue::set_draw_color(Color color) {
    if (draw_color_ == color) return;
    SDL_SetRenderDrawColor(renderer_, color.red, color.green, color.blue, color.alpha);
    draw_color_ = color;
}

void RectQueue::flush() {
    if (pending_clear_) {
        set_draw_color(*pending_clear_);
        SDL_RenderClear(renderer_);
        pending_clear_.reset();
    }
    for (Batch& batch : batches_) {
        if (batch.rects.empty()) continue;
        set_draw_color(batch.color);
        SDL_RenderFillRects(renderer_, batch.rects.data(), static_cast<int>(batch.rects.size()));
        batch.rects.clear();
    }
    empty_ = true;
}

}  // namespace kit::detail
