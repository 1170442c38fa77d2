#include "Help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Grid.h"
#include "Utils.h"

namespace {

// What the page says besides the keys, whose texts sit beside the key tables (Utils.h).
// `does` may run over several lines, separated by '\n'; the columns hold about forty
// characters of panel text.
struct Entry {
    std::string name;
    std::string does;
};

const std::vector<Entry> MOUSE_HELP = {
    {"Right click", "places the start (green), then the end\n(red); on either of them: removes it"},
    {"Left drag", "from an empty cell: paints walls (yellow);\nfrom a wall: erases walls; never over\n"
                  "the start or the end"},
    {"File dropped", "opens it as a board file"},
};

const std::vector<Entry> CONTROL_HELP = {
    {"algorithm list", "the algorithm RUN, STEP and Return use"},
    {"demo-maze list", "loads one of the built-in boards"},
    {"GENERATE", "a random maze around the start and the end"},
    {"UNDO", "the board before the last reset, load,\nresize, run, maze or demo (one level)"},
    {"RESET", "empties every cell"},
    {"RUN", "runs the algorithm; its path length goes\ninto the information box"},
    {"SAVE / LOAD", "writes / reads grid_save.txt"},
    {"GRID - / GRID +", "5 cells fewer / more per side (5 to 70);\nempties the board"},
    {"Instant", "runs without animation; during a run,\nfinishes it at once"},
    {"slider", "the pause after each frame, 0 to 100 ms"},
    {"PAUSE / RESUME", "holds the run in progress / lets it go on"},
    {"STEP", "while paused: one step; during a run:\npauses it; between runs: starts one, paused"},
    {"STOP", "ends the run; the board as before it"},
    {"Per frame", "the steps a run shows per frame"},
    {"?", "opens and closes this help"},
};

const std::vector<std::string> FOOTER = {
    "While a search runs, the board belongs to it: the grid controls pressed meanwhile wait",
    "for its end. While this help is open the board takes no clicks. F1, Esc or ? closes it.",
};

// The page covers the board area but for a strip on its right, which keeps it apart from
// the information box.
constexpr kit::Point PAGE_AT{GRID_ORIGIN, GRID_ORIGIN};
constexpr int PAGE_WIDTH = GRID_AREA_WIDTH - 10;
constexpr int PAGE_HEIGHT = GRID_AREA_HEIGHT;

constexpr int TOP_Y = 30;
constexpr int LINE_HEIGHT = 24;
constexpr int HEADING_GAP = 4;
constexpr int ENTRY_GAP = 10;
constexpr int SECTION_GAP = 24;

struct Column {
    int name_x;
    int does_x;
};
constexpr Column LEFT_COLUMN{40, 170};
constexpr Column RIGHT_COLUMN{520, 660};

// The hint, to the left of the "?" button and level with its label.
constexpr kit::Point HINT_AT{HELP_BUTTON_AT.x - 62, HELP_BUTTON_AT.y + 6};
const std::string HINT = "F1: help";

void text(kit::AnimationWindow& win, kit::Point at, const std::string& s, kit::Color c) {
    win.draw_text(at, s, c, PANEL_FONT_SIZE, kit::Font::arial);
}

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> lines;
    std::string::size_type begin = 0;
    for (std::string::size_type end; (end = s.find('\n', begin)) != std::string::npos;
         begin = end + 1) {
        lines.push_back(s.substr(begin, end - begin));
    }
    lines.push_back(s.substr(begin));
    return lines;
}

// A heading and its entries, from y on; y moves past them.
void section(kit::AnimationWindow& win, Column column, int& y, const std::string& heading,
             const std::vector<Entry>& entries) {
    text(win, {column.name_x, y}, heading, kit::Color::yellow);
    y += LINE_HEIGHT + HEADING_GAP;
    for (const Entry& entry : entries) {
        text(win, {column.name_x, y}, entry.name, COLOR_HIGHLIGHT);
        for (const std::string& line : lines_of(entry.does)) {
            text(win, {column.does_x, y}, line, COLOR_TXT);
            y += LINE_HEIGHT;
        }
        y += ENTRY_GAP;
    }
}

std::vector<Entry> key_entries() {
    std::vector<Entry> entries;
    for (const KeyHelp& key : key_help) entries.push_back({key.name, key.does});
    return entries;
}

}  // namespace

void Help::set_open(bool opened) {
    open = opened;
    if (opened) opened_once = true;
}

void Help::draw(kit::AnimationWindow& win) const {
    if (hint_shown()) text(win, HINT_AT, HINT, COLOR_PANEL);
    if (!open) return;

    win.draw_rectangle(PAGE_AT, PAGE_WIDTH, PAGE_HEIGHT, COLOR_PANEL, COLOR_GRID_LINE);
    int left_y = TOP_Y;
    section(win, LEFT_COLUMN, left_y, "=== MOUSE, ON THE BOARD ===", MOUSE_HELP);
    left_y += SECTION_GAP;
    section(win, LEFT_COLUMN, left_y, "=== KEYS ===", key_entries());
    int right_y = TOP_Y;
    section(win, RIGHT_COLUMN, right_y, "=== CONTROLS ===", CONTROL_HELP);

    int y = std::max(left_y, right_y) + SECTION_GAP;
    for (const std::string& line : FOOTER) {
        text(win, {LEFT_COLUMN.name_x, y}, line, COLOR_DIMMED);
        y += LINE_HEIGHT;
    }
}
