#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pathfinder.h"

struct PseudoCode;

// Jump Point Search: A* over jump points. From a cell it does not queue every neighbour
// but runs straight or diagonally on, past cells whose every neighbour a route can reach
// as cheaply without them, and stops at a jump point: the end, or a cell beside an
// obstacle where a route must turn. The jump points it finds are coloured; the path
// between them is filled in. As short as A*'s where every cell costs one (it does not
// count costs), for far fewer cells queued. It knows each moves rule's own turns.
class JumpPointFinder : public PathfinderBase {
public:
    std::string name() const override { return "JPS"; }
    // Its pseudo-code card, defined beside its search.
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;

    // The search from jump point to jump point, each jump made by `jumps`: how far a run
    // from a cell goes in one direction (jumps.jump) and which ways lead on from a jump
    // point (jumps.successors), as jump_points::Jumps<M> makes them.
    template <Moves M, class JumpRule>
    bool jump_search(Run& run, const JumpRule& jumps);

private:

    struct Entry {
        double priority;
        double cost;
        Spot cell;
        bool operator>(const Entry& other) const { return priority > other.priority; }
    };
    std::vector<double> route_cost;
    std::vector<std::uint16_t> closed_in_run;
    // The step (of STEPS) by which each jump point was reached; NO_STEP for the start.
    std::vector<std::uint8_t> arrived_by;
    MinHeap<Entry> open_points;
};
