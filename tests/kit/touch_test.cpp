// A finger read as gestures on a board (tap, drag, long press), frame by frame as the
// program polls the mouse; and a finger anywhere else, which stays the left button.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Input.h"
#include "KitFixture.h"
#include "Touch.h"

namespace {

using kit::Point;
using kit::detail::InputState;
using kit::detail::LONG_PRESS_MS;
using kit::detail::TouchGestures;

// The board of the tests: cells of 20 pixels over (0, 0) to (200, 200).
constexpr int CELL = 20;
// The side is exclusive and makes ten cells each way: pixel 199 falls in cell 9, while 200, and
// the 230 and 250 used in the cases below, are off the board.
constexpr int BOARD_SIDE = 200;

std::optional<Point> board_cell(Point at) {
    // The negative test has to come before the division. Integer division rounds towards zero, so
    // a pointer at -5 would otherwise land in cell 0 instead of off the board.
    if (at.x < 0 || at.y < 0 || at.x >= BOARD_SIDE || at.y >= BOARD_SIDE) return std::nullopt;
    return Point{at.x / CELL, at.y / CELL};
}

// One thing the finger does, or a frame taken in, or time passing.
struct Step {
    // Only down and move carry a point, and only wait carries a time; the other kinds leave those
    // fields at their defaults.
    enum Kind { down, move, up, wait, frame } kind;
    Point at{};
    Uint32 ms = 0;
};
Step down(int x, int y) { return {Step::down, {x, y}}; }
Step move(int x, int y) { return {Step::move, {x, y}}; }
// It needs no point: the finger lifts wherever the last down or move left it.
constexpr Step UP{Step::up};
constexpr Step FRAME{Step::frame};
Step wait(Uint32 ms) { return {Step::wait, {}, ms}; }

// Feeds the steps through the gestures as the window does, and writes down what each
// frame shows the program: "L x,y" with the left button down, "R x,y" with the right one,
// "- x,y" with neither, and the pointer.
class Finger {
public:
    explicit Finger(bool with_board) {
        if (with_board) touch.set_board(board_cell);
    }

    // Steps between two frames pile up in the queue and reach the program together in the next
    // frame, so {down, UP, FRAME} is a tap within one frame. Position, clock and gesture state
    // live on from one call to the next, but the strings returned are those of this call alone.
    std::vector<std::string> play(const std::vector<Step>& steps) {
        std::vector<std::string> frames;
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::down: at = step.at; queue(button(true)); break;
                case Step::move: at = step.at; queue(motion()); break;
                case Step::up: queue(button(false)); break;
                // Waiting moves only the clock. Events queued before it keep their earlier
                // timestamps, which is how a press and a release handed over in the same frame can
                // still lie a long press apart.
                case Step::wait: clock += step.ms; break;
                case Step::frame: frames.push_back(frame()); break;
            }
        }
        return frames;
    }

    // Both are public because some tests call take, wait_limit and settle directly, between two
    // calls of play.
    TouchGestures touch;
    InputState input;

private:
    SDL_Event motion() const {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        // SDL gives this id to mouse events it makes out of touches. It is what tells the finger
        // from a real mouse, whose events carry another id.
        event.motion.which = SDL_TOUCH_MOUSEID;
        event.motion.x = at.x;
        event.motion.y = at.y;
        return event;
    }
    SDL_Event button(bool is_down) const {
        SDL_Event event{};
        event.type = is_down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.which = SDL_TOUCH_MOUSEID;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.x;
        event.button.y = at.y;
        return event;
    }
    // As SDL does: the finger's pointer moves there before the button.
    void queue(SDL_Event event) {
        // Every member of the event union starts with the type and the timestamp, so setting it
        // through common serves motions and buttons alike.
        event.common.timestamp = clock;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            SDL_Event there = motion();
            there.common.timestamp = clock;
            events.push_back(there);
        }
        events.push_back(event);
    }
    // Input held back from an earlier frame goes in before the new events, which keeps the
    // finger's doings in order. An event the gestures do not take is applied as plain mouse input.
    // The state is read last, so each string shows what the program would see once the frame has
    // taken everything in.
    std::string frame() {
        input.begin_frame();
        touch.take_held_back(input);
        for (const SDL_Event& event : events) {
            if (!touch.take(event, input)) input.apply(event);
        }
        // Without this the next frame would replay the same press or release.
        events.clear();
        // Asked after the events, so that a finger which came down and lifted within this frame is
        // already known to be up. A finger held still sends no event, so here only the clock can
        // bring about the press.
        touch.press_if_held_long(input, clock);
        const bool left = input.is_button_down(kit::MouseButton::left);
        const bool right = input.is_button_down(kit::MouseButton::right);
        const Point p = input.pointer();
        return std::string(left ? "L" : right ? "R" : "-") + " " + std::to_string(p.x) + "," +
               std::to_string(p.y);
    }

    Point at;
    // The tests of wait_limit pass 1000 as the time of the touch, relying on this start.
    Uint32 clock = 1000;
    std::vector<SDL_Event> events;
};

// Each case lists one string for every FRAME among its steps. In the first drag, the move from 15
// to 35 leaves cell 0 for cell 1, so that frame shows the left press still at 15,15; 35, 55 and 75
// follow one frame late, and the release comes in the frame after the one that shows 75. The plain
// tap waits 100 ms, so it needs LONG_PRESS_MS to be greater than that.
TEST(TouchGestures, EachGestureShowsTheProgramTheMouseItStandsFor) {
    const struct {
        const char* gesture;
        std::vector<Step> steps;
        std::vector<std::string> frames;
    } cases[] = {
        {"a tap: a right click on the cell touched, down for one frame",
         {down(15, 15), FRAME, wait(100), UP, FRAME, FRAME},
         {"- 15,15", "R 15,15", "- 15,15"}},
        {"a tap within one frame",
         {down(15, 15), UP, FRAME, FRAME},
         {"R 15,15", "- 15,15"}},
        {"a finger trembling on its cell still taps where it came down",
         {down(15, 15), FRAME, move(18, 12), FRAME, move(19, 19), UP, FRAME, FRAME},
         {"- 15,15", "- 15,15", "R 15,15", "- 15,15"}},
        {"a drag: a left press on the cell touched, then the pointer follows the finger a frame "
         "behind, over every place it reached",
         {down(15, 15), FRAME, move(35, 15), FRAME, move(55, 15), FRAME, move(75, 15), FRAME, UP, FRAME, FRAME},
         {"- 15,15", "L 15,15", "L 35,15", "L 55,15", "L 75,15", "- 75,15"}},
        {"a drag that rests catches up with the finger",
         {down(15, 15), FRAME, move(35, 15), FRAME, FRAME, move(55, 15), FRAME, UP, FRAME, FRAME},
         {"- 15,15", "L 15,15", "L 35,15", "L 55,15", "L 55,15", "- 55,15"}},
        {"a whole drag within one frame is spread over frames",
         {down(15, 15), move(35, 15), move(55, 15), UP, FRAME, FRAME, FRAME, FRAME},
         {"L 15,15", "L 55,15", "- 55,15", "- 55,15"}},
        {"a drag off the board",
         {down(195, 15), FRAME, move(230, 15), FRAME, FRAME, UP, FRAME, FRAME},
         {"- 195,15", "L 195,15", "L 230,15", "L 230,15", "- 230,15"}},
        {"a long press: held still, a left press on the cell once the time is up",
         {down(15, 15), FRAME, wait(LONG_PRESS_MS - 1), FRAME, wait(1), FRAME, FRAME, UP, FRAME, FRAME},
         {"- 15,15", "- 15,15", "L 15,15", "L 15,15", "L 15,15", "- 15,15"}},
        {"a long press, then a drag",
         {down(15, 15), wait(LONG_PRESS_MS), FRAME, move(35, 15), FRAME, move(35, 35), FRAME, UP, FRAME, FRAME},
         {"L 15,15", "L 35,15", "L 35,35", "L 35,35", "- 35,35"}},
        {"a finger let go after the time is up pressed long, not tapped",
         {down(15, 15), wait(LONG_PRESS_MS), UP, FRAME, FRAME},
         {"L 15,15", "- 15,15"}},
        {"a finger that moves on only after the time is up pressed long where it came down",
         {down(15, 15), wait(LONG_PRESS_MS + 50), move(75, 15), FRAME, FRAME},
         {"L 15,15", "L 75,15"}},
        {"off the board, the finger is the left button, event for event",
         {down(250, 15), FRAME, move(260, 15), FRAME, UP, FRAME},
         {"L 250,15", "L 260,15", "- 260,15"}},
        {"off the board a quick touch is a quick click, as the mouse's",
         {down(250, 15), UP, FRAME},
         {"- 250,15"}},
        {"a drag begun off the board stays the left button on it",
         {down(250, 15), FRAME, move(15, 15), FRAME, UP, FRAME},
         {"L 250,15", "L 15,15", "- 15,15"}},
        {"two taps in a row, each a click of its own",
         {down(15, 15), UP, FRAME, FRAME, down(55, 55), UP, FRAME, FRAME},
         {"R 15,15", "- 15,15", "R 55,55", "- 55,55"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        // A new finger for each case, so that no clock, held-back release or pressed button
        // carries over.
        Finger finger(true);
        EXPECT_EQ(finger.play(c.steps), c.frames);
    }
}

// The press shows in the very first frame, with no undecided "-" before it, and holding for the
// long-press time changes nothing.
TEST(TouchGestures, WithoutABoardEveryFingerIsTheLeftButton) {
    Finger finger(false);
    EXPECT_EQ(finger.play({down(15, 15), FRAME, wait(LONG_PRESS_MS), FRAME, move(35, 15), FRAME, UP, FRAME}),
              (std::vector<std::string>{"L 15,15", "L 15,15", "L 35,15", "- 35,15"}));
}

TEST(TouchGestures, TheMouseIsNeverTheFingers) {
    Finger finger(true);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // The point lies on the board, so the id alone can make take refuse the event. A refusal
    // leaves it to be applied as ordinary mouse input.
    press.button.which = 0;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 15;
    press.button.y = 15;
    EXPECT_FALSE(finger.touch.take(press, finger.input));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = 0;
    EXPECT_FALSE(finger.touch.take(motion, finger.input));
}

// No value means the frame may wait without limit, and 0 means it must not wait at all. The finger
// came down at clock 1000, so at 1200 there are LONG_PRESS_MS - 200 left.
TEST(TouchGestures, AFrameMayWaitOnlyAsLongAsTheGestureAllows) {
    Finger finger(true);
    EXPECT_EQ(finger.touch.wait_limit(1000), std::nullopt) << "no finger";
    finger.play({down(15, 15), FRAME});
    EXPECT_EQ(finger.touch.wait_limit(1000), LONG_PRESS_MS) << "the long press is due";
    EXPECT_EQ(finger.touch.wait_limit(1000 + 200), LONG_PRESS_MS - 200);
    // The clock has not moved since the touch, so this is a tap: the frame shows the right button
    // down and its release is still owed.
    finger.play({UP, FRAME});
    EXPECT_EQ(finger.touch.wait_limit(1000 + 200), 0u) << "the tap's release waits for the next frame";
    finger.play({FRAME});
    EXPECT_EQ(finger.touch.wait_limit(1000 + 200), std::nullopt);
}

TEST(TouchGestures, SettlingLetsGoOfWhatWasHeldBackAndOfAnUndecidedFinger) {
    Finger finger(true);
    // One frame only, which leaves the right button down and the release held back for settle to
    // deliver.
    finger.play({down(15, 15), UP, FRAME});
    finger.touch.settle(finger.input);
    EXPECT_FALSE(finger.input.is_button_down(kit::MouseButton::right)) << "the tap's release came at once";
    // Down for one frame without moving, this finger could still become a tap, a drag or a long
    // press.
    finger.play({down(55, 15), FRAME});
    finger.touch.settle(finger.input);
    EXPECT_FALSE(finger.touch.press_if_held_long(finger.input, 1000 + 10 * LONG_PRESS_MS))
        << "a finger settled presses no more";
    EXPECT_EQ(finger.touch.wait_limit(1000), std::nullopt);
}

// Through the window, as a program sees it.
class TouchOnTheWindow : public KitTest {
protected:
    // Motion goes first, as in Finger::queue, so that the press happens at the new point and not
    // at the pointer's old one.
    void touch_down(Point at) {
        win.inject_touch_motion(at);
        win.inject_touch(true);
    }
};

TEST_F(TouchOnTheWindow, ATapOnTheBoardIsARightClickThereAndOffItALeftClick) {
    win.set_touch_board(board_cell);
    // Touch and release both come before the first frame, yet the program must see the right
    // button down for one whole frame and up in the next.
    touch_down({45, 65});
    win.inject_touch(false);
    win.next_frame();
    EXPECT_TRUE(win.is_right_mouse_button_down());
    EXPECT_FALSE(win.is_left_mouse_button_down());
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{45, 65}));
    win.next_frame();
    EXPECT_FALSE(win.is_right_mouse_button_down());

    // At x 300 the button lies beyond the board's 200 pixels, so the finger there is passed on as
    // the left button.
    kit::Button button({300, 40}, 120, 40, "Go");
    win.add(button);
    CallbackCounter clicks(button);
    win.next_frame();
    touch_down(button.center());
    win.next_frame();
    EXPECT_TRUE(win.is_left_mouse_button_down()) << "off the board a finger is the left button at once";
    win.inject_touch(false);
    win.next_frame();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(win.is_right_mouse_button_down());
}

// Press and release reach the same frame, so polling the button after it would find it up, as in
// the "- 250,15" case. The click must count all the same, and just once.
TEST_F(TouchOnTheWindow, AQuickTouchOnAButtonClicksIt) {
    win.set_touch_board(board_cell);
    kit::Button button({300, 40}, 120, 40, "Go");
    win.add(button);
    CallbackCounter clicks(button);
    win.next_frame();
    touch_down(button.center());
    win.inject_touch(false);
    win.next_frame();
    win.next_frame();
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(TouchOnTheWindow, AFrameAtRestWakesForALongPress) {
    win.set_touch_board(board_cell);
    touch_down({45, 65});
    // Each frame at rest could sleep an hour; the long press must not wait for input
    // that a finger held still never sends.
    int frames = 0;
    // The count of frames ends the loop if the press never comes, so that the checks below fail
    // instead of the test running on.
    while (!win.is_left_mouse_button_down() && frames < 20) {
        win.next_frame_at_rest(3600.0);
        ++frames;
    }
    EXPECT_TRUE(win.is_left_mouse_button_down());
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{45, 65}));
    win.inject_touch(false);
    // The first frame after the release may still show the button down, as in the long-press case
    // above, where "- 15,15" comes one frame later. Hence the second frame.
    win.next_frame();
    win.next_frame();
    EXPECT_FALSE(win.is_left_mouse_button_down());
}

// The same point as in the tap test, but through the mouse: a left press at once, a release in the
// very next frame and no right click.
TEST_F(TouchOnTheWindow, TheMouseOnTheBoardIsTheMouse) {
    win.set_touch_board(board_cell);
    win.inject_mouse_motion({45, 65});
    win.inject_mouse_button(kit::MouseButton::left, true);
    win.next_frame();
    EXPECT_TRUE(win.is_left_mouse_button_down());
    win.inject_mouse_button(kit::MouseButton::left, false);
    win.next_frame();
    EXPECT_FALSE(win.is_left_mouse_button_down());
    EXPECT_FALSE(win.is_right_mouse_button_down());
}

}  // namespace
