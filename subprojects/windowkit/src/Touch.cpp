/*
 * Feeds touch-made mouse events through a small state machine and sends whatever it produces
 * through one gate, hand_on, which applies an event to the input at once or appends it to the last
 * batch in later_. Each batch is one frame's worth, so events keep their order while they wait. A
 * frame calls take_held_back first, then take for each event, then press_if_held_long: hand_on
 * relies on held_back_shown_ telling about the current frame.
 */
#include "Touch.h"

#include <algorithm>

namespace kit::detail {

namespace {

bool from_finger(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return event.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.which == SDL_TOUCH_MOUSEID;
        default: return false;
    }
}

SDL_Event motion_to(Point at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = SDL_TOUCH_MOUSEID;
    event.motion.x = at.x;
    event.motion.y = at.y;
    return event;
}

SDL_Event button_at(Uint8 button, bool down, Point at) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    return event;
}

}  // namespace

bool TouchGestures::take_held_back(InputState& input) {
    held_back_shown_ = false;
    if (later_.empty()) return false;
    for (const SDL_Event& event : later_.front()) input.apply(event);
    // An empty batch only marks a frame's gap: it counts as taken, yet leaves this frame free to
    // apply new events directly.
    held_back_shown_ = !later_.front().empty();
    later_.pop_front();
    return true;
}

bool TouchGestures::take(const SDL_Event& event, InputState& input) {
    if (!from_finger(event)) return false;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        come_down(event, input);
        return true;
    }
    const bool up = event.type == SDL_MOUSEBUTTONUP;
    if (phase_ == Phase::on_cell) {
        // Unsigned subtraction stays right when the ticks wrap. Down at 1000, a release at 1499 is
        // a tap, one at 1500 a long press.
        const bool held_long = event.common.timestamp - since_ >= LONG_PRESS_MS;
        if (up && !held_long) {
            tap(input);
            return true;
        }
        // Leaving the board counts as moving on too, since no cell differs from cell_.
        const bool moved_on = !up && cell_under({event.motion.x, event.motion.y}) != cell_;
        // Short of both, the finger only trembles on its cell.
        if (!held_long && !moved_on) return true;
        press_touched_cell(input);
    }
    if (up && phase_ == Phase::pressing) {
        // The finger's last place is seen with the button down before it is let go.
        wait_a_frame();
    }
    if (up) phase_ = Phase::plain;
    hand_on(event, input);
    return true;
}

void TouchGestures::come_down(const SDL_Event& event, InputState& input) {
    const Point at{event.button.x, event.button.y};
    const std::optional<Point> cell = cell_under(at);
    if (!cell || event.button.button != SDL_BUTTON_LEFT) {
        phase_ = Phase::plain;
        hand_on(event, input);
        return;
    }
    phase_ = Phase::on_cell;
    touched_ = at;
    cell_ = *cell;
    since_ = event.common.timestamp;
    // Only the pointer moves for now; no button goes down until the gesture is clear.
    hand_on(motion_to(at), input);
}

void TouchGestures::tap(InputState& input) {
    // Both halves use the place first touched, so a trembling finger still clicks there.
    hand_on(button_at(SDL_BUTTON_RIGHT, true, touched_), input);
    wait_a_frame();
    hand_on(button_at(SDL_BUTTON_RIGHT, false, touched_), input);
    phase_ = Phase::plain;
}

void TouchGestures::press_touched_cell(InputState& input) {
    hand_on(button_at(SDL_BUTTON_LEFT, true, touched_), input);
    wait_a_frame();
    phase_ = Phase::pressing;
}

bool TouchGestures::press_if_held_long(InputState& input, Uint32 now) {
    if (phase_ != Phase::on_cell || now - since_ < LONG_PRESS_MS) return false;
    press_touched_cell(input);
    return true;
}

std::optional<Uint32> TouchGestures::wait_limit(Uint32 now) const {
    if (!later_.empty()) return 0;
    // The min keeps the unsigned difference from wrapping: 120 ms held leaves 380, 700 ms leaves
    // 0.
    if (phase_ == Phase::on_cell) return LONG_PRESS_MS - std::min(now - since_, LONG_PRESS_MS);
    return std::nullopt;
}

void TouchGestures::settle(InputState& input) {
    // Each call removes one batch, and the last, finding none, also resets held_back_shown_.
    while (take_held_back(input)) {
    }
    phase_ = Phase::plain;
}

std::optional<Point> TouchGestures::cell_under(Point at) const {
    // Calling an empty std::function would throw; without a board each finger stays the left
    // button.
    if (!cell_at_) return std::nullopt;
    return cell_at_(at);
}

void TouchGestures::wait_a_frame() {
    // An empty frame last in line already holds back what follows.
    if (later_.empty() || !later_.back().empty()) later_.emplace_back();
}

void TouchGestures::hand_on(const SDL_Event& event, InputState& input) {
    // What was held back for this frame is this frame's to show: a finger that moves on
    // every frame stays a frame behind, each place it reached seen in turn.
    if (later_.empty() && held_back_shown_) later_.emplace_back();
    if (later_.empty()) {
        input.apply(event);
    } else {
        // Joining the last batch, not the first, keeps a release behind the motions before it.
        later_.back().push_back(event);
    }
}

}  // namespace kit::detail
