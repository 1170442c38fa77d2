/*
 * Turns a key into a board command through execute_action, or closes the window; a key without a
 * case does nothing.
 */
#include "ui/KeyCommands.h"

#include "ui/Commands.h"

void key_to_func(Grid& grid, Grid& backup, kit::AnimationWindow& win, kit::KeyboardKey s) {
    switch (s) {
        case kit::KeyboardKey::R:
            execute_action(Action::Reset, grid, backup, win);
            // The reset comes first: if it throws, the demo number stays as it was. GENERATE's and
            // the other commands' keys leave that number alone here.
            grid.set_current_demo(-1);
            break;
        case kit::KeyboardKey::NUMPAD_MINUS:
            execute_action(Action::GridMinus, grid, backup, win);
            break;
        case kit::KeyboardKey::NUMPAD_PLUS:
            execute_action(Action::GridPlus, grid, backup, win);
            break;
        case kit::KeyboardKey::X:
            execute_action(Action::ClearMarks, grid, backup, win);
            break;
        case kit::KeyboardKey::BACKSPACE:
            execute_action(Action::Undo, grid, backup, win);
            break;
        case kit::KeyboardKey::ESCAPE:
            win.close();
            break;
        default:
            break;
    }
}
