#pragma once

// A headless window of the program's own size, driven as a user would drive it.

#include <gtest/gtest.h>

#include <memory>

#include "Boards.h"
#include "WindowKit.h"

// A click as a person makes it: the press arrives in one frame, the release in the next.
inline void user_click(kit::AnimationWindow& win, kit::Point at,
                       kit::MouseButton button = kit::MouseButton::left) {
    win.inject_mouse_motion(at);
    win.inject_mouse_button(button, true);
    win.next_frame();
    win.inject_mouse_button(button, false);
    win.next_frame();
}

class KitTest : public ::testing::Test {
protected:
    std::unique_ptr<kit::AnimationWindow> window = make_test_window();
    kit::AnimationWindow& win = *window;

    void click(kit::Point at, kit::MouseButton button = kit::MouseButton::left) {
        user_click(win, at, button);
    }
};

// Counts the runs of a widget's callback.
class CallbackCounter {
public:
    explicit CallbackCounter(kit::Widget& widget) {
        widget.setCallback([this] { ++count_; });
    }
    CallbackCounter(const CallbackCounter&) = delete;
    CallbackCounter& operator=(const CallbackCounter&) = delete;
    int count() const { return count_; }

private:
    int count_ = 0;
};
