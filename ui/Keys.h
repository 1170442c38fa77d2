#pragma once

// The keyboard: which keys are polled between runs and during one, what each does as the
// help lists it, and how a press is told from a key held down.
//
// A new key goes into `keys` (between runs) or `run_keys` (during a run), with its text in
// `key_help`; what it does goes into key_to_func (ui/KeyCommands.cpp), or into the
// program's own keys in Application where it acts on more than the board.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "WindowKit.h"

// The keys polled between runs, in the order that decides which of several pressed keys
// wins. key_to_func carries them out, but for the page keys F1 and C, the file keys S, P
// and F12, the choices M, H, W, B, G and D and the view keys Left, V, N and K (and Right while an
// ended run is looked back over) and PageDown and PageUp (a scenario's problems), which
// the program serves itself (Application): S and P count only with Ctrl held (Ctrl+S,
// Ctrl+P). F1 comes first: the help answers whatever else is held. A opens a race (or
// switches it between four panes and two), which the program serves too, with Space, the
// arrows and Esc while the race shows. F10 and Alt pressed alone open the menu bar, which
// then has the keyboard (the arrows, Return, Esc) until it closes.
inline const std::vector<kit::KeyboardKey> keys{
    kit::KeyboardKey::F1,          kit::KeyboardKey::R,           kit::KeyboardKey::BACKSPACE,
    kit::KeyboardKey::ESCAPE,      kit::KeyboardKey::ENTER,       kit::KeyboardKey::NUMPAD_PLUS,
    kit::KeyboardKey::NUMPAD_MINUS, kit::KeyboardKey::SPACE,      kit::KeyboardKey::RIGHT,
    kit::KeyboardKey::S,           kit::KeyboardKey::P,           kit::KeyboardKey::F12,
    kit::KeyboardKey::M,           kit::KeyboardKey::H,           kit::KeyboardKey::W,
    kit::KeyboardKey::B,           kit::KeyboardKey::G,           kit::KeyboardKey::D,
    kit::KeyboardKey::LEFT,        kit::KeyboardKey::V,           kit::KeyboardKey::C,
    kit::KeyboardKey::HOME,
    kit::KeyboardKey::PAGE_DOWN,   kit::KeyboardKey::PAGE_UP,
    kit::KeyboardKey::K,           kit::KeyboardKey::A,
    kit::KeyboardKey::N,           kit::KeyboardKey::X,
    kit::KeyboardKey::F10,         kit::KeyboardKey::ALT_ALONE,
};

// The keys a run in progress answers to (RunControl): Space pauses or resumes, the Right
// arrow takes one step, the Left arrow one step back while paused, Esc stops the run
// (between runs it quits, but see ESC_ENDS_PROGRAM); F1 opens the help, C the comparison page, F12 and Ctrl+P take a
// picture, V turns the frontier view on or off, N its numbers in the cells, K the
// pseudo-code card, Home fits the zoomed board whole again, F10 and Alt open the menu bar
// (the program serves those itself).
inline const std::vector<kit::KeyboardKey> run_keys{
    kit::KeyboardKey::SPACE, kit::KeyboardKey::RIGHT, kit::KeyboardKey::ESCAPE,
    kit::KeyboardKey::F1,    kit::KeyboardKey::F12,   kit::KeyboardKey::P,
    kit::KeyboardKey::LEFT,  kit::KeyboardKey::V,     kit::KeyboardKey::C,
    kit::KeyboardKey::HOME,
    kit::KeyboardKey::K,     kit::KeyboardKey::N,
    kit::KeyboardKey::F10,         kit::KeyboardKey::ALT_ALONE,
};

// Whether Esc between runs ends the program, as it does in the desktop's window. A web
// page keeps its board and its state only while the program lives, so there Esc closes
// what is open (a list, a page, a race, the code card) or stops a run, and else does
// nothing: no key ends a page.
inline constexpr bool ESC_ENDS_PROGRAM = !kit::IN_BROWSER;

// What the keys above do, as the help lists them, in the order a reader looks for them.
// Kept beside the two tables so that a key added there is described here: a test holds
// them together. `does` may run over several lines, separated by '\n'.
struct KeyHelp {
    std::vector<kit::KeyboardKey> keys;  // the keys of the tables above it stands for
    std::string name;                    // as the user finds it on the keyboard
    std::string does;
};
inline const std::vector<KeyHelp> key_help{
    {{kit::KeyboardKey::F1, kit::KeyboardKey::F10, kit::KeyboardKey::ALT_ALONE}, "F1; F10, Alt",
     "this help; F10, Alt: the menu bar (every command)"},
    {{kit::KeyboardKey::C}, "C", "opens and closes the comparison page"},
    {{kit::KeyboardKey::ENTER}, "Return", "like RUN, but records no path length"},
    {{kit::KeyboardKey::SPACE, kit::KeyboardKey::A}, "Space, A", "during a run: pause / resume; A: a race"},
    {{kit::KeyboardKey::RIGHT}, "Right arrow", "STEP"},
    {{kit::KeyboardKey::ESCAPE}, "Esc", ESC_ENDS_PROGRAM ? "during a run: STOP; between runs: quits"
                                                        : "closes a list, page, race or card;\nelse STOP during a run"},
    {{kit::KeyboardKey::R}, "R", "empties the board, forgets the demo maze"},
    {{kit::KeyboardKey::BACKSPACE}, "Backspace", "UNDO"},
    {{kit::KeyboardKey::X}, "X", "clears the search marks (explored, path);\nwalls, costs, start and end stay"},
    {{kit::KeyboardKey::NUMPAD_PLUS, kit::KeyboardKey::NUMPAD_MINUS}, "keypad + / -",
     "GRID + / GRID -"},
    {{kit::KeyboardKey::S}, "Ctrl+S",
     "saves the board to the board file it came\nfrom; without one, as SAVE does"},
    {{kit::KeyboardKey::F12, kit::KeyboardKey::P}, "F12, Ctrl+P",
     "saves a picture of the window,\nalso of a run, paused or not"},
    {{kit::KeyboardKey::M, kit::KeyboardKey::H, kit::KeyboardKey::W, kit::KeyboardKey::B}, "M, H, W, B",
     "next moves rule, heuristic, A* weight,\nbrush (wall, or cost 2, 3, 5, 9)"},
    {{kit::KeyboardKey::G, kit::KeyboardKey::D}, "G, D",
     "next maze kind / share for GENERATE"},
    {{kit::KeyboardKey::LEFT, kit::KeyboardKey::V, kit::KeyboardKey::N, kit::KeyboardKey::K}, "Left arrow, V, N, K",
     "Left: a step back, paused or after a run\nV: frontier view, inspector; N: g, h, f; K: code"},
    {{kit::KeyboardKey::HOME}, "Home", "fits the board; wheel: zoom, middle drag: pan"},
    {{kit::KeyboardKey::PAGE_DOWN, kit::KeyboardKey::PAGE_UP}, "PageDown / Up",
     "next / previous problem of a .scen file"},
};

// Reports each press of a key once, one press a call: every press the window took in
// (a tap shorter than a frame, several taps during one slow frame), and a key found held
// that was last seen up (pressed while it was not polled, during a run say). Of several
// presses waiting, the key first in the polled table goes first; presses of keys the
// table leaves out are not kept for later.
class KeyHandler {
public:
    std::optional<kit::KeyboardKey> any_key_pressed(kit::AnimationWindow& win,
                                                    const std::vector<kit::KeyboardKey>& keys);

private:
    std::map<kit::KeyboardKey, bool> prev;
    std::map<kit::KeyboardKey, int> presses_owed;
};
