#pragma once

// References written from the rules alone, for the searches that promise a cheapest
// path, and the boards they are checked on.

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <random>
#include <set>
#include <vector>

#include "SearchFixture.h"


// A board of random walls and random costs (about a third of the cells cost 2 to 9).
inline Grid costly_board(unsigned seed, int rows, int cols) {
    Grid grid = random_board(seed, rows, cols, 0.2);
    std::mt19937 gen(seed * 7919u + 1);
    std::bernoulli_distribution costly(0.35);
    std::uniform_int_distribution<int> cost(2, MAX_COST);
    for (int i = 0; i < rows * cols; ++i) {
        if (costly(gen)) grid.set_cost(i, cost(gen));
    }
    return grid;
}

// Dijkstra over (row, column) pairs, with the moves rules spelled out as their names say:
// the cheapest cost from the start to every cell (infinity where none reaches), each cell
// costing one where `unit_costs` is set.
inline std::vector<double> reference_distances(const Grid& grid, Moves moves, bool unit_costs = false) {
    const auto open = [&](int r, int c) { return grid.in_bounds(r, c) && grid.get_cell(r, c) != CellState::Wall; };
    const int rows = grid.get_rows();
    const int cols = grid.get_cols();
    std::vector<double> best(static_cast<std::size_t>(rows * cols), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const CellPos start = *grid.find_start();
    best[static_cast<std::size_t>(grid.index_of(start.first, start.second))] = 0;
    queue.push({0, grid.index_of(start.first, start.second)});
    while (!queue.empty()) {
        const auto [cost, index] = queue.top();
        queue.pop();
        if (cost > best[static_cast<std::size_t>(index)]) continue;
        const int r = index / cols;
        const int c = index % cols;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || !open(r + dr, c + dc)) continue;
                const bool diagonal = dr != 0 && dc != 0;
                if (diagonal) {
                    const int open_beside = int{open(r + dr, c)} + int{open(r, c + dc)};
                    if (moves == Moves::Four) continue;
                    if (moves == Moves::EightNoCornerCutting && open_beside < 2) continue;
                    if (moves == Moves::EightCutCorners && open_beside < 1) continue;
                }
                const int next = grid.index_of(r + dr, c + dc);
                const double step = (unit_costs ? UNIT_COST : grid.get_cost(next)) * (diagonal ? std::sqrt(2.0) : 1.0);
                if (cost + step < best[static_cast<std::size_t>(next)]) {
                    best[static_cast<std::size_t>(next)] = cost + step;
                    queue.push({cost + step, next});
                }
            }
        }
    }
    return best;
}

// The cheapest cost from the start to the end, or nothing where no route joins them.
inline std::optional<double> reference_cost(const Grid& grid, Moves moves) {
    const CellPos end = *grid.find_end();
    const double cost = reference_distances(grid, moves)[static_cast<std::size_t>(grid.index_of(end.first, end.second))];
    if (cost == std::numeric_limits<double>::infinity()) return std::nullopt;
    return cost;
}

// Whether the moves rule allows the step from a to b, spelled out as the rule's name says.
inline bool rule_allows(const Grid& grid, Moves moves, CellPos a, CellPos b) {
    const auto open = [&](int r, int c) { return grid.in_bounds(r, c) && grid.get_cell(r, c) != CellState::Wall; };
    const int dr = b.first - a.first;
    const int dc = b.second - a.second;
    if (std::abs(dr) > 1 || std::abs(dc) > 1 || (dr == 0 && dc == 0) || !open(b.first, b.second)) return false;
    if (dr == 0 || dc == 0) return true;
    const int open_beside = int{open(a.first + dr, a.second)} + int{open(a.first, a.second + dc)};
    switch (moves) {
        case Moves::Four: return false;
        case Moves::EightNoCornerCutting: return open_beside == 2;
        case Moves::EightCutCorners: return open_beside >= 1;
        case Moves::EightAlways: return true;
    }
    return false;
}

// A found path: steps the rule allows from the start to the end, none twice, and what it
// costs.
inline double checked_path_cost(const Grid& before, const Path& path, Moves moves) {
    CellPos previous = *before.find_start();
    std::set<CellPos> seen{previous};
    double cost = 0;
    for (const auto& cell : path) {
        const CellPos pos{cell[0], cell[1]};
        EXPECT_TRUE(rule_allows(before, moves, previous, pos))
            << "(" << previous.first << "," << previous.second << ") to (" << pos.first << "," << pos.second << ")";
        EXPECT_TRUE(seen.insert(pos).second) << "(" << pos.first << "," << pos.second << ") twice";
        const bool diagonal = pos.first != previous.first && pos.second != previous.second;
        cost += before.get_cost(before.index_of(pos.first, pos.second)) * (diagonal ? std::sqrt(2.0) : 1.0);
        previous = pos;
    }
    EXPECT_EQ(previous, *before.find_end());
    return cost;
}
