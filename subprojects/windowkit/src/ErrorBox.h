#pragma once

// The error box the kit draws inside its own window where the system's message box cannot
// be shown: a title bar, the message, and an OK button, centred over the frame.

#include <optional>
#include <string>
#include <vector>

#include "WindowKit.h"

namespace kit::detail {

inline constexpr char ERROR_BOX_TITLE[] = "Error";  // the system's message box's too
inline constexpr char ERROR_BOX_BUTTON_LABEL[] = "OK";

inline constexpr Color ERROR_BOX_BORDER{110, 110, 130};
inline constexpr Color ERROR_BOX_TITLE_BAR{41, 74, 122};
inline constexpr Color ERROR_BOX_BODY{33, 33, 46};
inline constexpr Color ERROR_BOX_BUTTON{51, 90, 150};
inline constexpr Color ERROR_BOX_BUTTON_HOVERED{66, 130, 220};
inline constexpr Color ERROR_BOX_TEXT{255, 255, 255};

struct BoxArea {
    Point top_left;
    int width = 0;
    int height = 0;
    bool contains(Point p) const {
        return p.x >= top_left.x && p.x < top_left.x + width && p.y >= top_left.y &&
               p.y < top_left.y + height;
    }
};

class ErrorBox {
public:
    // Lays the box out for a window of the given size, its texts in the font of the
    // current Dear ImGui context at font_size; a message too wide for the window wraps,
    // and one too long for it is cut, ending in "...", so that the OK button stays on it.
    ErrorBox(std::string message, float font_size, int window_width, int window_height);

    // Adds the box over everything else of the Dear ImGui frame being built; the OK
    // button lights up under the pointer.
    void draw(Point pointer) const;
    // The box's texts, as draw_text records them.
    std::vector<DrawnText> texts() const;

    // The user's input while the box is up; each returns true when the input dismisses
    // the box. A key dismisses it when released after a press the box saw (so a key
    // already held when the box opened does not), the left button when pressed and
    // released over OK.
    bool key(KeyboardKey key, bool down);
    bool left_button(bool down, Point at);

private:
    std::string message_;
    float font_size_;
    int text_width_ = 0;  // where the message wraps
    BoxArea box_;
    BoxArea title_bar_;
    Point title_at_;
    Point message_at_;
    BoxArea ok_;
    Point ok_label_at_;

    std::optional<KeyboardKey> key_pressed_;
    bool pressed_on_ok_ = false;
};

}  // namespace kit::detail
