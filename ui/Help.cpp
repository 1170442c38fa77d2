/*
 * Draws the help page and its hint from fixed tables of entries and from key_help. The drawing
 * helpers take y by reference and move it down, so each block starts where the one before it ended
 * and the order of the calls makes the layout. The left column takes as many keys as fit above the
 * room kept for the footer, and the rest continue in the right column. Nothing is kept between
 * draws but the two flags set_open changes.
 */
#include "ui/Help.h"

#include <algorithm>
#include <cstddef>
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
    std::string name;
    std::string does;
};

const std::vector<Entry> MOUSE_HELP = {
    {"Right click or tap", "places the start (green), then the end\n(red); on either of them: removes it"},
    {"Left or touch drag", "from an empty cell: paints walls (yellow);\nfrom a wall: erases walls (a cost brush:\n"
                           "its cost); from the start or end: moves it"},
    {"File dropped", "opens a board file, a .map or a .scen file"},
};

const std::vector<Entry> CONTROL_HELP = {
    {"algorithm list", "the algorithm RUN, STEP and Return use"},
    {"demo-maze list", "loads one of the built-in boards"},
    {"GENERATE", "a random maze around the start and the end"},
    {"UNDO", "the board as before the last command"},
    {"RESET", "empties every cell"},
    {"RUN", "runs the algorithm; its path length goes\ninto the information box"},
    {"SAVE / LOAD", "writes / reads " + SAVE_FILE},
    {"GRID - / GRID +", "5 cells fewer / more a side; empties it"},
    {"Instant", "no animation; during a run: finishes it"},
    {"slider", "the pause after each frame, 0 to 100 ms"},
    {"PAUSE / RESUME", "holds the run in progress / lets it go on"},
    {"STEP", "while paused: one step; during a run:\npauses it; between runs: starts one, paused"},
    {"STOP", "ends the run; the board as before it"},
    {"timeline", "drag to any step of a paused or ended run"},
    {"Per frame", "the steps a run shows per frame"},
    {"CLEAR MARKS", "explored and path cells back to empty (X)"},
    {"?", "opens and closes this help"},
    {"heuristics", "A* keeps to shortest paths with Manhattan\nunder 4 moves, the others under any rule"},
};

// column_bottom() counts these lines, so one more here takes HELP_LINE_HEIGHT from the room for
// keys.
const std::vector<std::string> FOOTER = {
    "While a search runs, the board belongs to it: the grid controls pressed meanwhile wait",
    "for its end. While this help is open the board takes no clicks. F1, Esc or ? closes it.",
};

const std::string HINT = "F1: help";

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> lines;
    std::string::size_type begin = 0;
    // Each pass cuts up to the next '\n' and steps over it: "a\nb" gives "a" here, and "b" comes
    // from the push after the loop. Text without a '\n', even an empty one, thus still gives one
    // line.
    for (std::string::size_type end; (end = s.find('\n', begin)) != std::string::npos;
         begin = end + 1) {
        lines.push_back(s.substr(begin, end - begin));
    }
    lines.push_back(s.substr(begin));
    return lines;
}

// Entries from y on; y moves past them.
void entries_at(kit::AnimationWindow& win, HelpColumn column, int& y, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        // Drawn without moving y, so that the name shares its row with the first line of `does`.
        draw_panel_text(win, {column.name_x, y}, entry.name, COLOR_HIGHLIGHT);
        for (const std::string& line : lines_of(entry.does)) {
            draw_panel_text(win, {column.does_x, y}, line, COLOR_TXT);
            y += HELP_LINE_HEIGHT;
        }
        y += HELP_ENTRY_GAP;
    }
}

// A heading and its entries, from y on; y moves past them.
void section(kit::AnimationWindow& win, HelpColumn column, int& y, const std::string& heading,
             const std::vector<Entry>& entries) {
    draw_panel_text(win, {column.name_x, y}, heading, COLOR_HEADING);
    y += HELP_LINE_HEIGHT + HEADING_GAP;
    entries_at(win, column, y, entries);
}

// How far down a column's entries may reach and leave the footer its room on the page.
int column_bottom() {
    // With two footer lines this keeps one HELP_LINE_HEIGHT between them, the font's size for the
    // last, and the gap that draw() puts above them.
    return HELP_PAGE_AT.y + HELP_PAGE_HEIGHT - static_cast<int>(PANEL_FONT_SIZE) -
           static_cast<int>(FOOTER.size() - 1) * HELP_LINE_HEIGHT - HELP_SECTION_GAP;
}

// The first entries that fit a column from y on, down to column_bottom(); the others are
// left in `entries`.
std::vector<Entry> take_fitting(std::vector<Entry>& entries, int y) {
    std::size_t fitting = 0;
    for (; fitting < entries.size(); ++fitting) {
        // Must add up as entries_at does, or the fit is judged wrongly: an entry of two lines
        // takes 2 * 24 + 5 = 53. Here y is a copy, so the caller's stays put.
        y += static_cast<int>(lines_of(entries[fitting].does).size()) * HELP_LINE_HEIGHT + HELP_ENTRY_GAP;
        // Stops at the first entry that does not fit, even if a shorter one follows, so the keys
        // keep their order across both columns.
        if (y > column_bottom()) break;
    }
    std::vector<Entry> taken(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(fitting));
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(fitting));
    return taken;
}

std::vector<Entry> key_entries() {
    std::vector<Entry> entries;
    for (const KeyHelp& key : key_help) entries.push_back({key.name, key.does});
    return entries;
}

}  // namespace

void Help::set_open(bool opened) {
    open = opened;
    // Never set back, so closing the page does not bring the hint back.
    if (opened) opened_once = true;
}

void Help::draw(kit::AnimationWindow& win) const {
    if (hint_shown()) draw_panel_text(win, HELP_HINT_AT, HINT, COLOR_NOTICE);
    if (!open) return;

    win.draw_rectangle(HELP_PAGE_AT, HELP_PAGE_WIDTH, HELP_PAGE_HEIGHT, COLOR_PANEL,
                       COLOR_GRID_LINE);
    int left_y = HELP_TOP_Y;
    section(win, HELP_LEFT_COLUMN, left_y, "=== MOUSE, ON THE BOARD ===", MOUSE_HELP);
    left_y += HELP_SECTION_GAP;
    // The keys the left column has no room for go on below the controls.
    std::vector<Entry> keys_left_over = key_entries();
    // The start passed is where section() puts its first entry, below the heading. The mouse
    // section ends at 217, the gap makes it 241, and the keys begin at 241 + 28 = 269.
    const std::vector<Entry> keys_fitting = take_fitting(keys_left_over, left_y + HELP_LINE_HEIGHT + HEADING_GAP);
    section(win, HELP_LEFT_COLUMN, left_y, "=== KEYS ===", keys_fitting);
    int right_y = HELP_TOP_Y;
    section(win, HELP_RIGHT_COLUMN, right_y, "=== CONTROLS ===", CONTROL_HELP);
    entries_at(win, HELP_RIGHT_COLUMN, right_y, keys_left_over);

    // Below the longer column, so that the footer overlaps neither.
    int y = std::max(left_y, right_y) + HELP_SECTION_GAP;
    for (const std::string& line : FOOTER) {
        draw_panel_text(win, {HELP_LEFT_COLUMN.name_x, y}, line, COLOR_DIMMED);
        y += HELP_LINE_HEIGHT;
    }
}
