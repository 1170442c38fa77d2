#pragma once

// The commands on the board that buttons, keys, the demo-maze list and dropped files
// share: the grid actions with their one-level undo, opening a board file, and how a
// command's error reaches the user.

#include <functional>
#include <string>

#include "Grid.h"
#include "WindowKit.h"
#include "files/BoardLink.h"
#include "files/MapFile.h"

// The one save file, in the working directory.
inline const std::string SAVE_FILE = "grid_save.txt";

// Runs a command; a grid or runtime error it throws ends it, its message is shown in the
// error dialog and the program goes on. Other exceptions pass. True where the command
// ended without an error.
bool showing_errors(kit::AnimationWindow& win, const std::function<void()>& command);

enum class Action : int { Reset = 0, Generate, Undo, Save, Load, GridMinus, GridPlus, ClearMarks };

// ClearMarks turns every Visited and Path cell back to Empty (walls, costs, the start
// and the end stay), the board before it the undo copy.
//
// Carries out a on grid, keeping the one-level undo copy in backup; shows a grid or
// runtime error in the error dialog and returns normally: true where the action was done.
bool execute_action(Action a, Grid& grid, Grid& backup, kit::AnimationWindow& win);

// Loads a board file as LOAD loads the save file, the undo copy taken first, and
// remembers the file as the board's own. Throws GridException as Grid::load_from_file does.
//
// A grid benchmark map (a ".map" file) opens as a board of its size, its blocked cells
// walls, without a start or an end (the format has none: the user places them), when it
// has at most BOARD_SHOWN_MAX_SIDE cells a side. It is read whole before the board
// changes: a map refused (unreadable, malformed or too large, with a message that says
// so) leaves the board, its undo copy and its file as they were.
void open_board_file(const std::string& file, Grid& grid, Grid& backup);

// Makes the board the one a link carries (files/BoardLink.h), as opening a board file
// does: the board before it becomes the undo copy. The board has no file then.
void open_board_link(const LinkedBoard& linked, Grid& grid, Grid& backup);

// The grid benchmark map in `file`, read whole, as the window opens one: at most
// BOARD_SHOWN_MAX_SIDE cells a side. Throws GridException with the user's message when it
// cannot be read, is malformed or is too large.
MapFile map_for_window(const std::string& file);

// Saves the board into `file`, the board file it came from or the save file: a map in
// the map format, keeping the file's own characters where the board agrees with them
// (see map_text); any other file as SAVE writes the save file. A board with cell costs is
// not written into a map, which cannot hold them: GridException, and nothing is written.
// A file that holds the board already keeps its bytes, another its line ends (text_to_save).
// Throws GridException as Grid::save_to_file does.
void save_board_file(const Grid& grid, const std::string& file);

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
