// A loop at rest: frames like the one on the screen are not shown again, and the loop
// sleeps until the user acts; the input that wakes it is answered in the next frame.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "KitFixture.h"

namespace {

using kit::Color;
using kit::KeyboardKey;

constexpr Color CELL{40, 90, 200};
constexpr Color OTHER_CELL{200, 90, 40};
constexpr double NO_WAIT = 0.0;
constexpr double AN_HOUR = 3600.0;

class AtRest : public KitTest {
protected:
    AtRest() { win.add(button); }

    // One frame of a program that draws the same picture while nothing happens.
    void frame(Color cell = CELL, double longest_wait = NO_WAIT) {
        win.draw_rectangle({100, 100}, 40, 40, cell);
        win.draw_text({100, 160}, "text", {255, 255, 255}, 16, kit::Font::arial);
        win.next_frame_at_rest(longest_wait);
    }

    kit::Button button{{300, 300}, 120, 40, "Button"};
};

TEST_F(AtRest, AFrameLikeTheOneShownIsNotShownAgainAndAnyChangeIsShown) {
    frame();
    const long first = win.frames_shown();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(win.frames_shown(), first) << "frames alike are not shown";

    frame(OTHER_CELL);
    EXPECT_EQ(win.frames_shown(), first + 1) << "a rectangle changed";
    win.draw_rectangle({100, 100}, 40, 40, OTHER_CELL);
    win.draw_text({100, 160}, "other text", {255, 255, 255}, 16, kit::Font::arial);
    win.next_frame_at_rest(NO_WAIT);
    EXPECT_EQ(win.frames_shown(), first + 2) << "a text changed";
    frame(OTHER_CELL);
    EXPECT_EQ(win.frames_shown(), first + 3) << "a text gone";

    // The pointer over the button: the frame takes input and lights the button up.
    win.inject_mouse_motion(button.center());
    frame(OTHER_CELL);
    EXPECT_EQ(win.frames_shown(), first + 4);
    for (int i = 0; i < 10; ++i) frame(OTHER_CELL);
    EXPECT_EQ(win.frames_shown(), first + 4);

    // A frame of next_frame() leaves the frame on the screen unknown to the next one.
    win.next_frame();
    frame(OTHER_CELL);
    EXPECT_EQ(win.frames_shown(), first + 6);
    // A picture asked for is taken, alike or not.
    win.capture_next_frame();
    frame(OTHER_CELL);
    EXPECT_EQ(win.frames_shown(), first + 7);
}

TEST_F(AtRest, AClickIsAnsweredInTheFrameItArrivesIn) {
    CallbackCounter clicks(button);
    for (int i = 0; i < 5; ++i) frame();
    const long before = win.frames_shown();
    win.inject_mouse_motion(button.center());
    win.inject_mouse_button(kit::MouseButton::left, true);
    frame();
    win.inject_mouse_button(kit::MouseButton::left, false);
    frame();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_GE(win.frames_shown(), before + 2) << "the button's looks are shown as it is pressed";
}

// The wait itself: a key pressed a moment later, from elsewhere, as a user's key comes,
// ends it (a loop that ignored it would sleep for an hour), and the next frame has it.
TEST_F(AtRest, TheLoopSleepsUntilInputArrivesAndTheNextFrameTakesItIn) {
    for (int i = 0; i < 5; ++i) frame();
    std::thread user([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        win.inject_key(KeyboardKey::SPACE, true);
    });
    frame(CELL, AN_HOUR);
    user.join();
    EXPECT_FALSE(win.is_key_down(KeyboardKey::SPACE));
    frame(CELL, AN_HOUR);
    EXPECT_TRUE(win.is_key_down(KeyboardKey::SPACE));
}

TEST_F(AtRest, TheLoopSleepsNoLongerThanItIsTold) {
    for (int i = 0; i < 5; ++i) frame(CELL, 0.05);  // returns: nothing else would end it
    EXPECT_FALSE(win.should_close());
}

}  // namespace
