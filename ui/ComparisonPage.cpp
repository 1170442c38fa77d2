/*
 * Draws the comparison table as a page from the top down: a panel, a heading, the column titles,
 * the kept rows and a footer. A single running y carries the layout, so each part moves it on for
 * the next and their order in the code is their order on the page. The rows come from Comparison
 * both in order and already cut into columns; here only their place and colour are decided, by
 * whether a row ran on the board passed in.
 */
#include "ui/ComparisonPage.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "search/Registry.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"

namespace {

const std::string HEADING = "=== COMPARISON: EVERY ALGORITHM'S LAST RUN ===";
const std::string NO_RUNS = "No algorithm has run yet: RUN, Return and STEP each add a row.";

const std::vector<std::string> FOOTER = {
    "A row stays until its algorithm runs again; a grey row marked \"earlier board\" ran on another",
    "board (UNDO back to that board makes it current again). Cost: entering a cell costs its cost,",
    "a diagonal step sqrt(2) times that. vs. shortest: against the cheapest path's cost, as",
    "Dijkstra finds it. Explored: the cells a run explored, marks of earlier runs counted alike.",
    "C or Esc closes this page; F1 shows the help.",
};

}  // namespace

void ComparisonPage::draw(kit::AnimationWindow& win, const Grid& board, const Comparison& comparison) const {
    if (!open) return;

    // Where the help's page is, and as it is drawn: the two never show together.
    win.draw_rectangle(HELP_PAGE_AT, HELP_PAGE_WIDTH, HELP_PAGE_HEIGHT, COLOR_PANEL, COLOR_GRID_LINE);
    int y = HELP_TOP_Y;
    draw_panel_text(win, {COMPARISON_PAGE_COLUMN_X[0], y}, HEADING, COLOR_HEADING);
    y += HELP_LINE_HEIGHT + HEADING_GAP;

    // Holds y by reference, so each call also moves the page down one line; the six cells pair by
    // index with the column positions.
    const auto line = [&](const std::array<std::string, 6>& cells, kit::Color c) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            draw_panel_text(win, {COMPARISON_PAGE_COLUMN_X[i], y}, cells[i], c);
        }
        y += HELP_LINE_HEIGHT;
    };
    line(COMPARISON_PAGE_HEADER, COLOR_HIGHLIGHT);

    const std::vector<const Comparison::Row*> rows = comparison.rows_in_order(algorithm_names());
    for (const Comparison::Row* row : rows) {
        if (!Comparison::ran_on(*row, board)) {
            // The note goes first because line() moves y on: drawn after it, the note would land
            // beside the next row.
            draw_panel_text(win, {COMPARISON_PAGE_NOTE_X, y}, Comparison::EARLIER_BOARD, COLOR_EARLIER_BOARD);
            line(Comparison::page_columns(*row), COLOR_EARLIER_BOARD);
        } else {
            line(Comparison::page_columns(*row), COLOR_TXT);
        }
    }
    // Takes the place of the first row, so the footer keeps its distance below.
    if (rows.empty()) {
        draw_panel_text(win, {COMPARISON_PAGE_COLUMN_X[0], y}, NO_RUNS, COLOR_TXT);
        y += HELP_LINE_HEIGHT;
    }

    y += HELP_SECTION_GAP;
    for (const std::string& text : FOOTER) {
        draw_panel_text(win, {COMPARISON_PAGE_COLUMN_X[0], y}, text, COLOR_DIMMED);
        y += HELP_LINE_HEIGHT;
    }
}
