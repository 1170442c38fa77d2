#pragma once

#include <optional>
#include <string>

#include "Pathfinder.h"

struct PseudoCode;

// Dijkstra (uniform cost): the queued cell whose route so far costs least, whatever lies
// ahead. Its path is a cheapest one under the run's moves rule and the board's costs.
class DijkstraFinder : public PathfinderBase {
public:
    std::string name() const override { return "Dijkstra"; }
    // Its pseudo-code card, defined beside its search.
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;
};

// What a cheapest path from the board's start to its end costs under the moves rule, or
// nothing when there is none (or no start or end). The board is left as it is. Searched
// in the tables of `tables_of` when given (a finder that is not running), so that a
// large map's tables are not made again for it; else in tables of its own.
std::optional<double> cheapest_path_cost(const Grid& board, Moves moves, const PathfinderBase* tables_of = nullptr);
