// What a program that opens and saves files gets from the kit: files dropped onto the
// window, Ctrl held, and a picture of one chosen frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameProbe.h"
#include "KitFixture.h"

namespace {

using kit::KeyboardKey;
using kit::Point;

// Fixture whose handler appends each path it is given to dropped; a test that needs another
// handler replaces this one. The inject_ calls only queue input, and next_frame takes it in, so
// the tests inject first, run a frame and then look at the result.
class FilesTest : public KitTest {
protected:
    FilesTest() {
        win.set_file_drop_handler([this](const std::string& path) { dropped.push_back(path); });
    }
    std::vector<std::string> dropped;
};

TEST_F(FilesTest, EachDroppedFileReachesTheHandlerInTheFrameThatTakesItIn) {
    win.inject_file_drop("/boards/first exercise.txt");
    win.inject_file_drop("C:\\boards\\æøå.txt");
    EXPECT_TRUE(dropped.empty()) << "handed over before the next frame";
    win.next_frame();
    EXPECT_EQ(dropped, (std::vector<std::string>{"/boards/first exercise.txt", "C:\\boards\\æøå.txt"}));
    // A second frame with nothing new queued: a drop left in the queue would be handed over again
    // here and make the size 3 or 4.
    win.next_frame();
    EXPECT_EQ(dropped.size(), 2u) << "handed over once";
}

TEST_F(FilesTest, ADropComesAfterTheCallbackOfTheWidgetOperatedInTheSameFrame) {
    kit::Button button({100, 100}, 80, 30, "OK");
    std::vector<std::string> order;
    button.setCallback([&] { order.push_back("button"); });
    win.set_file_drop_handler([&](const std::string& path) { order.push_back(path); });
    win.add(button);

    // The press gets a frame of its own so that the release and the drop share the next one. Both
    // callbacks write to the same list, which therefore records their order.
    win.inject_mouse_motion(button.center());
    win.inject_mouse_button(kit::MouseButton::left, true);
    win.next_frame();
    win.inject_mouse_button(kit::MouseButton::left, false);
    win.inject_file_drop("board.txt");
    win.next_frame();
    EXPECT_EQ(order, (std::vector<std::string>{"button", "board.txt"}));
}

TEST_F(FilesTest, ADropWithoutAHandlerIsIgnored) {
    win.set_file_drop_handler({});
    win.inject_file_drop("board.txt");
    win.next_frame();
    // The handler is back before the second frame, so a drop held over from the frame without one
    // would turn up in dropped.
    win.set_file_drop_handler([this](const std::string& path) { dropped.push_back(path); });
    win.next_frame();
    EXPECT_TRUE(dropped.empty()) << "a drop nobody took is not kept for later";
}

TEST_F(FilesTest, ADropWhileTheErrorBoxIsUpWaitsForTheNextFrame) {
    {
        // Declared before the handler is emptied, since it installs a recording handler of its
        // own; at the end of the block it puts the test program's handler back.
        const DialogRecorder restore_afterwards;
        kit::AnimationWindow::set_error_dialog_handler({});  // the box inside the window
        win.inject_file_drop("board.txt");
        // Queued before the call because show_error_dialog returns only once the box is done. With
        // the drop ahead of Enter, the box meets it while still up.
        win.inject_key(KeyboardKey::ENTER, true);  // answers the box after the drop
        ::testing::internal::CaptureStderr();
        win.show_error_dialog("Kan ikke åpne filen: x");
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(dropped.empty());
    win.inject_key(KeyboardKey::ENTER, false);
    win.next_frame();
    EXPECT_EQ(dropped, std::vector<std::string>{"board.txt"});
}

TEST_F(FilesTest, CtrlIsHeldWhileEitherCtrlKeyIsDown) {
    EXPECT_FALSE(win.is_ctrl_down());
    for (KeyboardKey ctrl : {KeyboardKey::LEFT_CTRL, KeyboardKey::RIGHT_CTRL}) {
        SCOPED_TRACE(static_cast<int>(ctrl));
        win.inject_key(ctrl, true);
        win.next_frame();
        EXPECT_TRUE(win.is_ctrl_down());
        win.inject_key(ctrl, false);
        win.next_frame();
        EXPECT_FALSE(win.is_ctrl_down());
    }
    // With both keys down, letting one go must not clear the state, as a single flag reset by
    // either release would.
    win.inject_key(KeyboardKey::LEFT_CTRL, true);
    win.inject_key(KeyboardKey::RIGHT_CTRL, true);
    win.next_frame();
    win.inject_key(KeyboardKey::LEFT_CTRL, false);
    win.next_frame();
    EXPECT_TRUE(win.is_ctrl_down()) << "the right one is still held";
}

TEST_F(FilesTest, ThePictureOfTheNextFrameIsThatFrameAtDesignSize) {
    int frame = 0;
    FrameProbe counter([&] { ++frame; });
    win.add(counter);
    // Each frame gets its own background colour, so one pixel tells which frame a picture shows.
    const auto draw = [&](kit::Color c) {
        win.setBackgroundColor(c);
        win.draw_text({10, 10}, "frame", kit::Color::yellow, 16, kit::Font::arial);
    };

    draw({1, 2, 3});
    win.next_frame();
    EXPECT_TRUE(win.last_frame().pixels.empty()) << "no picture unless asked for";

    win.capture_next_frame();
    draw({10, 20, 30});
    win.next_frame();
    const kit::Image picture = win.last_frame();
    ASSERT_EQ(picture.width, win.width());
    ASSERT_EQ(picture.height, win.height());
    EXPECT_EQ(picture.at(700, 500), (kit::Color{10, 20, 30, 255}));
    int text_pixels = 0;
    for (int y = 10; y < 30; ++y) {
        // Each comparison adds 1 for a pixel that differs from the background, out of 50 x 20 =
        // 1000 around the text.
        for (int x = 10; x < 60; ++x) text_pixels += picture.at(x, y) != kit::Color{10, 20, 30, 255};
    }
    EXPECT_GT(text_pixels, 20) << "the text is in the picture";

    draw({40, 50, 60});
    win.next_frame();
    EXPECT_EQ(win.last_frame().at(700, 500), (kit::Color{10, 20, 30, 255}))
        << "one frame only: the picture stays that of the frame asked for";
    // Three next_frame calls, three runs of the probe: taking the picture costs no extra pass over
    // the widgets.
    EXPECT_EQ(frame, 3);
}

}  // namespace
