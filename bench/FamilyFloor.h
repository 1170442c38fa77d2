#pragma once

// The floors under the searches added after the first four: each written as plainly as it
// can be while it explores in the order the program's search does, under a moves rule M,
// colouring nothing and reporting nothing. What comes out is what the benchmark checks
// the search against: the moves of the path (searches that count moves) or its cost
// (those that count cost), -1 for none.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "Grid.h"
#include "search/Heuristics.h"
#include "Pathfinder.h"
#include "search/Jumps.h"

namespace floor_search {

// The board, its ends and a flag per cell, made anew for each run as a plain search would.
template <::Moves M>
class FamilyFloor {
protected:
    bool begin(const Grid& grid) {
        const std::optional<CellPos> s = grid.find_start();
        const std::optional<CellPos> e = grid.find_end();
        if (!s || !e) return false;
        board = grid.view();
        start = grid.index_of(s->first, s->second);
        end = grid.index_of(e->first, e->second);
        const auto cells = static_cast<std::size_t>(board->rows() * board->cols());
        seen.assign(cells, 0);
        parent.resize(cells);
        seen[at(start)] = 1;
        return true;
    }

    static std::size_t at(int index) { return static_cast<std::size_t>(index); }
    int row(int index) const { return index / board->cols(); }
    int col(int index) const { return index % board->cols(); }
    bool open(int index) const { return seen[at(index)] == 0 && board->can_enter(index); }
    // Calls visit(step, next) for each step the rule allows from `index`, until one answers true.
    template <class Visit>
    bool each_step(int index, Visit visit) const {
        return board->template for_each_step<M>(row(index), col(index), visit);
    }
    int trace_moves(int to, int from) const {
        int moves = 0;
        for (int index = to; index != from; index = parent[at(index)]) ++moves;
        return moves;
    }

    std::optional<GridView> board;
    int start = 0;
    int end = 0;
    std::vector<std::uint8_t> seen;
    std::vector<int> parent;
};

// A heap entry of the cost-aware floors: the order, the route's cost, the cell.
struct CostedEntry {
    double priority;
    double cost;
    int cell;
    bool operator>(const CostedEntry& other) const { return priority > other.priority; }
};

// Uniform cost: cheapest route first; a cell reached again more cheaply is queued again.
template <::Moves M>
class Dijkstra : FamilyFloor<M> {
    using F = FamilyFloor<M>;

public:
    double run(const Grid& grid) {
        if (!F::begin(grid)) return -1;
        cost_to.resize(F::seen.size());
        closed.assign(F::seen.size(), 0);
        heap.clear();
        cost_to[F::at(F::start)] = 0;
        heap.push({0, 0, F::start});
        while (!heap.empty()) {
            const CostedEntry current = heap.top();
            heap.pop();
            const int index = current.cell;
            if (closed[F::at(index)] != 0 || current.cost > cost_to[F::at(index)]) continue;
            closed[F::at(index)] = 1;
            if (index == F::end) return current.cost;
            F::each_step(index, [&](int step, int next) {
                if (closed[F::at(next)] != 0 || !F::board->can_enter(next)) return false;
                const double cost = current.cost + F::board->step_cost(next, is_diagonal(step));
                if (F::seen[F::at(next)] != 0 && cost >= cost_to[F::at(next)]) return false;
                F::seen[F::at(next)] = 1;
                cost_to[F::at(next)] = cost;
                heap.push({cost, cost, next});
                return false;
            });
        }
        return -1;
    }

private:
    std::vector<double> cost_to;
    std::vector<std::uint8_t> closed;
    MinHeap<CostedEntry> heap;
};

// Depth-first: always on into the first open neighbour, back one cell where none is left.
template <::Moves M>
class DepthFirst : FamilyFloor<M> {
    using F = FamilyFloor<M>;

public:
    double run(const Grid& grid) {
        if (!F::begin(grid)) return -1;
        route.clear();
        route.push_back(F::start);
        while (!route.empty()) {
            const int here = route.back();
            int next_cell = -1;
            F::each_step(here, [&](int, int next) {
                if (!F::open(next)) return false;
                next_cell = next;
                return true;
            });
            if (next_cell < 0) {
                route.pop_back();
                continue;
            }
            F::parent[F::at(next_cell)] = here;
            if (next_cell == F::end) return F::trace_moves(next_cell, F::start);
            F::seen[F::at(next_cell)] = 1;
            route.push_back(next_cell);
        }
        return -1;
    }

private:
    std::vector<int> route;
};

// Breadth-first from both ends, ring by ring, the smaller ring first; done once a ring
// has met the other side, with the shortest of its meetings.
template <::Moves M>
class BidirectionalBreadthFirst : FamilyFloor<M> {
    using F = FamilyFloor<M>;

public:
    double run(const Grid& grid) {
        if (!F::begin(grid)) return -1;
        const std::size_t cells = F::seen.size();
        side_of.assign(cells, 0);
        moves.resize(cells);
        queues[0].resize(cells);
        queues[1].resize(cells);
        side_of[F::at(F::start)] = 1;
        side_of[F::at(F::end)] = 2;
        moves[F::at(F::start)] = 0;
        moves[F::at(F::end)] = 0;
        Side sides[2] = {{queues[0].data(), 0, 1, 0}, {queues[1].data(), 0, 1, 0}};
        sides[0].queue[0] = F::start;
        sides[1].queue[0] = F::end;
        int best = std::numeric_limits<int>::max();
        while (sides[0].head < sides[0].tail && sides[1].head < sides[1].tail) {
            const std::size_t ring0 = sides[0].tail - sides[0].head;
            const std::size_t ring1 = sides[1].tail - sides[1].head;
            const int s = ring0 < ring1 || (ring0 == ring1 && sides[0].ring <= sides[1].ring) ? 0 : 1;
            Side& side = sides[s];
            const std::uint8_t ours = static_cast<std::uint8_t>(s + 1);
            const int other_end = s == 0 ? F::end : F::start;
            const std::size_t ring_end = side.tail;
            bool ends_met = false;
            for (; side.head < ring_end && !ends_met; ++side.head) {
                const int cell = side.queue[side.head];
                ends_met = F::each_step(cell, [&](int, int next) {
                    if (!F::board->can_enter(next) || side_of[F::at(next)] == ours) return false;
                    if (side_of[F::at(next)] != 0) {
                        if (next == other_end) {
                            best = side.ring + 1;
                            return true;
                        }
                        best = std::min(best, side.ring + 1 + moves[F::at(next)]);
                        return false;
                    }
                    side_of[F::at(next)] = ours;
                    moves[F::at(next)] = side.ring + 1;
                    side.queue[side.tail++] = next;
                    return false;
                });
            }
            ++side.ring;
            if (best != std::numeric_limits<int>::max()) return best;
        }
        return -1;
    }

private:
    struct Side {
        int* queue;
        std::size_t head;
        std::size_t tail;
        int ring;
    };
    std::vector<std::uint8_t> side_of;  // 0 unreached, 1 from the start, 2 from the end
    std::vector<int> moves;
    std::vector<int> queues[2];
};

// Jump Point Search: A* over the jump points the program's search finds, jumping as it does.
template <::Moves M>
class JumpPoint : FamilyFloor<M> {
    using F = FamilyFloor<M>;

public:
    double run(const Grid& grid) {
        if (!F::begin(grid)) return -1;
        const std::size_t cells = F::seen.size();
        cost_to.resize(cells);
        closed.assign(cells, 0);
        arrived_by.resize(cells);
        heap.clear();
        const jump_points::Jumps<M> jumps(*F::board, F::end);
        const int end_row = F::row(F::end);
        const int end_col = F::col(F::end);
        const auto to_goal = [&](int r, int c) {
            const int rows = std::abs(r - end_row);
            const int cols = std::abs(c - end_col);
            return estimate<default_heuristic(M)>(rows, cols);
        };
        cost_to[F::at(F::start)] = 0;
        arrived_by[F::at(F::start)] = jump_points::NO_STEP;
        heap.push({to_goal(F::row(F::start), F::col(F::start)), 0, F::start});
        while (!heap.empty()) {
            const CostedEntry current = heap.top();
            heap.pop();
            const int index = current.cell;
            if (closed[F::at(index)] != 0 || current.cost > cost_to[F::at(index)]) continue;
            closed[F::at(index)] = 1;
            if (index == F::end) return current.cost;
            const int r = F::row(index);
            const int c = F::col(index);
            const std::uint8_t by = arrived_by[F::at(index)];
            const int dr = by == jump_points::NO_STEP ? 0 : STEPS[by].first;
            const int dc = by == jump_points::NO_STEP ? 0 : STEPS[by].second;
            jumps.successors(r, c, dr, dc, [&](int sr, int sc) {
                const int point = jumps.jump(r, c, sr, sc);
                if (point < 0 || closed[F::at(point)] != 0) return;
                const int pr = F::row(point);
                const int pc = F::col(point);
                const int steps = std::max(std::abs(pr - r), std::abs(pc - c));
                const double cost = current.cost + steps * (sr != 0 && sc != 0 ? DIAGONAL_FACTOR : 1.0);
                if (F::seen[F::at(point)] != 0 && cost >= cost_to[F::at(point)]) return;
                F::seen[F::at(point)] = 1;
                cost_to[F::at(point)] = cost;
                arrived_by[F::at(point)] =
                    static_cast<std::uint8_t>(jump_points::step_number(jump_points::sign(pr - r), jump_points::sign(pc - c)));
                heap.push({cost + to_goal(pr, pc), cost, point});
            });
        }
        return -1;
    }

private:
    std::vector<double> cost_to;
    std::vector<std::uint8_t> closed;
    std::vector<std::uint8_t> arrived_by;
    MinHeap<CostedEntry> heap;
};

}  // namespace floor_search
