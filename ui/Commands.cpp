#include "ui/Commands.h"

#include <stdexcept>

#include "GridException.h"

void showing_errors(kit::AnimationWindow& win, const std::function<void()>& command) {
    try {
        command();
    } catch (const GridException& e) {
        win.show_error_dialog(e.what());
    } catch (const std::runtime_error& e) {
        win.show_error_dialog(e.what());
    }
}

void execute_action(Action a, Grid& grid, Grid& backup, kit::AnimationWindow& win) {
    // A board made anew is no longer the one a board file held: Ctrl+S must not write it
    // over that file. A load forgets the file before it starts, since a load that fails
    // halfway leaves a board of neither file.
    showing_errors(win, [&] {
        switch (a) {
            case Action::Reset:
                backup = grid;
                grid.reset();
                grid.set_board_file({});
                break;
            case Action::Generate:
                // The copy follows the generation, so that Undo keeps the maze and
                // removes only what was drawn on it afterwards.
                grid.generate_maze();
                grid.set_board_file({});
                backup = grid;
                break;
            case Action::Undo:
                grid = backup;
                break;
            case Action::Save:
                grid.save_to_file(SAVE_FILE);
                break;
            case Action::Load:
                backup = grid;
                grid.set_board_file({});
                grid.load_from_file(SAVE_FILE);
                break;
            case Action::GridMinus:
                backup = grid;
                grid.resize(-5);
                grid.set_board_file({});
                break;
            case Action::GridPlus:
                backup = grid;
                grid.resize(5);
                grid.set_board_file({});
                break;
        }
    });
}

void open_board_file(const std::string& file, Grid& grid, Grid& backup) {
    backup = grid;
    grid.set_board_file({});
    grid.load_from_file(file);
    grid.set_board_file(file);
}
