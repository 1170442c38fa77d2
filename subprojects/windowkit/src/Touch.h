#pragma once

// A finger read as gestures on a board of cells. SDL hands a program a finger on a touch
// screen (in a web browser too) as the left mouse button, marked as the touch's: a tap
// would be a left click, and a finger has no right button. Where the finger comes down on
// a cell of the board the kit was given, its events are held back until it is clear what
// the finger does, and then handed on as the mouse that gesture stands for:
//
//  - a tap (the finger up again before a long press, still on its cell) is a right click
//    on the cell;
//  - a drag (the finger moved on to another cell) is a left press on the cell touched,
//    then the pointer follows the finger;
//  - a long press (the finger held on its cell for LONG_PRESS_MS) is a left press on the
//    cell, and the finger goes on as the left button.
//
// The program reads the mouse once a frame, so that a press made by a gesture is seen
// down for at least one frame before the pointer moves on or the button is let go: what
// follows it waits for the next frame, and a drag goes on a frame behind the finger while
// it moves, so that the program sees each place it reached. A finger that comes down
// anywhere else (on a widget, say) stays the left button, event for event.

#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "Input.h"
#include "WindowKit.h"

namespace kit::detail {

// Held this long on its cell a finger presses there; let go sooner, it tapped.
inline constexpr Uint32 LONG_PRESS_MS = 500;

class TouchGestures {
public:
    // The cell under a design point (any two numbers that name it), or nothing where the
    // finger is to stay the left button.
    using CellAt = std::function<std::optional<Point>(Point)>;
    void set_board(CellAt cell_at) { cell_at_ = std::move(cell_at); }

    // At the start of a frame, before its events: applies what was held back for it. True
    // when anything was.
    bool take_held_back(InputState& input);
    // Takes the event (in design coordinates) if it is the finger's: applies it to `input`
    // as its gesture has it, now or in a later frame. False for any other event.
    bool take(const SDL_Event& event, InputState& input);
    // After a frame's events: the long press of a finger held still since long enough
    // before `now` (SDL's ticks). True when it pressed.
    bool press_if_held_long(InputState& input, Uint32 now);
    // The longest a frame may wait for input without keeping a gesture waiting, in
    // milliseconds: none while something is held back for the next frame, the time left
    // to a long press while a finger waits on its cell; nothing to wait for otherwise.
    std::optional<Uint32> wait_limit(Uint32 now) const;
    // Applies whatever is held back at once and leaves the finger as the left button: for
    // the error box, which takes the input that follows to itself.
    void settle(InputState& input);

private:
    enum class Phase {
        plain,     // as the left button: no finger, or one that came down off the board
        on_cell,   // down on a cell, its gesture not yet clear
        pressing,  // a gesture pressed the left button, which the finger now is
    };
    void come_down(const SDL_Event& event, InputState& input);
    void tap(InputState& input);
    void press_touched_cell(InputState& input);
    std::optional<Point> cell_under(Point at) const;
    // Applies the event now, or after what is held back.
    void hand_on(const SDL_Event& event, InputState& input);
    // What is handed on from here waits for the next frame.
    void wait_a_frame();

    CellAt cell_at_;
    Phase phase_ = Phase::plain;
    Point touched_;  // where the finger came down on a cell
    Point cell_;     // that cell
    Uint32 since_ = 0;
    std::deque<std::vector<SDL_Event>> later_;  // a frame's events each, the next frame's first
    bool held_back_shown_ = false;              // this frame took in events held back for it
};

}  // namespace kit::detail
