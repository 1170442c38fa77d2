#pragma once

// Tooltips: one line beside the pointer once it has rested on a widget or a menu item for
// TOOLTIP_DELAY_SECONDS. Called while the ImGui frame is being built.

#include <optional>
#include <string>

namespace kit::detail {

// What the pointer is on, offered each frame: `id` names the thing (its ImGui ID), `hovered` says whether the pointer rests on it now. Its tooltip shows once the
// pointer has stayed on it long enough; an empty text shows none.
void offer_tooltip(unsigned id, bool hovered, const std::string& text);

// Seconds until a tooltip that waits for its delay is due, for a window that rests
// between frames; nothing when none waits.
std::optional<double> tooltip_due_in();

}  // namespace kit::detail
