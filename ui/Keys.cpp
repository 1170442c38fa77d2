/*
 * Queues presses per key across calls and hands out one a call, in the order of `polled`.
 */
#include "ui/Keys.h"

#include <algorithm>

std::optional<kit::KeyboardKey> KeyHandler::any_key_pressed(
    kit::AnimationWindow& win, const std::vector<kit::KeyboardKey>& polled) {
    for (kit::KeyboardKey k : win.take_key_presses()) ++presses_owed[k];
    std::erase_if(presses_owed, [&](const auto& owed) {
        return std::find(polled.begin(), polled.end(), owed.first) == polled.end();
    });
    for (kit::KeyboardKey k : polled) {
        // A tap taken in above and still held is not counted twice: max(1, 1) leaves one press
        // owed.
        const bool down = win.is_key_down(k);
        // Held since before it was polled: its press counts now, once.
        if (down && !prev[k]) presses_owed[k] = std::max(presses_owed[k], 1);
        prev[k] = down;
    }
    for (kit::KeyboardKey k : polled) {
        const auto owed = presses_owed.find(k);
        if (owed == presses_owed.end() || owed->second == 0) continue;
        --owed->second;
        return k;
    }
    return std::nullopt;
}
