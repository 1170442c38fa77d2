#pragma once

#include <cstddef>
#include <string>

#include "Pathfinder.h"

struct PseudoCode;

// Depth-first: always on from the newest cell, to its first open neighbour in the scan
// order (up, down, left, right, then the diagonals); back one cell where none is left.
// Finds a path, seldom a short one.
class DepthFirstFinder : public PathfinderBase {
public:
    std::string name() const override { return "DFS"; }
    // Its pseudo-code card, defined beside its search.
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;

private:
    template <bool followed, Moves M>
    bool dive(Run& run);
    // The end reached from the last of the route's `depth` cells: the route is the path,
    // so it is drawn without following the parent links back.
    bool reach_end(Run& run, const Marks& marks, const Spot* route, std::size_t depth, int end_index);
};
