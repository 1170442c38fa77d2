#include "search/DijkstraFinder.h"

bool DijkstraFinder::explore(Run& run) {
    return run_cheapest_first<UniformCostRule>(run, [](Spot) { return 0.0; });
}

std::optional<double> cheapest_path_cost(const Grid& board, Moves moves, const PathfinderBase* tables_of) {
    Grid scratch = board;
    DijkstraFinder dijkstra;
    if (tables_of != nullptr) dijkstra.share_tables(*tables_of);
    dijkstra.set_options({moves});
    if (!dijkstra.search(scratch)) return std::nullopt;
    return dijkstra.path_cost();
}
