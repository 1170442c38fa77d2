/*
 * Keeps the latest result of each algorithm and draws the results as a table beside the run
 * controls. A finished run's report goes through record(), which stores its figures together with
 * a copy of the board. Drawing goes the other way: draw_run_band() looks each algorithm up by
 * name, has columns() turn its row into text, and asks ran_on() whether the stored copy still
 * matches the board on screen.
 */
#include "Comparison.h"

#include <algorithm>
#include <sstream>

#include "Utils.h"

namespace {

// Rows of a board that is no longer on screen stand back.
constexpr kit::Color COLOR_EARLIER_BOARD = COLOR_DIMMED;
constexpr kit::Color COLOR_WAITING = COLOR_HIGHLIGHT;

// Search marks aside: a Visited or a Path cell is an Empty one that a run went over.
CellState without_marks(CellState s) {
    return s == CellState::Visited || s == CellState::Path ? CellState::Empty : s;
}

// The fewest moves from the start to the end, by a breadth-first run on a copy; 0 when
// there is no way.
int shortest_moves(const Grid& board) {
    // The search colours the cells it goes over, so it needs a board it may change; the caller's
    // is const.
    Grid scratch = board;
    PathFinder breadth_first;
    breadth_first.search(scratch);
    return static_cast<int>(breadth_first.get_final_path().size());
}

}  // namespace

void Comparison::record(const RunControl::Report& report, const Grid& board) {
    const PathfinderBase& search = *report.search;
    // The extra breadth-first run is made only when a way was found. Otherwise 0 fills the field,
    // and columns() does not read it.
    Row row{search.name(),
            report.outcome,
            static_cast<int>(search.get_final_path().size()),
            report.outcome == RunOutcome::Found ? shortest_moves(board) : 0,
            search.explored_cells(),
            report.own_time.count(),
            board};
    const auto same = std::find_if(rows.begin(), rows.end(),
                                   [&](const Row& r) { return r.algorithm == row.algorithm; });
    // A second run of an algorithm overwrites its row, so a name never has two.
    if (same != rows.end()) {
        *same = std::move(row);
    } else {
        rows.push_back(std::move(row));
    }
}

// Null until the algorithm has a recorded run. The pointer leads into the stored rows, so a later
// record() can change what it shows.
const Comparison::Row* Comparison::row_of(const std::string& algorithm) const {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const Row& r) { return r.algorithm == algorithm; });
    return it != rows.end() ? &*it : nullptr;
}

bool Comparison::ran_on(const Row& row, const Grid& board) {
    const Grid& then = row.board;
    // Sizes must agree first: the loop indexes both boards by one board's bounds, and get_cell()
    // checks none.
    if (then.get_rows() != board.get_rows() || then.get_cols() != board.get_cols()) return false;
    for (int r = 0; r < board.get_rows(); ++r) {
        for (int c = 0; c < board.get_cols(); ++c) {
            if (without_marks(then.get_cell(r, c)) != without_marks(board.get_cell(r, c))) {
                return false;
            }
        }
    }
    return true;
}

std::array<std::string, 5> Comparison::columns(const Row& row) {
    std::string path = "-";
    std::string against_shortest = "-";
    if (row.outcome == RunOutcome::Stopped) {
        path = "stopped";
    } else if (row.outcome == RunOutcome::Found) {
        path = std::to_string(row.path_moves);
        // With 14 moves against a shortest 12 this is 2, shown as "+2"; 12 against 12 shows
        // "shortest".
        const int longer = row.path_moves - row.shortest_moves;
        if (longer == 0) {
            against_shortest = "shortest";
        } else {
            // A stream, where "+" + a number would trip GCC 12's false restrict warning.
            std::ostringstream text;
            text << '+' << longer;
            against_shortest = text.str();
        }
    }
    return {row.algorithm, path, std::to_string(row.explored), against_shortest,
            std::to_string(row.micros)};
}

void draw_run_band(kit::AnimationWindow& win, const Grid& grid, const Comparison& comparison,
                   std::size_t waiting) {
    const auto text = [&](int x, int y, const std::string& s, kit::Color c) {
        win.draw_text({x, y}, s, c, PANEL_FONT_SIZE, kit::Font::arial);
    };
    text(ROW_OF_FOUR_X[0], RUN_CAPTION_Y, "Run", COLOR_TXT);
    if (waiting > 0) {
        text(ROW_OF_FOUR_X[1], RUN_CAPTION_Y, std::to_string(waiting) + " waiting",
             COLOR_WAITING);
    }
    text(ROW_OF_FOUR_X[3], RUN_CAPTION_Y, "Per frame", COLOR_TXT);

    int y = RUN_TABLE_Y;
    // Captures y by reference, so each call writes at the height the loop below has reached.
    const auto line = [&](const std::array<std::string, 5>& cells, kit::Color c) {
        for (std::size_t i = 0; i < cells.size(); ++i) text(RUN_TABLE_COLUMN_X[i], y, cells[i], c);
    };
    line(COMPARISON_HEADER, COLOR_TXT);
    for (const std::string& algorithm : g_algo_names) {
        // Moves down before the lookup, so an algorithm without a run leaves its line blank and
        // the others keep their places.
        y += RUN_TABLE_LINE_HEIGHT;
        const Comparison::Row* row = comparison.row_of(algorithm);
        if (row == nullptr) continue;
        line(Comparison::columns(*row),
             Comparison::ran_on(*row, grid) ? COLOR_TXT : COLOR_EARLIER_BOARD);
    }
}
