#include "ui/Keys.h"

std::optional<kit::KeyboardKey> KeyHandler::any_key_pressed(
    kit::AnimationWindow& win, const std::vector<kit::KeyboardKey>& polled) {
    for (kit::KeyboardKey k : polled) {
        const bool down = win.is_key_down(k);
        const bool newly = down && !prev[k];
        prev[k] = down;
        if (newly) return k;
    }
    return std::nullopt;
}
