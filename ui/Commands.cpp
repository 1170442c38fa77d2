#include "ui/Commands.h"

#include <stdexcept>

#include "GridException.h"
#include "Printable.h"
#include "ui/MazeChoices.h"
#include "ui/Settings.h"

void showing_errors(kit::AnimationWindow& win, const std::function<void()>& command) {
    try {
        command();
    } catch (const GridException& e) {
        win.show_error_dialog(printable(e.what()));
    } catch (const std::runtime_error& e) {
        win.show_error_dialog(printable(e.what()));
    }
}

void make_board_anew(Grid& grid, Grid& backup, UndoTo undo_to, const std::function<void()>& make) {
    if (undo_to == UndoTo::BoardBefore) {
        backup = grid;
        // Forgotten before `make` starts: a load that fails halfway leaves a board of
        // neither file, nor of a seed.
        grid.set_board_file({});
        grid.set_maze_recipe(std::nullopt);
        make();
    } else {
        // Forgotten only once `make` has done its work: one that refuses (a maze needs a
        // start and an end) leaves the board, and so its file, as they were.
        make();
        grid.set_board_file({});
        backup = grid;
    }
}

void execute_action(Action a, Grid& grid, Grid& backup, kit::AnimationWindow& win) {
    showing_errors(win, [&] {
        switch (a) {
            case Action::Reset:
                make_board_anew(grid, backup, UndoTo::BoardBefore, [&] { grid.reset(); });
                break;
            case Action::Generate:
                make_board_anew(grid, backup, UndoTo::NewBoard, [&] { generate_chosen_maze(grid, maze_style); });
                break;
            case Action::Undo:
                grid = backup;
                break;
            case Action::Save:
                grid.save_to_file(SAVE_FILE);
                break;
            case Action::Load:
                make_board_anew(grid, backup, UndoTo::BoardBefore,
                                [&] { grid.load_from_file(SAVE_FILE); });
                break;
            case Action::GridMinus:
                make_board_anew(grid, backup, UndoTo::BoardBefore, [&] { grid.resize(-5); });
                break;
            case Action::GridPlus:
                make_board_anew(grid, backup, UndoTo::BoardBefore, [&] { grid.resize(5); });
                break;
        }
    });
}

void open_board_file(const std::string& file, Grid& grid, Grid& backup) {
    make_board_anew(grid, backup, UndoTo::BoardBefore, [&] { grid.load_from_file(file); });
    grid.set_board_file(file);
}
