#pragma once

// What the keys between runs do to the board and the runs (the tables are in ui/Keys.h).

#include "Grid.h"
#include "WindowKit.h"

class PathfinderBase;

// Carries out the command of key s; p is the current algorithm. Errors pass to the caller.
void key_to_func(Grid& grid, Grid& backup, kit::AnimationWindow& win, kit::KeyboardKey s,
                 PathfinderBase& p);
