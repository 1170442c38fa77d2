#pragma once

// What the keys between runs do to the board and the runs (the tables are in ui/Keys.h).

#include "Grid.h"
#include "WindowKit.h"

// Carries out the command of key s on the board. Errors pass to the caller. Return and
// the Right arrow start runs, which the program begins itself (Application).
void key_to_func(Grid& grid, Grid& backup, kit::AnimationWindow& win, kit::KeyboardKey s);
