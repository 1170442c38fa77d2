#pragma once

// The comparison table: the last run of each algorithm, side by side, and the run band
// of the panel that shows it.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"

// The table's column headings.
inline const std::array<std::string, 5> COMPARISON_HEADER{"Algorithm", "Path", "Explored",
                                                          "vs. shortest", "Time µs"};
// The comparison page's: the band's, with the path's cost beside its moves.
inline const std::array<std::string, 6> COMPARISON_PAGE_HEADER{"Algorithm", "Path", "Cost", "Explored",
                                                               "vs. shortest", "Time µs"};

class Comparison {
public:
    // One algorithm's last run.
    struct Row {
        std::string algorithm;
        RunOutcome outcome = RunOutcome::NotFound;
        int path_moves = 0;          // when found
        double path_cost = 0;        // when found
        double shortest_cost = 0;    // the cheapest path's cost under the run's moves, when found
        int explored = 0;            // cells explored (PathfinderBase::explored_cells)
        long long micros = 0;        // the search's own time
        Grid board;                  // the board the run began on
        long long recorded = 0;      // when: the number of runs recorded before it
    };

    // Records a run that `report` tells of, begun on `board`; it replaces that
    // algorithm's earlier row.
    void record(const RunReport& report, const Grid& board);
    // The cheapest path a row is held to is searched in `finder`'s tables from now on,
    // never while it runs; `finder` must outlive the table.
    void search_in_tables_of(const PathfinderBase& finder) { tables_of = &finder; }

    // The row of the algorithm named so, or nothing before its first run.
    const Row* row_of(const std::string& algorithm) const;
    // What `lines` lines show of the table, for algorithms listed in `names` order: a line
    // per algorithm, each at its place in the list (nothing where it has not run), while
    // only the first `lines` algorithms have run; else the latest `lines` rows, in list
    // order.
    std::vector<const Row*> latest_rows(const std::vector<std::string>& names, std::size_t lines) const;
    // Every row kept, for algorithms listed in `names` order.
    std::vector<const Row*> rows_in_order(const std::vector<std::string>& names) const;
    // True when the row's run began on this board, search marks aside: a row of an
    // earlier board is shown greyed. An undo back to that very board makes it current
    // again.
    static bool ran_on(const Row& row, const Grid& board);
    // The word a row of an earlier board carries, besides its colour.
    static constexpr const char* EARLIER_BOARD = "earlier board";
    // The row's columns as shown: algorithm, path (its moves, and its cost in brackets
    // where the two differ; "-" none, "stopped"), explored cells,
    // against the shortest path ("shortest", "+k", or "-"), time in microseconds.
    static std::array<std::string, 5> columns(const Row& row);
    // The same with the path's moves alone, and its cost after them: a whole number where it is one, else
    // to two decimals (a diagonal step costs sqrt(2) times its cell); "-" without a path.
    static std::array<std::string, 6> page_columns(const Row& row);

private:
    std::vector<Row> rows;
    long long runs_recorded = 0;
    const PathfinderBase* tables_of = nullptr;
};
