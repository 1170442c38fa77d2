#include "Utils.h"

#include <stdexcept>
#include <string_view>

#include "GridException.h"
#include "Pathfinder.h"
#include "Printable.h"
#include "RunControl.h"

double animation_step = 0.01;
bool instant = false;
std::vector<std::string> g_algo_names;
std::vector<int> g_path_lengths;

// ---- Side panel ----

namespace {

constexpr int LINE_HEIGHT = 22;
constexpr int HEADING_GAP = 4;

constexpr kit::Point PANEL_BOX_ORIGIN{1000, 20};
constexpr int PANEL_BOX_WIDTH = 480;
constexpr int PANEL_BOX_HEIGHT = 195;
constexpr int INFO_COLUMN_X = 1010;
constexpr int LENGTH_COLUMN_X = 1240;
constexpr int PANEL_TOP_Y = 30;

constexpr kit::Color COLOR_STEP_WHILE_INSTANT = COLOR_DIMMED;
constexpr kit::Color COLOR_INSTANT_ON{100, 255, 100, 255};
constexpr kit::Color COLOR_INSTANT_OFF{255, 100, 100, 255};

// Captions over the widget groups of the control panel.
struct Caption {
    const char* text;
    kit::Point at;
};
constexpr Caption CAPTIONS[] = {
    {"Maze", {1010, 515}},
    {"File", {1010, 650}},
    {"Anim. step", {1010, 720}},
    {"Grid size", {1250, 650}},
};

// Writes one line of text at (x, y) and moves y to the next line.
void draw_line(kit::AnimationWindow& win, int x, int& y, const std::string& text, kit::Color c) {
    win.draw_text({x, y}, text, c, PANEL_FONT_SIZE, kit::Font::arial);
    y += LINE_HEIGHT;
}

// The legend sits on the line after the information column's last possible one (the
// board file's), still inside the box. Each swatch is a cell's square in small, level with
// the text. The kit does not measure text: an entry's width comes from an estimate of
// the panel font's average character width, the gap between entries absorbing the error.
constexpr int INFO_LINES_AT_MOST = 6;
constexpr int LEGEND_Y =
    PANEL_TOP_Y + LINE_HEIGHT + HEADING_GAP + INFO_LINES_AT_MOST * LINE_HEIGHT;
constexpr int SWATCH_SIDE = 14;
constexpr int SWATCH_TOP_OFFSET = 2;
constexpr int SWATCH_TEXT_GAP = 6;
constexpr int AVERAGE_CHAR_WIDTH = 7;
constexpr int LEGEND_ENTRY_GAP = 26;

struct LegendEntry {
    kit::Color colour;
    std::string_view name;
};
constexpr LegendEntry LEGEND[] = {
    {COLOR_START, "Start"},      {COLOR_END, "End"},  {COLOR_WALL, "Wall"},
    {COLOR_VISITED, "Explored"}, {COLOR_PATH, "Path"},
};

// Long board file names are shortened to fit the box beside their label.
constexpr std::size_t BOARD_FILE_NAME_MAX_CHARS = 32;

// The byte offsets where the UTF-8 characters of text begin.
std::vector<std::size_t> character_starts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) starts.push_back(i);
    }
    return starts;
}

std::string demo_text(int current_demo) {
    return current_demo == -1 ? "ingen" : std::to_string(current_demo);
}

std::string path_length_text(int length) {
    return length < 0 ? "-" : std::to_string(length);
}

}  // namespace

void draw_panel(kit::AnimationWindow& win, const Grid& grid, const PathfinderBase& p) {
    win.draw_rectangle(PANEL_BOX_ORIGIN, PANEL_BOX_WIDTH, PANEL_BOX_HEIGHT, COLOR_PANEL,
                       kit::Color::transparent);

    const std::string current = p.name();

    int y_1 = PANEL_TOP_Y;
    draw_line(win, INFO_COLUMN_X, y_1, "=== INFO ===", kit::Color::yellow);
    y_1 += HEADING_GAP;
    draw_line(win, INFO_COLUMN_X, y_1, "Algorithm:  " + current, COLOR_TXT);
    draw_line(win, INFO_COLUMN_X, y_1, "Demo maze:  " + demo_text(grid.get_current_demo()),
              COLOR_TXT);
    draw_line(win, INFO_COLUMN_X, y_1,
              "Grid:       " + std::to_string(grid.get_rows()) + " x " +
                  std::to_string(grid.get_cols()),
              COLOR_TXT);
    const int step_ms = static_cast<int>(animation_step * 1000.0);
    draw_line(win, INFO_COLUMN_X, y_1, "Anim. step: " + std::to_string(step_ms) + " ms",
              instant ? COLOR_STEP_WHILE_INSTANT : COLOR_TXT);
    if (instant) {
        draw_line(win, INFO_COLUMN_X, y_1, "Instant:    YES", COLOR_INSTANT_ON);
    } else {
        draw_line(win, INFO_COLUMN_X, y_1, "Instant:    NO", COLOR_INSTANT_OFF);
    }
    if (!grid.get_board_file().empty()) {
        draw_line(win, INFO_COLUMN_X, y_1,
                  "Board file: " +
                      shortened(printable(base_name(grid.get_board_file())), BOARD_FILE_NAME_MAX_CHARS),
                  COLOR_TXT);
    }

    int y_2 = PANEL_TOP_Y;
    draw_line(win, LENGTH_COLUMN_X, y_2, "=== PATHLENGTH ===", COLOR_HIGHLIGHT);
    y_2 += HEADING_GAP;
    for (std::size_t i = 0; i < g_algo_names.size(); ++i) {
        draw_line(win, LENGTH_COLUMN_X, y_2,
                  g_algo_names[i] + ": " + path_length_text(g_path_lengths[i]),
                  g_algo_names[i] == current ? COLOR_HIGHLIGHT : COLOR_TXT);
    }

    for (const Caption& caption : CAPTIONS) {
        int y = caption.at.y;
        draw_line(win, caption.at.x, y, caption.text, COLOR_TXT);
    }
}

void draw_legend(kit::AnimationWindow& win) {
    int x = INFO_COLUMN_X;
    for (const LegendEntry& entry : LEGEND) {
        win.draw_rectangle({x, LEGEND_Y + SWATCH_TOP_OFFSET}, SWATCH_SIDE, SWATCH_SIDE,
                           entry.colour, COLOR_GRID_LINE);
        win.draw_text({x + SWATCH_SIDE + SWATCH_TEXT_GAP, LEGEND_Y}, std::string(entry.name),
                      COLOR_TXT, PANEL_FONT_SIZE, kit::Font::arial);
        x += SWATCH_SIDE + SWATCH_TEXT_GAP +
             static_cast<int>(entry.name.size()) * AVERAGE_CHAR_WIDTH + LEGEND_ENTRY_GAP;
    }
}

std::size_t character_count(const std::string& text) { return character_starts(text).size(); }

std::string base_name(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string shortened(const std::string& text, std::size_t max_chars) {
    const std::vector<std::size_t> starts = character_starts(text);
    if (starts.size() <= max_chars) return text;
    const std::string dots = "...";
    const std::size_t kept = max_chars - dots.size();
    const std::size_t tail = kept / 2;
    const std::size_t head = kept - tail;
    return text.substr(0, starts[head]) + dots + text.substr(starts[starts.size() - tail]);
}

// ---- Commands ----

void showing_errors(kit::AnimationWindow& win, const std::function<void()>& command) {
    try {
        command();
    } catch (const GridException& e) {
        win.show_error_dialog(printable(e.what()));
    } catch (const std::runtime_error& e) {
        win.show_error_dialog(printable(e.what()));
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

std::optional<kit::KeyboardKey> KeyHandler::any_key_pressed(
    kit::AnimationWindow& win, const std::vector<kit::KeyboardKey>& polled) {
    for (kit::KeyboardKey k : polled) {
        const bool down = win.is_key_down(k);
        const bool newly = down && !prev[k];
        prev[k] = down;
        if (newly) return k;
    }
    return std::nullopt;
}

void key_to_func(Grid& grid, Grid& backup, kit::AnimationWindow& win, kit::KeyboardKey s,
                 PathfinderBase& p) {
    switch (s) {
        case kit::KeyboardKey::R:
            execute_action(Action::Reset, grid, backup, win);
            grid.set_current_demo(-1);
            break;
        case kit::KeyboardKey::NUMPAD_MINUS:
            execute_action(Action::GridMinus, grid, backup, win);
            break;
        case kit::KeyboardKey::NUMPAD_PLUS:
            execute_action(Action::GridPlus, grid, backup, win);
            break;
        case kit::KeyboardKey::BACKSPACE:
            execute_action(Action::Undo, grid, backup, win);
            break;
        case kit::KeyboardKey::ENTER:
            backup = grid;
            p.find_path(grid, win);
            break;
        case kit::KeyboardKey::RIGHT:
            // One step between runs: the run starts, held before its first step.
            backup = grid;
            find_path_held(p, grid, win);
            break;
        case kit::KeyboardKey::ESCAPE:
            win.close();
            break;
        default:
            break;
    }
}

// ---- Mouse editing ----

void MouseHandler::determine_func(Grid& grid, kit::AnimationWindow& win) {
    pos = win.get_mouse_coordinates();
    const bool l_btn = win.is_left_mouse_button_down();
    const bool r_btn = win.is_right_mouse_button_down();

    // A press counts only when neither button was down before: the two buttons share
    // one memory of the previous sample.
    if (r_btn && !prev_btn) {
        CELL = grid.cell_at_pos(pos.x, pos.y);
        if (CELL) grid.right_click(CELL->first, CELL->second);
    }

    if (l_btn && !prev_btn) {
        CELL = grid.cell_at_pos(pos.x, pos.y);
        if (CELL) {
            const CellState s = grid.get_cell(CELL->first, CELL->second);
            painting = s == CellState::Empty;
            erasing = s == CellState::Wall;
        }
    }

    if (l_btn) {
        CELL = grid.cell_at_pos(pos.x, pos.y);
        if (CELL) {
            const auto [r, c] = *CELL;
            const CellState s = grid.get_cell(r, c);
            const bool editable = s != CellState::Start && s != CellState::End;
            if (painting && editable) grid.set_cell(r, c, CellState::Wall);
            if (erasing && editable) grid.set_cell(r, c, CellState::Empty);
        }
    } else {
        painting = false;
        erasing = false;
    }

    prev_btn = l_btn || r_btn;
}

void MouseHandler::stand_aside(kit::AnimationWindow& win) {
    pos = win.get_mouse_coordinates();
    CELL.reset();
    painting = false;
    erasing = false;
    prev_btn = win.is_left_mouse_button_down() || win.is_right_mouse_button_down();
}
