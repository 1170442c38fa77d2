#include "ui/Commands.h"

#include <optional>
#include <stdexcept>

#include "GridException.h"
#include "board/Printable.h"
#include "board/SearchMarks.h"
#include "files/SafeFile.h"
#include "files/GridLink.h"
#include "files/MapFile.h"
#include "ui/MazeChoices.h"
#include "ui/Settings.h"

namespace {

// What the user is told when a map cannot be opened in the window, or a board not saved
// into one. A malformed map's message goes on with the reader's own, which names the file
// and the line.
const std::string MSG_INVALID_MAP = "Ugyldig kartfil: ";
const std::string MSG_MAP_TOO_LARGE = "Kartet er for stort for vinduet (høyst " +
                                      std::to_string(BOARD_SHOWN_MAX_SIDE) + " x " +
                                      std::to_string(BOARD_SHOWN_MAX_SIDE) + " ruter): ";
const std::string MSG_MAP_WITHOUT_COSTS = "Et kart (.map) kan ikke lagre kostnader; brettet er ikke lagret: ";

}  // namespace

MapFile map_for_window(const std::string& file) {
    check_board_file_readable(file);
    MapFile map;
    try {
        map = read_map_file(file);
    } catch (const BenchmarkFileError& e) {
        // The reader refuses a side above the largest the window shows; the user is told
        // the map's size, not that the file is malformed.
        const auto size = declared_map_size(file);
        if (size && (size->first > BOARD_SHOWN_MAX_SIDE || size->second > BOARD_SHOWN_MAX_SIDE)) {
            throw GridException(MSG_MAP_TOO_LARGE + file + " er " + std::to_string(size->first) + " x " +
                                std::to_string(size->second));
        }
        throw GridException(MSG_INVALID_MAP + e.what());
    }
    return map;
}

bool showing_errors(kit::AnimationWindow& win, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const GridException& e) {
        win.show_error_dialog(printable(e.what()));
    } catch (const std::runtime_error& e) {
        win.show_error_dialog(printable(e.what()));
    }
    return false;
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

bool execute_action(Action a, Grid& grid, Grid& backup, kit::AnimationWindow& win) {
    return showing_errors(win, [&] {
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
            case Action::ClearMarks:
                // The same board, its file and seed kept; a board without marks keeps its
                // undo copy too, so that a press too many loses nothing.
                if (has_search_marks(grid)) {
                    backup = grid;
                    clear_search_marks(grid);
                }
                break;
        }
    });
}

void open_board_file(const std::string& file, Grid& grid, Grid& backup) {
    if (is_map_file_name(file)) {
        const Grid map = map_board(map_for_window(file));
        make_board_anew(grid, backup, UndoTo::BoardBefore, [&] {
            // As a load keeps it: the demo number stays until the keyboard's reset.
            const int demo = grid.get_current_demo();
            grid = map;
            grid.set_current_demo(demo);
        });
    } else {
        make_board_anew(grid, backup, UndoTo::BoardBefore, [&] { grid.load_from_file(file); });
    }
    grid.set_board_file(file);
}

void open_board_link(const LinkedBoard& link, Grid& grid, Grid& backup) {
    const Grid linked = board_of_link(link);
    make_board_anew(grid, backup, UndoTo::BoardBefore, [&] {
        const int demo = grid.get_current_demo();
        grid = linked;
        grid.set_current_demo(demo);
    });
}

void save_board_file(const Grid& grid, const std::string& file) {
    if (!is_map_file_name(file)) {
        grid.save_to_file(file);
        return;
    }
    if (grid.has_costs()) throw GridException(MSG_MAP_WITHOUT_COSTS + file);
    // The map as the file holds it now, for the characters to keep; none where it cannot
    // be read as one (gone, say): the board is then written as a map of its own.
    std::optional<MapFile> kept;
    try {
        kept = read_map_file(file);
    } catch (const BenchmarkFileError&) {
    }
    save_file_safely(file, text_to_save(file, map_text(grid, kept ? &*kept : nullptr), [&]() -> std::optional<std::string> {
                         if (!kept) return std::nullopt;
                         return map_text(map_board(*kept), &*kept);
                     }));
}
