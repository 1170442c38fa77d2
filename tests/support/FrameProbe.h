#pragma once

#include <functional>
#include <utility>

#include "WindowKit.h"

// A widget that draws nothing and runs a function in every frame the window shows: lets a
// test watch what each frame of a search or a main-loop pass shows, through the kit's own
// frame loop. It never reports an interaction.
class FrameProbe : public kit::Widget {
public:
    explicit FrameProbe(std::function<void()> on_frame)
        : kit::Widget({0, 0}, 0, 0), on_frame_(std::move(on_frame)) {}

private:
    bool update() override {
        on_frame_();
        return false;
    }
    std::function<void()> on_frame_;
};
