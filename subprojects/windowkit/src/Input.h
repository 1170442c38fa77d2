#pragma once

// The window's view of the keyboard and the mouse, built from SDL events alone: SDL's own
// state queries miss events that arrive through SDL_PushEvent (the test seams) and a press
// and release that both arrive within one frame. Key presses are also kept in the order
// they came until the program takes them, so that none is lost to a slow frame.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "WindowKit.h"

namespace kit::detail {

// The SDL key code that each KeyboardKey stands for. Key codes follow the keyboard
// layout: SDLK_r is the key that types r.
struct KeyBinding {
    KeyboardKey key;
    SDL_Keycode keycode;
};
inline constexpr auto KEY_BINDINGS = std::to_array<KeyBinding>({
    {KeyboardKey::R, SDLK_r},
    {KeyboardKey::BACKSPACE, SDLK_BACKSPACE},
    {KeyboardKey::ESCAPE, SDLK_ESCAPE},
    {KeyboardKey::ENTER, SDLK_RETURN},
    {KeyboardKey::NUMPAD_ENTER, SDLK_KP_ENTER},
    {KeyboardKey::NUMPAD_PLUS, SDLK_KP_PLUS},
    {KeyboardKey::NUMPAD_MINUS, SDLK_KP_MINUS},
    {KeyboardKey::PLUS, SDLK_PLUS},
    {KeyboardKey::MINUS, SDLK_MINUS},
    {KeyboardKey::SPACE, SDLK_SPACE},
    {KeyboardKey::RIGHT, SDLK_RIGHT},
    {KeyboardKey::S, SDLK_s},
    {KeyboardKey::P, SDLK_p},
    {KeyboardKey::F12, SDLK_F12},
    {KeyboardKey::F1, SDLK_F1},
    {KeyboardKey::LEFT_CTRL, SDLK_LCTRL},
    {KeyboardKey::RIGHT_CTRL, SDLK_RCTRL},
    {KeyboardKey::M, SDLK_m},
    {KeyboardKey::H, SDLK_h},
    {KeyboardKey::W, SDLK_w},
    {KeyboardKey::B, SDLK_b},
    {KeyboardKey::G, SDLK_g},
    {KeyboardKey::D, SDLK_d},
    {KeyboardKey::LEFT, SDLK_LEFT},
    {KeyboardKey::V, SDLK_v},
    {KeyboardKey::C, SDLK_c},
    {KeyboardKey::HOME, SDLK_HOME},
    {KeyboardKey::PAGE_DOWN, SDLK_PAGEDOWN},
    {KeyboardKey::PAGE_UP, SDLK_PAGEUP},
    {KeyboardKey::K, SDLK_k},
    {KeyboardKey::A, SDLK_a},
    {KeyboardKey::N, SDLK_n},
    {KeyboardKey::X, SDLK_x},
    {KeyboardKey::UP, SDLK_UP},
    {KeyboardKey::DOWN, SDLK_DOWN},
    {KeyboardKey::F10, SDLK_F10},
    // Either Alt key, read apart from the others (InputState::apply_alt).
    {KeyboardKey::ALT_ALONE, SDLK_LALT},
});

// Listed in the order of KeyboardKey, so that a key's value indexes the table.
constexpr bool bindings_in_key_order() {
    for (std::size_t i = 0; i < KEY_BINDINGS.size(); ++i) {
        if (static_cast<std::size_t>(KEY_BINDINGS[i].key) != i) return false;
    }
    return true;
}
static_assert(bindings_in_key_order());

SDL_Keycode keycode_of(KeyboardKey key);
std::optional<KeyboardKey> key_of(SDL_Keycode keycode);

Uint8 sdl_button_of(MouseButton button);

class InputState {
public:
    // Call before taking in the events of a new frame.
    void begin_frame();
    // Keyboard and mouse events change the state; every other event is ignored.
    void apply(const SDL_Event& event);

    bool is_key_down(KeyboardKey key) const;
    // The key presses applied since the last call, in their order.
    std::vector<KeyboardKey> take_key_presses();
    Point pointer() const { return pointer_; }
    bool is_button_down(MouseButton button) const;
    // What the widgets are shown. Like is_button_down, except that a press released
    // within the same frame stays down for that frame and is released in the next one,
    // so that a quick click still operates a widget.
    bool is_button_down_for_widgets(MouseButton button) const;
    // The wheel's steps since begin_frame.
    int wheel_steps() const { return wheel_steps_; }

private:
    struct ButtonState {
        bool down = false;
        bool down_for_widgets = false;
        bool pressed_this_frame = false;
        bool release_owed_to_widgets = false;
    };
    void press(ButtonState& button);
    void release(ButtonState& button);
    static std::optional<MouseButton> button_of(Uint8 sdl_button);
    // Alt's press and release: a press of ALT_ALONE at the release, unless another key
    // or a button came in between.
    void apply_alt(bool down);

    std::array<bool, KEY_BINDINGS.size()> keys_down_{};
    std::vector<KeyboardKey> key_presses_;
    Point pointer_;
    std::array<ButtonState, 3> buttons_{};
    int wheel_steps_ = 0;
    bool alt_alone_ = false;  // Alt down, and nothing else pressed since
};

}  // namespace kit::detail
