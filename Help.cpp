/*
 * Draws the help page: mouse and key help down the left column, the controls down the right, and a
 * footer below both. The texts live in constant tables, except the key entries, which are built
 * from key_help whenever the open page is drawn. One running y per column carries the layout:
 * section() advances it by what it drew, so a longer text pushes down whatever follows it.
 * set_open() decides whether draw() paints the page or stops after the hint.
 */
#include "Help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/Commands.h"
#include "ui/Keys.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"

namespace {

// What the page says besides the keys, whose texts sit beside the key tables (ui/Keys.h).
// `does` may run over several lines, separated by '\n'; the columns hold about forty
// characters of panel text.
struct Entry {
    // Drawn whole on the entry's first line: unlike `does`, it is not split at '\n'.
    std::string name;
    std::string does;
};

// Adjacent literals join into one string, so the "Left drag" text is a single entry of three
// lines.
const std::vector<Entry> MOUSE_HELP = {
    {"Right click", "places the start (green), then the end\n(red); on either of them: removes it"},
    {"Left drag", "from an empty cell: paints walls (yellow);\nfrom a wall: erases walls (a cost brush:\n"
                  "its cost); never over the start or end"},
    {"File dropped", "opens it as a board file or a map (.map)"},
};

const std::vector<Entry> CONTROL_HELP = {
    {"algorithm list", "the algorithm RUN, STEP and Return use"},
    {"demo-maze list", "loads one of the built-in boards"},
    {"GENERATE", "a random maze around the start and the end"},
    {"UNDO", "the board before the last reset, load,\nresize, run, maze or demo (one level)"},
    {"RESET", "empties every cell"},
    {"RUN", "runs the algorithm; its path length goes\ninto the information box"},
    {"SAVE / LOAD", "writes / reads " + SAVE_FILE},
    {"GRID - / GRID +", "5 cells fewer / more per side (5 to 70);\nempties the board"},
    {"Instant", "runs without animation; during a run,\nfinishes it at once"},
    {"slider", "the pause after each frame, 0 to 100 ms"},
    {"PAUSE / RESUME", "holds the run in progress / lets it go on"},
    {"STEP", "while paused: one step; during a run:\npauses it; between runs: starts one, paused"},
    {"STOP", "ends the run; the board as before it"},
    {"Per frame", "the steps a run shows per frame"},
    {"?", "opens and closes this help"},
    {"heuristics", "A* keeps to shortest paths with Manhattan\nunder 4 moves, the others under any rule"},
};

// One string per drawn line: the footer does not pass through lines_of, so longer text has to be
// broken here by hand.
const std::vector<std::string> FOOTER = {
    "While a search runs, the board belongs to it: the grid controls pressed meanwhile wait",
    "for its end. While this help is open the board takes no clicks. F1, Esc or ? closes it.",
};

const std::string HINT = "F1: help";

// "a\nb" gives {"a", "b"}. An empty text still gives one empty line, so every entry takes up at
// least one line's height and its name keeps a row of its own.
std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> lines;
    std::string::size_type begin = 0;
    for (std::string::size_type end; (end = s.find('\n', begin)) != std::string::npos;
         begin = end + 1) {
        lines.push_back(s.substr(begin, end - begin));
    }
    // After a trailing '\n', begin equals s.size(), for which substr returns an empty string
    // instead of throwing.
    lines.push_back(s.substr(begin));
    return lines;
}

// A heading and its entries, from y on; y moves past them.
void section(kit::AnimationWindow& win, HelpColumn column, int& y, const std::string& heading,
             const std::vector<Entry>& entries) {
    draw_panel_text(win, {column.name_x, y}, heading, COLOR_HEADING);
    y += HELP_LINE_HEIGHT + HEADING_GAP;
    for (const Entry& entry : entries) {
        // y stays put here, so the name shares its row with the first line of the description.
        draw_panel_text(win, {column.name_x, y}, entry.name, COLOR_HIGHLIGHT);
        for (const std::string& line : lines_of(entry.does)) {
            draw_panel_text(win, {column.does_x, y}, line, COLOR_TXT);
            y += HELP_LINE_HEIGHT;
        }
        y += HELP_ENTRY_GAP;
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
    // Closing leaves this set: it records that the help was ever open.
    if (opened) opened_once = true;
}

void Help::draw(kit::AnimationWindow& win) const {
    if (hint_shown()) draw_panel_text(win, HELP_HINT_AT, HINT, COLOR_NOTICE);
    if (!open) return;

    // The background goes first, since it would cover text drawn before it.
    win.draw_rectangle(HELP_PAGE_AT, HELP_PAGE_WIDTH, HELP_PAGE_HEIGHT, COLOR_PANEL,
                       COLOR_GRID_LINE);
    int left_y = HELP_TOP_Y;
    section(win, HELP_LEFT_COLUMN, left_y, "=== MOUSE, ON THE BOARD ===", MOUSE_HELP);
    left_y += HELP_SECTION_GAP;
    section(win, HELP_LEFT_COLUMN, left_y, "=== KEYS ===", key_entries());
    int right_y = HELP_TOP_Y;
    section(win, HELP_RIGHT_COLUMN, right_y, "=== CONTROLS ===", CONTROL_HELP);

    // Starts under the longer column: with left_y at 400 and right_y at 520, the footer begins at
    // 520 plus the gap.
    int y = std::max(left_y, right_y) + HELP_SECTION_GAP;
    for (const std::string& line : FOOTER) {
        draw_panel_text(win, {HELP_LEFT_COLUMN.name_x, y}, line, COLOR_DIMMED);
        y += HELP_LINE_HEIGHT;
    }
}
