#pragma once

// The interaction layer's shared declarations: the palette, the window layout, the
// animation settings, the command and input handlers, and the process-wide tables.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "WindowKit.h"

class PathfinderBase;

// ---- Palette ----
inline constexpr kit::Color COLOR_EMPTY{245, 245, 245, 255};
inline constexpr kit::Color COLOR_WALL{245, 230, 110, 255};
inline constexpr kit::Color COLOR_START{50, 255, 20, 255};
inline constexpr kit::Color COLOR_END{255, 50, 50, 255};
inline constexpr kit::Color COLOR_VISITED{75, 225, 255, 255};
inline constexpr kit::Color COLOR_PATH{200, 100, 255, 255};
inline constexpr kit::Color COLOR_BG{160, 160, 160, 255};
inline constexpr kit::Color COLOR_GRID_LINE{130, 130, 130, 255};
inline constexpr kit::Color COLOR_TXT{255, 255, 255, 255};
inline constexpr kit::Color COLOR_PANEL{42, 42, 58, 255};
// Panel text that stands out (headings, the current algorithm), and text that stands back.
inline constexpr kit::Color COLOR_HIGHLIGHT{255, 220, 80, 255};
inline constexpr kit::Color COLOR_DIMMED{150, 150, 150, 255};
// Terrain: an open cell that costs more than one, in a shade between these two that
// darkens with its cost (light at 2, dark at MAX_COST), with its cost written on it in the
// text colour that reads on that shade.
inline constexpr kit::Color COLOR_TERRAIN_LIGHT{226, 206, 168, 255};
inline constexpr kit::Color COLOR_TERRAIN_DARK{112, 78, 44, 255};
inline constexpr kit::Color COLOR_TERRAIN_TEXT_DARK{60, 40, 20, 255};
inline constexpr kit::Color COLOR_TERRAIN_TEXT_LIGHT{250, 240, 225, 255};
constexpr kit::Color terrain_color(int cost) {
    const auto mix = [cost](unsigned char light, unsigned char dark) {
        return static_cast<unsigned char>(light + (dark - light) * (cost - 2) / (MAX_COST - 2));
    };
    return {mix(COLOR_TERRAIN_LIGHT.red, COLOR_TERRAIN_DARK.red),
            mix(COLOR_TERRAIN_LIGHT.green, COLOR_TERRAIN_DARK.green),
            mix(COLOR_TERRAIN_LIGHT.blue, COLOR_TERRAIN_DARK.blue), 255};
}
constexpr kit::Color terrain_text_color(int cost) {
    return cost * 2 > MAX_COST + 2 ? COLOR_TERRAIN_TEXT_LIGHT : COLOR_TERRAIN_TEXT_DARK;
}

// The size of all panel text.
inline constexpr unsigned PANEL_FONT_SIZE = 16;

// ---- The window ----
inline constexpr int WINDOW_X = 50;
inline constexpr int WINDOW_Y = 50;
inline constexpr int WINDOW_WIDTH = 1500;
inline constexpr int WINDOW_HEIGHT = 870;
inline const std::string WINDOW_TITLE = "Pathfinding Visualizer";

// The x of each control in a row of four of the control column: the file row (SAVE,
// LOAD, GRID -, GRID +) and the run row.
inline constexpr std::array<int, 4> ROW_OF_FOUR_X{1010, 1125, 1250, 1365};

// ---- The run band ----
// The run controls and the comparison table, in the control column between the demo-maze
// list (which ends at y 325) and the "Maze" caption (y 515): a caption line; the run row
// (PAUSE, STEP and STOP, and the steps-per-frame list); then the table, a header line and
// one line per algorithm.
inline constexpr int RUN_CAPTION_Y = 335;
inline constexpr int RUN_ROW_Y = 359;
inline constexpr int RUN_TABLE_Y = 399;
inline constexpr int RUN_TABLE_LINE_HEIGHT = 21;
// The band has room for this many algorithms' lines above the "Maze" caption.
inline constexpr std::size_t RUN_TABLE_LINES = 4;
inline constexpr std::array<int, 5> RUN_TABLE_COLUMN_X{1010, 1090, 1175, 1275, 1385};

// ---- The help ----
// The "?" button, in the free corner below the slider, right-aligned with the column.
inline constexpr kit::Point HELP_BUTTON_AT{1440, 828};
inline constexpr int HELP_BUTTON_SIDE = 30;

// The one save file, in the working directory.
inline const std::string SAVE_FILE = "grid_save.txt";

// ---- Searches ----
// Pause after each animation frame, in seconds; written by the speed slider.
extern double animation_step;
// While true, searches show no frames and make no pauses.
extern bool instant;

// The algorithm names in list order, and the last recorded path length of each (-1 for
// none). Filled at start-up.
extern std::vector<std::string> g_algo_names;
extern std::vector<int> g_path_lengths;

// The demo maze catalogue; index = demo number.
extern const std::vector<Maze> demo_mazes;

// ---- Side panel ----
// The information box and the captions of the control groups; p is shown as current.
// The box names the board file, when the board came from one.
void draw_panel(kit::AnimationWindow& win, const Grid& grid, const PathfinderBase& p);

// One line at the foot of the information box: a swatch of each colour a cell can show
// but Empty's, with its name.
void draw_legend(kit::AnimationWindow& win);

// Characters as the panel and a terminal count them: a UTF-8 sequence ("µ") is one.
std::size_t character_count(const std::string& text);
// The last part of a path, after its last '/' or '\\'.
std::string base_name(const std::string& path);
// text, or, when it has more than max_chars characters, its start and its end with "..."
// between them, max_chars characters in all (max_chars at least 5). Characters are
// counted as the panel shows them (UTF-8 sequences as one).
std::string shortened(const std::string& text, std::size_t max_chars);

// ---- Commands ----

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

// The keys polled between runs, in the order that decides which of several pressed keys
// wins. key_to_func carries them out, but for the help key F1 and the file keys S, P and
// F12, which the program serves itself (Application): S and P count only with Ctrl held
// (Ctrl+S, Ctrl+P). F1 comes first: the help answers whatever else is held.
inline const std::vector<kit::KeyboardKey> keys{
    kit::KeyboardKey::F1,          kit::KeyboardKey::R,           kit::KeyboardKey::BACKSPACE,
    kit::KeyboardKey::ESCAPE,      kit::KeyboardKey::ENTER,       kit::KeyboardKey::NUMPAD_PLUS,
    kit::KeyboardKey::NUMPAD_MINUS, kit::KeyboardKey::SPACE,      kit::KeyboardKey::RIGHT,
    kit::KeyboardKey::S,           kit::KeyboardKey::P,           kit::KeyboardKey::F12,
};

// The keys a run in progress answers to (RunControl): Space pauses or resumes, the Right
// arrow takes one step, Esc stops the run (between runs it quits); F1 opens the help, F12
// and Ctrl+P take a picture (the program serves those three itself).
inline const std::vector<kit::KeyboardKey> run_keys{
    kit::KeyboardKey::SPACE, kit::KeyboardKey::RIGHT, kit::KeyboardKey::ESCAPE,
    kit::KeyboardKey::F1,    kit::KeyboardKey::F12,   kit::KeyboardKey::P,
};

// What the keys above do, as the help lists them, in the order a reader looks for them.
// Kept beside the two tables so that a key added there is described here: a test holds
// them together. `does` may run over several lines, separated by '\n'.
struct KeyHelp {
    std::vector<kit::KeyboardKey> keys;  // the keys of the tables above it stands for
    std::string name;                    // as the user finds it on the keyboard
    std::string does;
};
inline const std::vector<KeyHelp> key_help{
    {{kit::KeyboardKey::F1}, "F1", "opens and closes this help"},
    {{kit::KeyboardKey::ENTER}, "Return", "runs the chosen algorithm\n(records no path length)"},
    {{kit::KeyboardKey::SPACE}, "Space", "during a run: pause / resume"},
    {{kit::KeyboardKey::RIGHT}, "Right arrow", "STEP"},
    {{kit::KeyboardKey::ESCAPE}, "Esc", "during a run: STOP; between runs: quits"},
    {{kit::KeyboardKey::R}, "R", "empties the board and forgets\nthe demo maze"},
    {{kit::KeyboardKey::BACKSPACE}, "Backspace", "UNDO"},
    {{kit::KeyboardKey::NUMPAD_PLUS, kit::KeyboardKey::NUMPAD_MINUS}, "keypad + / -",
     "GRID + / GRID -"},
    {{kit::KeyboardKey::S}, "Ctrl+S",
     "saves the board to the board file it came\nfrom; without one, as SAVE does"},
    {{kit::KeyboardKey::F12, kit::KeyboardKey::P}, "F12, Ctrl+P",
     "saves a picture of the window,\nalso of a run, paused or not"},
};

// Reports a key once when it goes down, again only after it was seen up.
class KeyHandler {
public:
    std::optional<kit::KeyboardKey> any_key_pressed(kit::AnimationWindow& win,
                                                    const std::vector<kit::KeyboardKey>& keys);

private:
    std::map<kit::KeyboardKey, bool> prev;
};

// Carries out the command of key s; p is the current algorithm. Errors pass to the caller.
void key_to_func(Grid& grid, Grid& backup, kit::AnimationWindow& win, kit::KeyboardKey s,
                 PathfinderBase& p);

// Edits the board from the mouse: right press places or removes start and end; a left
// drag paints or erases walls, the mode chosen at the press.
struct MouseHandler {
    kit::Point pos;
    bool painting = false;
    bool erasing = false;
    bool prev_btn = false;
    std::optional<CellPos> CELL;

    void determine_func(Grid& grid, kit::AnimationWindow& win);
    // In place of determine_func while something covers the board: edits nothing, ends a
    // drag, and keeps up with the buttons, so that a button pressed meanwhile is no press
    // on the board once it shows again.
    void stand_aside(kit::AnimationWindow& win);
};
