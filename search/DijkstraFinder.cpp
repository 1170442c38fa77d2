#include "search/DijkstraFinder.h"

bool DijkstraFinder::explore(Run& run) {
    return run_cheapest_first<UniformCostRule>(run, [](Spot) { return 0.0; });
}

std::optional<double> cheapest_path_cost(const Grid& board, Moves moves) {
    Grid scratch = board;
    DijkstraFinder dijkstra;
    dijkstra.set_options({moves});
    if (!dijkstra.search(scratch)) return std::nullopt;
    return dijkstra.path_cost();
}
