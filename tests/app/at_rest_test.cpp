// The program left alone: passes at rest show no frame like the one on the screen, and the
// first input after a rest is answered as in any pass.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "AppDriver.h"
#include "ui/Notice.h"

namespace {

// A pass at rest that never sleeps: with nothing queued, a sleeping pass would wait for
// ever.
constexpr double NO_SLEEP = 0.0;

bool shows_text_containing(Application& app, const std::string& text) {
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        if (t.text.find(text) != std::string::npos) return true;
    }
    return false;
}

class AtRest : public ProgramTest {
protected:
    Application app;
};

TEST_F(AtRest, TheUntouchedProgramShowsNoNewFrameAndAKeyIsAnsweredAtOnce) {
    for (int i = 0; i < 5; ++i) app.pass(NO_SLEEP);
    const long shown = app.window().frames_shown();
    for (int i = 0; i < 20; ++i) app.pass(NO_SLEEP);
    EXPECT_EQ(app.window().frames_shown(), shown) << "frames like the one on the screen";

    // F1: the pass that takes the key in opens the help, the next one shows it.
    app.window().inject_key(kit::KeyboardKey::F1, true);
    app.pass(NO_SLEEP);
    EXPECT_TRUE(app.help().is_open());
    app.pass(NO_SLEEP);
    EXPECT_GT(app.window().frames_shown(), shown);
    EXPECT_TRUE(shows_text_containing(app, "a random maze around the start")) << "the help is on the screen";
}

TEST_F(AtRest, ANoticeIsShownFadingFrameByFrame) {
    for (int i = 0; i < 5; ++i) app.pass(NO_SLEEP);
    app.window().inject_key(kit::KeyboardKey::LEFT_CTRL, true);
    app.window().inject_key(kit::KeyboardKey::S, true);
    app.pass(NO_SLEEP);
    app.pass(NO_SLEEP);
    ASSERT_EQ(app.notice().opacity(Notice::Clock::now()), 255) << "Ctrl+S saved";
    // Fully shown, the notice keeps its look: frames alike are not shown.
    for (int i = 0; i < 5; ++i) app.pass(NO_SLEEP);
    const long while_shown = app.window().frames_shown();
    app.pass(NO_SLEEP);
    EXPECT_EQ(app.window().frames_shown(), while_shown);
    // Fading, it changes from frame to frame, and each frame is shown until it is gone.
    kit::AnimationWindow::wait_for(std::chrono::duration<double>(Notice::SHOWN).count());
    long fading_frames = 0;
    while (app.notice().opacity(Notice::Clock::now()) > 0) {
        const long before = app.window().frames_shown();
        app.pass(NO_SLEEP);
        fading_frames += app.window().frames_shown() - before;
    }
    EXPECT_GT(fading_frames, 3);
}

// A paused run changes nothing on its own: its frames rest as the untouched program's do,
// and a step granted is shown at once.
TEST_F(AtRest, APausedRunShowsNoNewFrameUntilAStep) {
    animation_step = 0;
    app.board() = board_from_text("S..../...../...../...../....E");
    // STEP between runs: a run held before its first step.
    kit::AnimationWindow& win = app.window();
    win.inject_mouse_motion(app.panel().step_btn.center());
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass(NO_SLEEP);
    win.inject_mouse_button(kit::MouseButton::left, false);
    for (int i = 0; i < 7; ++i) app.pass(NO_SLEEP);
    ASSERT_TRUE(app.run_control().paused());
    const long shown = win.frames_shown();
    for (int i = 0; i < 20; ++i) app.pass(NO_SLEEP);
    EXPECT_EQ(win.frames_shown(), shown) << "frames like the one on the screen, while paused";
    EXPECT_EQ(app.board().count_state(CellState::Visited), 0);

    win.inject_key(kit::KeyboardKey::RIGHT, true);
    app.pass(NO_SLEEP);
    win.inject_key(kit::KeyboardKey::RIGHT, false);
    app.pass(NO_SLEEP);
    EXPECT_GT(win.frames_shown(), shown);
    EXPECT_EQ(app.board().count_state(CellState::Visited), 1) << "the step granted";
    EXPECT_TRUE(app.run_control().paused());
}

}  // namespace
