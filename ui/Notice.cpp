/*
 * Keeps one message and the time it was shown, and derives its look from the caller's `now` alone,
 * so opacity, unchanged_for and draw agree when given the same time.
 */
#include "ui/Notice.h"

#include <utility>

#include "board/Printable.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"
#include "ui/Text.h"

void Notice::show(std::string text, Clock::time_point now) {
    message = printable(text);
    shown_at = now;
}

unsigned char Notice::opacity(Clock::time_point now) const {
    if (message.empty()) return 0;
    const Clock::duration age = now - shown_at;
    if (age < SHOWN) return 255;
    if (age >= SHOWN + FADE) return 0;
    // At an age of 3250 ms a quarter of FADE is over: left is 0.75 and the opacity 191.
    const double left = 1.0 - std::chrono::duration<double>(age - SHOWN) / FADE;
    return static_cast<unsigned char>(255.0 * left);
}

Notice::Clock::duration Notice::unchanged_for(Clock::time_point now) const {
    // The opacity truncates to 0 a few milliseconds before FADE is over; the notice counts as gone
    // from then on.
    if (opacity(now) == 0) return Clock::duration::max();
    const Clock::duration age = now - shown_at;
    return age < SHOWN ? SHOWN - age : Clock::duration::zero();
}

void Notice::draw(kit::AnimationWindow& win, Clock::time_point now) const {
    const unsigned char alpha = opacity(now);
    if (alpha == 0) return;
    kit::Color colour = COLOR_NOTICE;
    colour.alpha = alpha;
    draw_panel_text(win, NOTICE_AT, shortened(message, NOTICE_MAX_CHARS), colour);
}
