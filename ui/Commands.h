#pragma once

// The commands on the board that buttons, keys, the demo-maze list and dropped files
// share: the grid actions with their one-level undo, opening a board file, and how a
// command's error reaches the user.

#include <functional>
#include <string>

#include "Grid.h"
#include "WindowKit.h"

// The one save file, in the working directory.
inline const std::string SAVE_FILE = "grid_save.txt";

// Runs a command; a grid or runtime error it throws ends it, its message is shown in the
// error dialog and the program goes on. Other exceptions pass.
void showing_errors(kit::AnimationWindow& win, const std::function<void()>& command);

enum class Action : int { Reset = 0, Generate, Undo, Save, Load, GridMinus, GridPlus };

// Carries out a on grid, keeping the one-level undo copy in backup; shows a grid or
// runtime error in the error dialog and returns normally.
void execute_action(Action a, Grid& grid, Grid& backup, kit::AnimationWindow& win);

// Loads a board file as LOAD loads the save file, the undo copy taken first, and
// remembers the file as the board's own. Throws GridException as Grid::load_from_file does.
void open_board_file(const std::string& file, Grid& grid, Grid& backup);

// What UNDO brings back once the board has been made anew: the board before it; or the
// new board itself, for a board worth keeping (a generated maze, a demo maze), so that
// UNDO takes away only what was drawn on it afterwards.
enum class UndoTo { BoardBefore, NewBoard };

// Every command that makes the board anew goes through here: `make` makes it, the undo
// copy is taken as `undo_to` says, and the board file is forgotten, since the board is
// no longer the one that file held and Ctrl+S must not write it over that file. So is the
// seed a generated board was made from, where the board before is kept for undo; a
// command that keeps the new board (GENERATE, a demo maze) sets or clears the seed in
// `make`, since a maze that refuses (no start or end) leaves the board as it was, seed
// and all. Whatever `make` throws passes.
void make_board_anew(Grid& grid, Grid& backup, UndoTo undo_to, const std::function<void()>& make);
