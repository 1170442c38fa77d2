/*
 * Forwards to the window's draw_text with the font and size fixed.
 */
#include "ui/PanelText.h"

void draw_panel_text(kit::AnimationWindow& win, kit::Point at, const std::string& text,
                     kit::Color colour) {
    win.draw_text(at, text, colour, PANEL_FONT_SIZE, kit::Font::arial);
}
