#pragma once

// The help on screen: a page over the board area that lists the mouse gestures, every key
// and what each control does, opened and closed with F1 or the "?" button; and the
// one-line hint that tells a new user so.

#include "WindowKit.h"

class Help {
public:
    bool is_open() const { return open; }
    // The first opening also ends the hint.
    void set_open(bool opened);
    // The hint shows from the start until the help has been opened once: a user who has
    // found the help needs it no more, one who has not still does. Nothing is kept from
    // one start to the next.
    bool hint_shown() const { return !opened_once; }

    // The page while open, and the hint while it shows. The page covers the board area
    // alone: the panel and its controls beside it stay in view and at work.
    void draw(kit::AnimationWindow& win) const;

private:
    bool open = false;
    bool opened_once = false;
};
