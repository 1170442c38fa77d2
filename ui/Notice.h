#pragma once

// A short message that shows for a while and then fades out, drawn in the strip below the
// board: where a picture or a board was saved. It never asks for an answer.

#include <chrono>
#include <string>

#include "WindowKit.h"

// Whether SAVE and LOAD say in the notice what they did, and RUN without a start or an
// end what it needs: in a web page, whose storage the user cannot look into. The desktop's
// window leaves them silent, as it always has (its files are in sight).
inline constexpr bool NOTICE_TELLS_EVERY_ACTION = kit::IN_BROWSER;

class Notice {
public:
    using Clock = std::chrono::steady_clock;
    // Fully shown for this long, then fading out over FADE.
    static constexpr Clock::duration SHOWN = std::chrono::milliseconds(3000);
    static constexpr Clock::duration FADE = std::chrono::milliseconds(1000);

    // Shows text from `now` on, in place of any earlier message, on one line: control
    // characters (of a file name, say) written out as escapes.
    void show(std::string text, Clock::time_point now);
    // The message's opacity at `now`: 255 while fully shown, down to 0 once faded out
    // (and before any message).
    unsigned char opacity(Clock::time_point now) const;
    const std::string& text() const { return message; }
    // How long from `now` the notice keeps its look: until it begins to fade while fully
    // shown, nothing while it fades, for ever once it has faded out (or before any message).
    Clock::duration unchanged_for(Clock::time_point now) const;

    // Draws the message as it is at `now`, if it has not faded out yet.
    void draw(kit::AnimationWindow& win, Clock::time_point now) const;

private:
    std::string message;
    Clock::time_point shown_at;
};
