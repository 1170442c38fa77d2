/*
 * Runs the shared cheapest-first search with an estimate of zero for each cell, so that route cost
 * alone sets the order, and offers that search as a plain cost query.
 */
#include "search/DijkstraFinder.h"

#include "search/PseudoCode.h"

const PseudoCode& DijkstraFinder::pseudo_code() {
    static const PseudoCode card{{
        {"g[start] = 0; open = [start], lowest g first", StepKind::Begin},
        {"while open is not empty:"},
        {"  cell = take the open cell of lowest g"},
        {"  if cell was expanded before: skip it"},
        {"  if cell is the end: draw path by parents, stop", StepKind::DrawPath},
        {"  colour cell: it is expanded", StepKind::Expand},
        {"  for each open neighbour n not expanded:"},
        {"    new_g = g[cell] + cost of the step to n"},
        {"    if n was reached with g <= new_g: skip n"},
        {"    g[n] = new_g; parent[n] = cell"},
        {"    add n to open with new_g", StepKind::Take},
        {"no path: open ran empty"},
    }};
    return card;
}

bool DijkstraFinder::explore(Run& run) {
    return run_cheapest_first<UniformCostRule>(run, [](Spot) { return 0.0; });
}

std::optional<double> cheapest_path_cost(const Grid& board, Moves moves, const PathfinderBase* tables_of) {
    // A search colours the board it runs on, so it gets a copy.
    Grid scratch = board;
    DijkstraFinder dijkstra;
    if (tables_of != nullptr) dijkstra.share_tables(*tables_of);
    dijkstra.set_options({moves});
    // The cost is read only after a search that succeeded; a failed one gives an empty result,
    // which stays distinct from a cost of zero.
    if (!dijkstra.search(scratch)) return std::nullopt;
    return dijkstra.path_cost();
}
