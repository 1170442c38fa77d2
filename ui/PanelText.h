#pragma once

// The one way the program writes text into the window: every line of the panel, the
// comparison table, the help page, the hint and the notice.

#include <string>

#include "WindowKit.h"

// The size of all panel text.
inline constexpr unsigned PANEL_FONT_SIZE = 16;

// Writes one line of text, its top-left corner at `at`, in the panel's font and size.
void draw_panel_text(kit::AnimationWindow& win, kit::Point at, const std::string& text,
                     kit::Color colour);
