#pragma once

// What a paused or finished run knew of one cell, read off its recording: the cell
// inspector's box. The numbers are those the algorithm orders its queue by: g, the cost
// of the route that reached the cell (its moves, for a search that counts moves; from the
// end, for a cell the end's side of a search from both ends reached); h, the estimate of
// what is left to go, for a search that has one; f, what the queue orders by where that
// is neither of them alone (A*'s and jump point search's g + h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"
#include "search/Recording.h"
#include "search/Registry.h"

// How an algorithm orders the cells it has reached.
struct QueueOrder {
    bool counts_cost = false;      // g is a cost (cells' costs, sqrt(2) a diagonal); else moves
    bool counts_cell_costs = false;  // a cell's own cost enters g; else every cell costs one
    std::optional<Heuristic> estimate;  // h, when the algorithm has one
    double weight = 1.0;           // on h, in f
    bool orders_by_g_plus_h = false;   // f = g + weight * h
};

// The order of `algorithm` under the choices `options`.
QueueOrder queue_order(const Algorithm& algorithm, const SearchOptions& options);

// g, h and f of one reached cell.
struct QueueNumbers {
    double g = 0;
    std::optional<double> h;
    std::optional<double> f;
};

// The ends a run's estimates aim at, found once for the many cells drawn in a frame.
struct RunEnds {
    std::optional<CellPos> start;
    std::optional<CellPos> end;
    static RunEnds of(const Grid& board) { return {board.find_start(), board.find_end()}; }
};

// The numbers of the cell at `index`, which the run has reached, on `board` (the
// recording's board before the run) with its ends `ends`.
QueueNumbers queue_numbers(const Grid& board, const Recording::Frontier& known, int index, const QueueOrder& order,
                           const RunEnds& ends);

// A number as the inspector writes it: two decimals, none for a whole number.
std::string number_text(double value);

struct CellInspection {
    CellPos position;
    CellState state = CellState::Empty;  // as the board showed it at the step
    int cost = UNIT_COST;                // to enter it
    Recording::Place place = Recording::Place::Unreached;
    std::uint8_t side = 0;
    std::optional<CellPos> parent;
    std::uint32_t reached_in = 0;
    std::uint32_t expanded_in = 0;
    double g = 0;
    std::optional<double> h;
    std::optional<double> f;
};

// The cell at `index` after the steps that `known` (the recording's frontier_at) and
// `shown` (its board at that step) stand for.
CellInspection inspect(const Recording& run, const Recording::Frontier& known, const Grid& shown, int index,
                       const QueueOrder& order);

// A cell as the inspector and the pseudo-code card write it: "(row, column)".
std::string position_text(CellPos cell);

// The box's lines: position, state and cost; then, for a cell the run reached, where it
// stands (frontier or closed, and whose side), g, h and f, where it was reached from and
// in which steps it was reached and expanded; for a cell it never reached, a line saying so.
std::vector<std::string> inspection_lines(const CellInspection& cell);
