/*
 * Turns SDL events into the keyboard and mouse state of the current frame. begin_frame clears what
 * belongs to one frame, apply then takes in the events one by one, and the queries read the
 * result. Each mouse button has two states: the real one, and one for the widgets that can lag a
 * frame behind.
 */
#include "Input.h"

namespace kit::detail {

namespace {

// Far more than a hand types between two frames, however slow.
constexpr std::size_t MAX_KEPT_KEY_PRESSES = 256;

}  // namespace

SDL_Keycode keycode_of(KeyboardKey key) {
    // Indexing works because KEY_BINDINGS is asserted to be in the order of KeyboardKey.
    return KEY_BINDINGS[static_cast<std::size_t>(key)].keycode;
}

std::optional<KeyboardKey> key_of(SDL_Keycode keycode) {
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (binding.keycode == keycode) return binding.key;
    }
    return std::nullopt;
}

Uint8 sdl_button_of(MouseButton button) {
    switch (button) {
        case MouseButton::left: return SDL_BUTTON_LEFT;
        case MouseButton::right: return SDL_BUTTON_RIGHT;
        case MouseButton::middle: break;
    }
    return SDL_BUTTON_MIDDLE;
}

std::optional<MouseButton> InputState::button_of(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return MouseButton::left;
        case SDL_BUTTON_RIGHT: return MouseButton::right;
        case SDL_BUTTON_MIDDLE: return MouseButton::middle;
        default: return std::nullopt;
    }
}

void InputState::begin_frame() {
    wheel_steps_ = 0;
    for (ButtonState& button : buttons_) {
        // Settles the release of a click that began and ended in the last frame; the widgets have
        // had that frame to see it down.
        if (button.release_owed_to_widgets) button.down_for_widgets = false;
        button.release_owed_to_widgets = false;
        button.pressed_this_frame = false;
    }
}

void InputState::press(ButtonState& button) {
    button.down = true;
    button.down_for_widgets = true;
    button.pressed_this_frame = true;
    // A new press cancels an owed release; otherwise the next begin_frame would lift a button
    // still held.
    button.release_owed_to_widgets = false;
}

void InputState::release(ButtonState& button) {
    button.down = false;
    if (button.pressed_this_frame) {
        button.release_owed_to_widgets = true;
    } else {
        button.down_for_widgets = false;
    }
}

void InputState::apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat neither adds presses nor ends a lone Alt.
            if (event.key.repeat != 0) return;
            const SDL_Keycode keycode = event.key.keysym.sym;
            if (keycode == SDLK_LALT || keycode == SDLK_RALT) {
                apply_alt(event.type == SDL_KEYDOWN);
                return;
            }
            // Done before the lookup, so that a key without a binding also ends a lone Alt.
            if (event.type == SDL_KEYDOWN) alt_alone_ = false;
            if (const auto key = key_of(keycode)) {
                const bool down = event.type == SDL_KEYDOWN;
                // Kept up to date even when the list of presses is full.
                keys_down_[static_cast<std::size_t>(*key)] = down;
                // A program that never takes its presses keeps only the first ones.
                if (down && key_presses_.size() < MAX_KEPT_KEY_PRESSES) key_presses_.push_back(*key);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            pointer_ = {event.motion.x, event.motion.y};
            return;
        case SDL_MOUSEWHEEL:
            wheel_steps_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Taken from the click itself, which may arrive without a motion event before it.
            pointer_ = {event.button.x, event.button.y};
            if (const auto button = button_of(event.button.button)) {
                ButtonState& state = buttons_[static_cast<std::size_t>(*button)];
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    alt_alone_ = false;
                    press(state);
                } else {
                    release(state);
                }
            }
            return;
        }
        default:
            return;
    }
}

void InputState::apply_alt(bool down) {
    if (down) {
        alt_alone_ = true;
        return;
    }
    // Either Alt key comes here. With both held, the first release records the press and clears
    // alt_alone_, so the second adds nothing; Alt, then F10, then Alt released records only F10.
    if (alt_alone_ && key_presses_.size() < MAX_KEPT_KEY_PRESSES) key_presses_.push_back(KeyboardKey::ALT_ALONE);
    alt_alone_ = false;
}

bool InputState::is_key_down(KeyboardKey key) const {
    return keys_down_[static_cast<std::size_t>(key)];
}

// The exchange leaves an empty list behind, which also makes room again under
// MAX_KEPT_KEY_PRESSES.
std::vector<KeyboardKey> InputState::take_key_presses() { return std::exchange(key_presses_, {}); }

bool InputState::is_button_down(MouseButton button) const {
    return buttons_[static_cast<std::size_t>(button)].down;
}

bool InputState::is_button_down_for_widgets(MouseButton button) const {
    return buttons_[static_cast<std::size_t>(button)].down_for_widgets;
}

}  // namespace kit::detail
