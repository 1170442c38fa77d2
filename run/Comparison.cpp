/*
 * Keeps one row per algorithm, each with its own copy of the board its run began on, and turns
 * rows into table text. record() works out the cheapest cost once, as the run is stored, so
 * showing a row later searches nothing. The lookups return pointers into the vector of rows: use
 * them before the next record(), which may move the rows or overwrite one.
 */
#include "run/Comparison.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "board/SearchMarks.h"
#include "board/TextFormat.h"
#include "search/DijkstraFinder.h"
#include "search/Registry.h"

namespace {

// What the cheapest path from the start to the end costs under a moves rule; 0 when there
// is no way.
double shortest_cost(const Grid& board, Moves moves, const PathfinderBase* tables_of) {
    return cheapest_path_cost(board, moves, tables_of).value_or(0);
}

// Differences below the rounding of sums of square roots count as none.
constexpr double TOLERANCE = 1e-6;

// "shortest", or by how much a path costs more than the cheapest one ("+3", "+1.41").
std::string excess_text(double excess) {
    // Also takes in an excess slightly below zero, which rounding can leave.
    if (excess < TOLERANCE) return "shortest";
    // A stream, where "+" + a number would trip GCC 12's false restrict warning.
    std::ostringstream text;
    text << '+' << cost_text(excess);
    return text.str();
}

}  // namespace

void Comparison::record(const RunReport& report, const Grid& board) {
    const bool found = report.outcome == RunOutcome::Found;
    // The values follow the order of Row's fields. The extra search runs only for a found path,
    // under that run's own moves rule, so that both costs are comparable.
    Row row{report.algorithm,
            report.outcome,
            report.moves,
            report.cost,
            found ? shortest_cost(board, report.moves_rule, tables_of) : 0,
            report.explored,
            report.own_time.count(),
            board,
            runs_recorded++};
    const auto same = std::find_if(rows.begin(), rows.end(),
                                   [&](const Row& r) { return r.algorithm == row.algorithm; });
    // A rerun keeps its place in the vector but gets a new run number, so it counts as the latest.
    if (same != rows.end()) {
        *same = std::move(row);
    } else {
        rows.push_back(std::move(row));
    }
}

const Comparison::Row* Comparison::row_of(const std::string& algorithm) const {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const Row& r) { return r.algorithm == algorithm; });
    return it != rows.end() ? &*it : nullptr;
}

// With 3 lines and names A to E: if only A and C ran, the result is A, null, C. Once D or E has
// run the gaps go: with A, B, D and E recorded as 5, 2, 7 and 3, B is dropped and A, D, E remain.
std::vector<const Comparison::Row*> Comparison::latest_rows(const std::vector<std::string>& names,
                                                           std::size_t lines) const {
    std::vector<const Row*> in_list_order;
    bool beyond_lines = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Row* row = row_of(names[i]);
        in_list_order.push_back(row);
        beyond_lines = beyond_lines || (row != nullptr && i >= lines);
    }
    if (!beyond_lines) {
        // The smaller of the two, since resizing to more lines than names would add null rows.
        in_list_order.resize(std::min(lines, in_list_order.size()));
        return in_list_order;
    }
    std::vector<const Row*> ran;
    for (const Row* row : in_list_order) {
        if (row != nullptr) ran.push_back(row);
    }
    // Erasing the oldest one by one, rather than sorting by age, keeps the list order.
    while (ran.size() > lines) {
        ran.erase(std::min_element(ran.begin(), ran.end(),
                                   [](const Row* a, const Row* b) { return a->recorded < b->recorded; }));
    }
    return ran;
}

std::vector<const Comparison::Row*> Comparison::rows_in_order(const std::vector<std::string>& names) const {
    std::vector<const Row*> kept;
    for (const std::string& name : names) {
        if (const Row* row = row_of(name)) kept.push_back(row);
    }
    return kept;
}

bool Comparison::ran_on(const Row& row, const Grid& board) {
    const Grid& then = row.board;
    // Sizes first: the loops below read both boards at the same positions.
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

// A run that found no path keeps both dashes. A found path of cost 17 against a cheapest of 14
// gives "+3".
std::array<std::string, 5> Comparison::columns(const Row& row) {
    std::string path = "-";
    std::string against_shortest = "-";
    if (row.outcome == RunOutcome::Stopped) {
        path = "stopped";
    } else if (row.outcome == RunOutcome::Found) {
        path = moves_and_cost_text(row.path_moves, row.path_cost);
        against_shortest = excess_text(row.path_cost - row.shortest_cost);
    }
    return {row.algorithm, path, std::to_string(row.explored), against_shortest,
            std::to_string(row.micros)};
}

// Without a path, the band's own word ("stopped" or "-") stands in the moves column.
std::array<std::string, 6> Comparison::page_columns(const Row& row) {
    const std::array<std::string, 5> band = columns(row);
    const bool found = row.outcome == RunOutcome::Found;
    // The page has a column of its own for the cost.
    const std::string moves = found ? std::to_string(row.path_moves) : band[1];
    const std::string cost = found ? cost_text(row.path_cost) : "-";
    return {band[0], moves, cost, band[2], band[3], band[4]};
}
