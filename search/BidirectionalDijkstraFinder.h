#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pathfinder.h"

// Bidirectional Dijkstra: a uniform-cost search from the start and one from the end, the
// side with the cheaper next cell first, until no route through the cells still queued
// can beat the cheapest meeting found. A cheapest path, usually for fewer cells explored.
class BidirectionalDijkstraFinder : public PathfinderBase {
public:
    std::string name() const override { return "Bidirectional Dijkstra"; }

protected:
    bool explore(Run& run) override;

private:
    template <Moves M>
    bool meet(Run& run);

    struct Entry {
        double cost;
        Spot cell;
        bool operator>(const Entry& other) const { return cost > other.cost; }
    };
    // Per side (0 from the start, 1 from the end): what a cell's route costs, whether it
    // was reached and expanded in this run (while it carries the run's number), and the
    // queue. The start's side keeps its parent links in reached_from; the end's side keeps
    // each cell's next cell towards the end.
    std::vector<double> route_cost[2];
    std::vector<std::uint16_t> reached_in[2];
    std::vector<std::uint16_t> expanded_in[2];
    MinHeap<Entry> queue[2];
    std::vector<int> toward_end;
};
