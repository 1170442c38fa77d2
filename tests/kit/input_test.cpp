// Polled input: what the key and mouse queries report between frames, after events
// injected through the test seams or pushed as a real keyboard would send them.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KitFixture.h"

namespace {

using kit::KeyboardKey;
using kit::MouseButton;
using kit::Point;

// The keys the tests sweep over. keys_down() counts only these and the clean-up between press
// cases releases only these, so a key missing here can be down without a test noticing. ALT_ALONE
// must stay out: it is not reported as down while held, so the sweep's check after a press would
// fail for it.
constexpr KeyboardKey ALL_KEYS[] = {
    KeyboardKey::R,         KeyboardKey::BACKSPACE,    KeyboardKey::ESCAPE,
    KeyboardKey::ENTER,     KeyboardKey::NUMPAD_ENTER, KeyboardKey::NUMPAD_PLUS,
    KeyboardKey::NUMPAD_MINUS, KeyboardKey::PLUS,      KeyboardKey::MINUS,
    KeyboardKey::SPACE,     KeyboardKey::RIGHT,        KeyboardKey::S,
    KeyboardKey::P,         KeyboardKey::F12,          KeyboardKey::F1,
    KeyboardKey::LEFT_CTRL, KeyboardKey::RIGHT_CTRL, KeyboardKey::M, KeyboardKey::H,
    KeyboardKey::W,         KeyboardKey::B,          KeyboardKey::G,
    KeyboardKey::D,         KeyboardKey::LEFT,       KeyboardKey::V,
    KeyboardKey::C,         KeyboardKey::PAGE_DOWN,  KeyboardKey::PAGE_UP,
};

// A key event as SDL delivers it from the keyboard, not tied to any window.
void push_key_event(SDL_Keycode keycode, bool down, bool repeat = false) {
    // The braces zero the whole event, so that fields not set below, such as the modifiers and the
    // window id, do not hold leftover stack contents.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = keycode;
    // The lookup follows the current keyboard layout and gives SDL_SCANCODE_UNKNOWN for a
    // character that has no key of its own there. Such an event can be recognised by its sym
    // alone.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
    // SDL copies the event into its queue, so the local may go out of scope. The result is 1 when
    // queued, 0 when an event filter dropped it and negative on an error. A failed ASSERT leaves
    // only this helper: the calling test is marked failed but runs on.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Counting over the whole list catches an event that sets more than its own key: if numpad Enter
// also set ENTER, the count would be 2 where the tests expect 1.
int keys_down(const kit::AnimationWindow& win) {
    int count = 0;
    for (KeyboardKey key : ALL_KEYS) count += win.is_key_down(key) ? 1 : 0;
    return count;
}

// Injected events wait until next_frame() takes them in, so each state is checked on both sides of
// that call. Every pass ends with its key released, which is what lets the next one expect exactly
// one key down.
TEST_F(KitTest, AKeyIsDownFromTheFramePressingItToTheFrameReleasingIt) {
    for (KeyboardKey key : ALL_KEYS) {
        SCOPED_TRACE(static_cast<int>(key));
        win.inject_key(key, true);
        EXPECT_FALSE(win.is_key_down(key)) << "changed before the next frame";
        win.next_frame();
        EXPECT_TRUE(win.is_key_down(key));
        EXPECT_EQ(keys_down(win), 1);
        // No event arrives for this frame, so the state has to carry over from the last one and
        // not be rebuilt from the frame's events.
        win.next_frame();
        EXPECT_TRUE(win.is_key_down(key)) << "held keys stay down";
        win.inject_key(key, false);
        EXPECT_TRUE(win.is_key_down(key)) << "changed before the next frame";
        win.next_frame();
        EXPECT_FALSE(win.is_key_down(key));
    }
}

// Goes through SDL's own queue instead of inject_key(), so the translation from keycode to
// KeyboardKey is tested too. A key added to ALL_KEYS needs a row here, or its translation goes
// unchecked.
TEST_F(KitTest, KeysAreRecognisedByTheCharacterTheyType) {
    const struct {
        SDL_Keycode keycode;
        KeyboardKey key;
    } cases[] = {
        {SDLK_r, KeyboardKey::R},
        {SDLK_BACKSPACE, KeyboardKey::BACKSPACE},
        {SDLK_ESCAPE, KeyboardKey::ESCAPE},
        {SDLK_RETURN, KeyboardKey::ENTER},
        {SDLK_KP_ENTER, KeyboardKey::NUMPAD_ENTER},
        {SDLK_KP_PLUS, KeyboardKey::NUMPAD_PLUS},
        {SDLK_KP_MINUS, KeyboardKey::NUMPAD_MINUS},
        {SDLK_PLUS, KeyboardKey::PLUS},
        {SDLK_MINUS, KeyboardKey::MINUS},
        {SDLK_SPACE, KeyboardKey::SPACE},
        {SDLK_RIGHT, KeyboardKey::RIGHT},
        {SDLK_s, KeyboardKey::S},
        {SDLK_p, KeyboardKey::P},
        {SDLK_F12, KeyboardKey::F12},
        {SDLK_F1, KeyboardKey::F1},
        {SDLK_LCTRL, KeyboardKey::LEFT_CTRL},
        {SDLK_RCTRL, KeyboardKey::RIGHT_CTRL},
        {SDLK_m, KeyboardKey::M},
        {SDLK_h, KeyboardKey::H},
        {SDLK_w, KeyboardKey::W},
        {SDLK_b, KeyboardKey::B},
        {SDLK_g, KeyboardKey::G},
        {SDLK_d, KeyboardKey::D},
        {SDLK_LEFT, KeyboardKey::LEFT},
        {SDLK_v, KeyboardKey::V},
        {SDLK_c, KeyboardKey::C},
        {SDLK_PAGEDOWN, KeyboardKey::PAGE_DOWN},
        {SDLK_PAGEUP, KeyboardKey::PAGE_UP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.keycode));
        push_key_event(c.keycode, true);
        win.next_frame();
        EXPECT_TRUE(win.is_key_down(c.key));
        // Tells look-alikes apart: SDLK_RETURN and SDLK_KP_ENTER must each set one key, not both.
        EXPECT_EQ(keys_down(win), 1);
        push_key_event(c.keycode, false);
        win.next_frame();
        EXPECT_EQ(keys_down(win), 0);
    }
    // Keycodes with no KeyboardKey in the list, some of them close to listed ones. All four are
    // pressed within one frame, and the count must still be 0.
    for (SDL_Keycode other : {SDLK_a, SDLK_EQUALS, SDLK_KP_MULTIPLY, SDLK_UP}) {
        push_key_event(other, true);
    }
    win.next_frame();
    EXPECT_EQ(keys_down(win), 0);
}

TEST_F(KitTest, KeyAutoRepeatChangesNothing) {
    push_key_event(SDLK_r, true, /*repeat=*/true);
    win.next_frame();
    EXPECT_FALSE(win.is_key_down(KeyboardKey::R)) << "a repeat is no press";

    win.inject_key(KeyboardKey::R, true);
    win.next_frame();
    // The release and the repeat reach the same frame in this order. Were the repeat handled as a
    // press, it would undo the release and leave R stuck down.
    win.inject_key(KeyboardKey::R, false);
    push_key_event(SDLK_r, true, /*repeat=*/true);  // a late repeat, after the release
    win.next_frame();
    EXPECT_FALSE(win.is_key_down(KeyboardKey::R));
}

TEST_F(KitTest, EveryKeyPressIsTakenOnceInItsOrderHoweverShortOrSlowTheFrame) {
    using Events = std::vector<std::pair<KeyboardKey, bool>>;
    const struct {
        std::string what;
        // One inner list per next_frame() call; an empty one is a frame without input.
        std::vector<Events> frames;  // the events each frame takes in
        std::vector<KeyboardKey> presses;
        // Asked of ENTER in every case, so it is false in those that press other keys, even where
        // one of them is still held.
        bool enter_down_after;
    } cases[] = {
        {"a tap within one frame", {{{KeyboardKey::ENTER, true}, {KeyboardKey::ENTER, false}}}, {KeyboardKey::ENTER},
         false},
        {"three taps during one slow frame",
         {{{KeyboardKey::RIGHT, true},
           {KeyboardKey::RIGHT, false},
           {KeyboardKey::RIGHT, true},
           {KeyboardKey::RIGHT, false},
           {KeyboardKey::RIGHT, true}}},
         {KeyboardKey::RIGHT, KeyboardKey::RIGHT, KeyboardKey::RIGHT},
         false},
        {"a key held over frames is one press", {{{KeyboardKey::ENTER, true}}, {}, {}}, {KeyboardKey::ENTER}, true},
        {"several keys, in their order",
         {{{KeyboardKey::S, true}, {KeyboardKey::R, true}, {KeyboardKey::S, false}}, {{KeyboardKey::SPACE, true}}},
         {KeyboardKey::S, KeyboardKey::R, KeyboardKey::SPACE},
         false},
        {"presses over several frames not yet taken", {{{KeyboardKey::ENTER, true}}, {{KeyboardKey::ENTER, false}},
                                                        {{KeyboardKey::ENTER, true}}},
         {KeyboardKey::ENTER, KeyboardKey::ENTER}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Events& frame : c.frames) {
            for (const auto& [key, down] : frame) win.inject_key(key, down);
            win.next_frame();
        }
        // Taken only after the last frame of the case, so presses must pile up across frames: S
        // and R from the first and SPACE from the second come out as S, R, SPACE, and the release
        // of S adds nothing.
        EXPECT_EQ(win.take_key_presses(), c.presses);
        EXPECT_EQ(win.take_key_presses(), std::vector<KeyboardKey>{}) << "each press is taken once";
        EXPECT_EQ(win.is_key_down(KeyboardKey::ENTER), c.enter_down_after) << "a tap leaves the key up";
        // Some cases end with keys held, such as RIGHT after the three taps. Releasing them all
        // gives the next case a clean start; releases add no presses, or the next list would not
        // match.
        for (KeyboardKey key : ALL_KEYS) win.inject_key(key, false);
        win.next_frame();
    }
    // Auto-repeat is no press.
    push_key_event(SDLK_r, true, /*repeat=*/true);
    win.next_frame();
    EXPECT_EQ(win.take_key_presses(), std::vector<KeyboardKey>{});
}

TEST_F(KitTest, ThePointerPositionIsThatOfTheLastEventOfTheFrame) {
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{0, 0}));
    // Two motions before one frame: the later, 121, 345, must win, and the earlier is never
    // reported.
    win.inject_mouse_motion({120, 340});
    win.inject_mouse_motion({121, 345});
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{0, 0})) << "changed before the next frame";
    win.next_frame();
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{121, 345}));
    win.next_frame();
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{121, 345})) << "no motion, no change";
}

TEST_F(KitTest, MouseButtonsAreDownFromTheFramePressingThemToTheFrameReleasingThem) {
    const struct {
        MouseButton button;
        bool (kit::AnimationWindow::*is_down)() const;
        // The opposite button's query, which would expose left and right being swapped or both
        // being set by one event.
        bool (kit::AnimationWindow::*other_is_down)() const;
    } cases[] = {
        {MouseButton::left, &kit::AnimationWindow::is_left_mouse_button_down,
         &kit::AnimationWindow::is_right_mouse_button_down},
        {MouseButton::right, &kit::AnimationWindow::is_right_mouse_button_down,
         &kit::AnimationWindow::is_left_mouse_button_down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button == MouseButton::left ? "left" : "right");
        win.inject_mouse_motion({300, 200});
        win.inject_mouse_button(c.button, true);
        EXPECT_FALSE((win.*c.is_down)()) << "changed before the next frame";
        win.next_frame();
        EXPECT_TRUE((win.*c.is_down)());
        EXPECT_FALSE((win.*c.other_is_down)());
        win.inject_mouse_motion({310, 220});  // a drag
        win.next_frame();
        EXPECT_TRUE((win.*c.is_down)());
        EXPECT_EQ(win.get_mouse_coordinates(), (Point{310, 220}));
        win.inject_mouse_button(c.button, false);
        EXPECT_TRUE((win.*c.is_down)()) << "changed before the next frame";
        win.next_frame();
        EXPECT_FALSE((win.*c.is_down)());
    }
}

// inject_mouse_button() takes no position, so the press relies on the motion queued before it in
// the same frame.
TEST_F(KitTest, AButtonActsWhereThePointerWasMovedLast) {
    win.inject_mouse_motion({640, 480});
    win.inject_mouse_button(MouseButton::right, true);
    win.next_frame();
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{640, 480}));
    EXPECT_TRUE(win.is_right_mouse_button_down());
}

TEST_F(KitTest, AClickWithinOneFrameHoldsTheButtonDownForThatFrame) {
    // The program polls levels: a click too quick for one frame is down for one, so that
    // it still counts (on a cell of the board, say), and up from the next.
    const struct {
        MouseButton button;
        bool (kit::AnimationWindow::*is_down)() const;
    } cases[] = {
        {MouseButton::left, &kit::AnimationWindow::is_left_mouse_button_down},
        {MouseButton::right, &kit::AnimationWindow::is_right_mouse_button_down},
        {MouseButton::middle, &kit::AnimationWindow::is_middle_mouse_button_down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        win.inject_mouse_motion({50, 50});
        win.inject_mouse_button(c.button, true);
        // Both events are queued before the frame. Applied together they would leave the button up
        // and the click unseen, so the release has to show one frame later than the press.
        win.inject_mouse_button(c.button, false);
        win.next_frame();
        EXPECT_TRUE((win.*c.is_down)());
        EXPECT_EQ(win.get_mouse_coordinates(), (Point{50, 50}));
        // Nothing new is injected: the release held over from the last frame must take effect by
        // itself.
        win.next_frame();
        EXPECT_FALSE((win.*c.is_down)());
    }
}

TEST_F(KitTest, ACloseRequestIsTakenInByTheNextFrame) {
    EXPECT_FALSE(win.should_close());
    win.inject_close_request();
    EXPECT_FALSE(win.should_close());
    win.next_frame();
    EXPECT_TRUE(win.should_close());
    win.next_frame();  // the window stays usable until it is destroyed
    EXPECT_TRUE(win.should_close());
}

// Unlike an injected close request, close() needs no next_frame() before should_close() reports
// it.
TEST_F(KitTest, CloseTakesEffectAtOnce) {
    win.close();
    EXPECT_TRUE(win.should_close());
}

}  // namespace
