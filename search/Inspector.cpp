/*
 * Works out what a recorded run knew of a cell and puts it into words. queue_order first reduces
 * an algorithm and its options to a QueueOrder, which tells the later steps how to count. inspect
 * then gathers the cell's record and, if the run reached it, asks queue_numbers for g, h and f;
 * inspection_lines turns the result into text. g is summed afresh along the parent links, over the
 * board as it was before the run.
 */
#include "search/Inspector.h"

#include <cstdio>
#include <cstdlib>

#include "search/Heuristics.h"

std::string position_text(CellPos cell) {
    // Appended to one string: GCC 12 at -O3 takes a literal + string for an overlapping copy.
    std::string text = "(";
    text += std::to_string(cell.first) + ", " + std::to_string(cell.second) + ")";
    return text;
}

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    // Whole numbers without their decimals: a route of moves reads as "12", not "12.00".
    if (shown.size() > 3 && shown.compare(shown.size() - 3, 3, ".00") == 0) shown.resize(shown.size() - 3);
    return shown;
}

namespace {

std::string state_text(CellState state) {
    switch (state) {
        case CellState::Empty: return "open";
        case CellState::Wall: return "wall";
        case CellState::Start: return "start";
        case CellState::End: return "end";
        case CellState::Visited: return "explored";
        case CellState::Path: return "path";
    }
    return {};
}

double estimate_of(Heuristic heuristic, int rows, int cols) {
    return with_heuristic(heuristic, [&](auto chosen) { return estimate<decltype(chosen)::value>(rows, cols); });
}

// What the route from the cell back to its side's end costs along the parent links, each
// link a straight or diagonal line of one or more steps. From the start's side a step
// costs what the cell it enters costs; from the end's side the route runs the other way.
double route_cost(const Grid& board, const Recording::Frontier& known, int index, const QueueOrder& order) {
    const int cols = board.get_cols();
    double total = 0;
    // Follows the links until a cell without a parent, where its side began; such a cell itself
    // has a g of 0.
    for (int cell = index; known.cells[static_cast<std::size_t>(cell)].parent >= 0;) {
        const int parent = known.cells[static_cast<std::size_t>(cell)].parent;
        const bool from_end = known.cells[static_cast<std::size_t>(cell)].side == 1;
        // The signs of the row and column differences give the direction of the link. With 10
        // columns, parent 12 and cell 45 give dr = dc = 1, so the walk goes 12, 23, 34, 45: three
        // diagonal steps. The two cells must share a row, column or diagonal, or the walk would
        // never land on the cell.
        const int dr = (cell / cols > parent / cols) - (cell / cols < parent / cols);
        const int dc = (cell % cols > parent % cols) - (cell % cols < parent % cols);
        const double factor = order.counts_cost && dr != 0 && dc != 0 ? DIAGONAL_FACTOR : 1.0;
        for (int at = parent; at != cell;) {
            const int next = at + dr * cols + dc;
            // On the end's side the real move goes from next to at, so the parent's cost is
            // charged and the cell's own is not.
            const int entered = from_end ? at : next;
            const int cost = order.counts_cost && order.counts_cell_costs ? board.get_cost(entered) : UNIT_COST;
            total += cost * factor;
            at = next;
        }
        cell = parent;
    }
    return total;
}

}  // namespace

QueueOrder queue_order(const Algorithm& algorithm, const SearchOptions& options) {
    const AlgorithmSupport& supports = algorithm.supports;
    QueueOrder order;
    order.counts_cost = supports.costs || supports.cheapest || supports.heuristic;
    order.counts_cell_costs = supports.costs;
    if (supports.heuristic) order.estimate = options.heuristic;
    // Set second, so a search's own estimate replaces a chosen heuristic if both flags are set.
    if (supports.own_estimate) order.estimate = default_heuristic(options.moves);
    // A search with a heuristic but no promise of a cheapest path gets h but no f.
    order.orders_by_g_plus_h = (supports.heuristic && supports.cheapest) || supports.own_estimate;
    if (supports.heuristic && supports.cheapest) order.weight = options.weight;
    return order;
}

CellInspection inspect(const Recording& run, const Recording::Frontier& known, const Grid& shown, int index,
                       const QueueOrder& order) {
    // Costs and ends come from the board before the run; only the displayed state comes from
    // shown.
    const Grid& board = run.board_before();
    const int cols = board.get_cols();
    const Recording::CellPlace& place = known.cells[static_cast<std::size_t>(index)];
    CellInspection cell;
    cell.position = {index / cols, index % cols};
    cell.state = shown.get_cell_at(index);
    cell.cost = board.get_cost(index);
    cell.place = place.place;
    cell.side = place.side;
    cell.reached_in = place.reached_in;
    cell.expanded_in = place.expanded_in;
    // An unreached cell has no route to sum, so its g stays 0 and its parent, h and f stay empty.
    if (place.place == Recording::Place::Unreached) return cell;
    if (place.parent >= 0) cell.parent = CellPos{place.parent / cols, place.parent % cols};
    const QueueNumbers numbers = queue_numbers(board, known, index, order, RunEnds::of(board));
    cell.g = numbers.g;
    cell.h = numbers.h;
    cell.f = numbers.f;
    return cell;
}

QueueNumbers queue_numbers(const Grid& board, const Recording::Frontier& known, int index, const QueueOrder& order,
                           const RunEnds& ends) {
    QueueNumbers numbers;
    numbers.g = route_cost(board, known, index, order);
    if (!order.estimate) return numbers;
    // A cell the end's side reached aims at the start.
    const std::optional<CellPos>& goal = known.cells[static_cast<std::size_t>(index)].side == 1 ? ends.start : ends.end;
    if (goal) {
        const int cols = board.get_cols();
        // With 10 columns, index 23 and a goal at (5, 7) lie 3 rows and 4 columns apart: Manhattan
        // gives 7. A board without that goal leaves h empty, and f with it.
        numbers.h = estimate_of(*order.estimate, std::abs(index / cols - goal->first), std::abs(index % cols - goal->second));
    }
    // With g 4, h 7 and weight 2, f is 18.
    if (order.orders_by_g_plus_h && numbers.h) numbers.f = numbers.g + order.weight * *numbers.h;
    return numbers;
}

std::vector<std::string> inspection_lines(const CellInspection& cell) {
    std::vector<std::string> lines{"Cell " + position_text(cell.position) + ": " + state_text(cell.state) +
                                   ", costs " + std::to_string(cell.cost)};
    if (cell.place == Recording::Place::Unreached) {
        lines.push_back("Not reached by this run");
        return lines;
    }
    std::string where = cell.place == Recording::Place::Frontier ? "In the frontier" : "Closed (expanded)";
    if (cell.side == 1) where += ", from the end";
    lines.push_back(where);
    std::string numbers = "g " + number_text(cell.g);
    if (cell.h) numbers += "   h " + number_text(*cell.h);
    if (cell.f) numbers += "   f " + number_text(*cell.f);
    lines.push_back(numbers);
    // Only the cell a side started from has no parent.
    lines.push_back(cell.parent ? "Reached from " + position_text(*cell.parent) : "Where the search began");
    std::string steps = "Reached in step " + std::to_string(cell.reached_in);
    // Zero means not expanded yet, so that part is left out.
    if (cell.expanded_in > 0) steps += ", expanded in step " + std::to_string(cell.expanded_in);
    lines.push_back(steps);
    return lines;
}
