#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pathfinder.h"

struct PseudoCode;

// Bidirectional breadth-first: one search from the start and one from the end, a ring of
// equal distance at a time, the smaller ring first; where they meet, the path joins. As
// few moves as breadth-first finds, usually for fewer cells explored.
class BidirectionalBfsFinder : public PathfinderBase {
public:
    std::string name() const override { return "Bidirectional BFS"; }
    // Its pseudo-code card, defined beside its search.
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;

private:
    template <bool followed, Moves M>
    bool meet(Run& run);

    // The side from the end: the cells it took (while they carry the run's number), each
    // one's next cell towards the end, and its distance from the end; the side from the
    // start keeps its distances likewise.
    std::vector<std::uint16_t> taken_from_end;
    std::vector<int> toward_end;
    std::vector<int> moves_to_end;
    std::vector<int> moves_from_start;
    std::vector<Spot> end_frontier;
};
