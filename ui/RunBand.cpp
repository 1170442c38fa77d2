/*
 * Draws the run band from the top down: captions, the table's header, then a line for each place
 * that the comparison's latest_rows returns. Rows measured on the given grid show in full, while
 * rows from another board are dimmed and lose their time. Everything is read afresh from the
 * arguments on each call.
 */
#include "ui/RunBand.h"

#include <array>
#include <string>
#include <vector>

#include "search/Registry.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"

void draw_run_band(kit::AnimationWindow& win, const Grid& grid, const Comparison& comparison,
                   std::size_t waiting) {
    draw_panel_text(win, {ROW_OF_FOUR_X[0], RUN_CAPTION_Y}, "Run", COLOR_TXT);
    if (waiting > 0) {
        draw_panel_text(win, {ROW_OF_FOUR_X[1], RUN_CAPTION_Y},
                        std::to_string(waiting) + " waiting", COLOR_WAITING);
    }
    draw_panel_text(win, {ROW_OF_FOUR_X[3], RUN_CAPTION_Y}, "Per frame", COLOR_TXT);

    int y = RUN_TABLE_Y;
    // Holds `y` by reference, so each call writes at the height the loop below has reached.
    const auto line = [&](const std::array<std::string, 5>& cells, kit::Color c) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            draw_panel_text(win, {RUN_TABLE_COLUMN_X[i], y}, cells[i], c);
        }
    };
    line(COMPARISON_HEADER, COLOR_TXT);
    const std::vector<std::string> names = algorithm_names();
    for (const Comparison::Row* row : comparison.latest_rows(names, RUN_TABLE_LINES)) {
        // Moves down before the null test, so an algorithm without a row leaves its line blank and
        // those below keep their places.
        y += RUN_TABLE_LINE_HEIGHT;
        if (row == nullptr) continue;
        std::array<std::string, 5> cells = Comparison::columns(*row);
        // The band's first column is narrow: the page beside it has room for the whole name.
        cells[0] = short_name_of(cells[0]);
        if (Comparison::ran_on(*row, grid)) {
            line(cells, COLOR_TXT);
        } else {
            // Said in a word where the time stood, the band having no room for another column.
            cells[4] = "earlier";
            line(cells, COLOR_EARLIER_BOARD_IN_BAND);
        }
    }
    // Counts all rows kept, not just the latest ones drawn above, since this decides whether the
    // hint is needed.
    const std::size_t kept = comparison.rows_in_order(names).size();
    if (kept > RUN_TABLE_LINES) {
        draw_panel_text(win, COMPARISON_HINT_AT, "C: all " + std::to_string(kept) + " rows", COLOR_NOTICE);
    }
}
