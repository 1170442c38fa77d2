#include "RectQueue.h"

#include <algorithm>

namespace kit::detail {

void RectQueue::clear(Color color) {
    drop_queued();
    pending_clear_ = color;
}

void RectQueue::drop_queued() {
    for (Batch& batch : batches_) batch.used = 0;
    empty_ = true;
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

    if (!border) {
        *slots(fill, 1) = bounds;
        return;
    }
    const int x = bounds.x;
    const int y = bounds.y;
    const int w = bounds.w;
    const int h = bounds.h;
    if (w <= 2 || h <= 2) {
        *slots(*border, 1) = bounds;  // every pixel is an outermost one
        return;
    }
    *slots(fill, 1) = {x + 1, y + 1, w - 2, h - 2};
    SDL_Rect* edges = slots(*border, 4);
    edges[0] = {x, y, w, 1};
    edges[1] = {x, y + h - 1, w, 1};
    edges[2] = {x, y + 1, 1, h - 2};
    edges[3] = {x + w - 1, y + 1, 1, h - 2};
}

SDL_Rect* RectQueue::slots(Color color, std::size_t count) {
    const Uint32 key = key_of(color);
    Batch* const batches = batches_.data();
    const std::size_t batch_count = batches_.size();
    Batch* batch = nullptr;
    Batch* unused = nullptr;
    for (std::size_t i = 0; i < batch_count && batch == nullptr; ++i) {
        if (batches[i].key == key) batch = &batches[i];
        if (unused == nullptr && batches[i].used == 0) unused = &batches[i];
    }
    if (batch == nullptr) {
        // A batch emptied by the last flush takes the new colour, with its storage.
        batch = unused != nullptr ? unused : &batches_.emplace_back();
        batch->key = key;
        batch->color = color;
    }
    const std::size_t needed = batch->used + count;
    if (needed > batch->storage.size()) {
        batch->storage.resize(std::max(needed, 2 * batch->storage.size()));
    }
    SDL_Rect* free = batch->storage.data() + batch->used;
    batch->used = needed;
    return free;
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
    for (const Batch& batch : batches_) {
        if (batch.used == 0) continue;
        set_draw_color(batch.color);
        SDL_RenderFillRects(renderer_, batch.storage.data(), static_cast<int>(batch.used));
    }
    drop_queued();
}

}  // namespace kit::detail
