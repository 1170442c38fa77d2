/*
 * Shows a titled message with an OK button and decides from key and mouse events when it is
 * dismissed. The constructor does the whole layout once for the given window size, cutting the
 * message first if it is too tall, and draw() and texts() then only read the stored positions.
 * Text is measured with ImGui's current font, so a font must be current before a box is built, and
 * the same one when it is drawn, or the text no longer fits its places. Input is judged in press
 * and release pairs: key() and left_button() remember the press and return true on the matching
 * release.
 */
#include "ErrorBox.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GuiConvert.h"

namespace kit::detail {

namespace {

constexpr int PADDING = 14;
constexpr int TITLE_BAR_HEIGHT = 26;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 26;
constexpr int MIN_TEXT_WIDTH = 220;
constexpr int WINDOW_MARGIN = 20;  // kept free around the box where the window allows

bool dismisses(KeyboardKey key) {
    return key == KeyboardKey::ENTER || key == KeyboardKey::NUMPAD_ENTER ||
           key == KeyboardKey::ESCAPE;
}

// Ends a message cut to fit the window; the whole message is on the standard error.
constexpr char CUT_MARK[] = "...";

// Rounded up, so that a fraction of a pixel still counts as a whole row.
int height_of(const std::string& text, float font_size, int wrap_width) {
    return static_cast<int>(std::ceil(ImGui::GetFont()
                                          ->CalcTextSizeA(font_size, FLT_MAX, static_cast<float>(wrap_width),
                                                          text.c_str(), text.c_str() + text.size())
                                          .y));
}

// The message wrapped at wrap_width, or, where that is taller than `tallest`, as much of
// its start as fits with CUT_MARK after it, cut between characters.
std::string fitted(const std::string& message, float font_size, int wrap_width, int tallest) {
    if (height_of(message, font_size, wrap_width) <= tallest) return message;
    std::vector<std::size_t> character_starts;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // In UTF-8 the later bytes of a character have the form 10xxxxxx: of C3 A9 only C3 is kept
        // as a start.
        if ((static_cast<unsigned char>(message[i]) & 0xC0) != 0x80) character_starts.push_back(i);
    }
    // The most characters that fit, found by halving: the height grows with the text.
    std::size_t fits = 0;
    std::size_t too_many = character_starts.size();
    // Of 10 characters where 6 fit, 5 fits, 7 is too tall and 6 fits, which leaves 6 and 7 side by
    // side and ends the loop. If not even one fits, `fits` stays 0 and the mark stands alone.
    while (too_many - fits > 1) {
        const std::size_t tried = (fits + too_many) / 2;
        const std::string shown = message.substr(0, character_starts[tried]) + CUT_MARK;
        (height_of(shown, font_size, wrap_width) <= tallest ? fits : too_many) = tried;
    }
    return message.substr(0, character_starts[fits]) + CUT_MARK;
}

// A wrap width of 0 turns wrapping off, so this is the width of the longest line as written.
int width_of(const char* text, float font_size) {
    return static_cast<int>(
        std::ceil(ImGui::GetFont()->CalcTextSizeA(font_size, FLT_MAX, 0.0f, text).x));
}

void fill(ImDrawList* layer, const BoxArea& area, Color color) {
    layer->AddRectFilled(to_gui(area.top_left),
                         to_gui(Point{area.top_left.x + area.width, area.top_left.y + area.height}),
                         to_gui(color));
}

}  // namespace

ErrorBox::ErrorBox(std::string message, float font_size, int window_width, int window_height)
    : message_(std::move(message)), font_size_(font_size) {
    // Never below MIN_TEXT_WIDTH, since std::clamp needs its bounds in order. A window 640 wide
    // allows 572; one 200 wide still gets 220, and the box runs past its right edge.
    const int widest = std::max(MIN_TEXT_WIDTH, window_width - 2 * (WINDOW_MARGIN + PADDING));
    text_width_ = std::clamp(width_of(message_.c_str(), font_size), MIN_TEXT_WIDTH, widest);
    // A message too long for the window is cut, so that OK stays on it; a line at least.
    const int line_height = static_cast<int>(font_size);
    // 96 in all, so a window 400 high leaves 400 - 40 - 96 = 264 for the text.
    const int around_text = TITLE_BAR_HEIGHT + 3 * PADDING + BUTTON_HEIGHT + 2;
    message_ = fitted(message_, font_size, text_width_,
                      std::max(line_height, window_height - 2 * WINDOW_MARGIN - around_text));
    // Measured again, as the message may just have been cut.
    const int text_height = height_of(message_, font_size, text_width_);

    box_.width = text_width_ + 2 * PADDING;
    box_.height = TITLE_BAR_HEIGHT + PADDING + text_height + PADDING + BUTTON_HEIGHT + PADDING;
    // A box larger than the window starts at 0, which keeps its title and the start of the message
    // in view.
    box_.top_left = {std::max(0, (window_width - box_.width) / 2),
                     std::max(0, (window_height - box_.height) / 2)};
    const Point& at = box_.top_left;

    title_bar_ = {{at.x + 1, at.y + 1}, box_.width - 2, TITLE_BAR_HEIGHT};
    const int title_text_top = at.y + 1 + (TITLE_BAR_HEIGHT - line_height) / 2;
    title_at_ = {at.x + PADDING, title_text_top};
    message_at_ = {at.x + PADDING, at.y + 1 + TITLE_BAR_HEIGHT + PADDING};
    ok_ = {{at.x + (box_.width - BUTTON_WIDTH) / 2, at.y + box_.height - PADDING - BUTTON_HEIGHT},
           BUTTON_WIDTH,
           BUTTON_HEIGHT};
    ok_label_at_ = {ok_.top_left.x + (BUTTON_WIDTH - width_of(ERROR_BOX_BUTTON_LABEL, font_size)) / 2,
                    ok_.top_left.y + (BUTTON_HEIGHT - line_height) / 2};
}

void ErrorBox::draw(Point pointer) const {
    ImDrawList* layer = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    // Later fills cover earlier ones: the body, one pixel smaller on each side, leaves the
    // border's colour as an outline.
    fill(layer, box_, ERROR_BOX_BORDER);
    fill(layer, {{box_.top_left.x + 1, box_.top_left.y + 1}, box_.width - 2, box_.height - 2},
         ERROR_BOX_BODY);
    fill(layer, title_bar_, ERROR_BOX_TITLE_BAR);
    fill(layer, ok_, ok_.contains(pointer) ? ERROR_BOX_BUTTON_HOVERED : ERROR_BOX_BUTTON);

    const ImU32 text = to_gui(ERROR_BOX_TEXT);
    layer->AddText(font, font_size_, to_gui(title_at_), text, ERROR_BOX_TITLE);
    // Wrapped at the width used for measuring, or the lines could run into the button.
    layer->AddText(font, font_size_, to_gui(message_at_), text, message_.c_str(),
                   message_.c_str() + message_.size(), static_cast<float>(text_width_));
    layer->AddText(font, font_size_, to_gui(ok_label_at_), text, ERROR_BOX_BUTTON_LABEL);
}

// The message is given as cut but without line breaks for the wrapping.
std::vector<DrawnText> ErrorBox::texts() const {
    const auto size = static_cast<unsigned>(font_size_);
    return {{title_at_, ERROR_BOX_TITLE, ERROR_BOX_TEXT, size},
            {message_at_, message_, ERROR_BOX_TEXT, size},
            {ok_label_at_, ERROR_BOX_BUTTON_LABEL, ERROR_BOX_TEXT, size}};
}

bool ErrorBox::key(KeyboardKey key, bool down) {
    if (!dismisses(key)) return false;
    if (down) {
        key_pressed_ = key;
        return false;
    }
    // Only the last dismissing key pressed counts: after Enter down and Escape down, releasing
    // Enter gives false and releasing Escape true.
    return key_pressed_ == key;
}

bool ErrorBox::left_button(bool down, Point at) {
    if (down) {
        pressed_on_ok_ = ok_.contains(at);
        return false;
    }
    // The exchange comes first so that a release outside OK also clears the press; otherwise a
    // later release over OK could count without a new press there.
    return std::exchange(pressed_on_ok_, false) && ok_.contains(at);
}

}  // namespace kit::detail
