#pragma once

// The floor under the searches: each algorithm written as plainly and leanly as it can be
// while it explores the board in exactly the order the program's search does, doing
// nothing beyond what its answer needs. No cell is coloured, nothing is drawn or reported,
// and only the path's length comes out. What a search costs beyond its floor is the price
// of what the user sees (the marks, the steps, the path drawn) and of its framework.
//
// Each keeps its tables from run to run, as the searches do, and clears its flags at the
// start of each run, as a plain search would.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "Grid.h"

namespace floor_search {

// The moves of the path found, or -1 when there is none (or no start or end).
using Moves = int;


// What every floor shares: the board's ends and bounds, the flags of the cells reached,
// and the parent links.
class Floor {
protected:
    // False without a start or an end; otherwise the tables fit the board and nothing is
    // reached but the start.
    bool begin(const Grid& grid) {
        const std::optional<CellPos> s = grid.find_start();
        const std::optional<CellPos> e = grid.find_end();
        if (!s || !e) return false;
        rows = grid.get_rows();
        cols = grid.get_cols();
        board = grid.view();
        start = grid.index_of(s->first, s->second);
        end_row = e->first;
        end_col = e->second;
        const auto cells = static_cast<std::size_t>(rows * cols);
        seen.assign(cells, 0);
        parent.resize(cells);
        seen[at(start)] = 1;
        return true;
    }

    static std::size_t at(int index) { return static_cast<std::size_t>(index); }

    // Calls visit(row, col, index) for each neighbour of the cell (r, c) that lies inside
    // the board, up, down, left, right, as the board's own scan takes them, until a call
    // answers true.
    template <class Visit>
    bool each_neighbour(int r, int c, int /*i*/, Visit visit) const {
        return board->for_each_step<::Moves::Four>(r, c, [&](int step, int next) SEARCH_INLINE_LAMBDA {
            const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
            return visit(r + dr, c + dc, next);
        });
    }
    // Not reached yet and not a wall.
    bool open(const Grid& grid, int index) const {
        return seen[at(index)] == 0 && grid.get_cell_at(index) != CellState::Wall;
    }
    // Reaches an open cell from `from`: true when it is the end.
    bool reach(const Grid& grid, int from, int index) {
        parent[at(index)] = from;
        if (grid.get_cell_at(index) == CellState::End) return true;
        seen[at(index)] = 1;
        return false;
    }
    // The moves from the start to `to` along the parent links.
    Moves trace(int to) const {
        Moves moves = 0;
        for (int index = to; index != start; index = parent[at(index)]) ++moves;
        return moves;
    }

    int rows = 0;
    int cols = 0;
    std::optional<GridView> board;
    int start = 0;
    int end_row = 0;
    int end_col = 0;
    std::vector<unsigned char> seen;
    std::vector<int> parent;
};

class BreadthFirst : Floor {
public:
    Moves run(const Grid& grid) {
        if (!begin(grid)) return -1;
        queue.resize(seen.size());
        std::size_t head = 0;
        std::size_t tail = 0;
        queue[tail++] = {start / cols, start % cols};
        int found = -1;
        while (head < tail) {
            const auto [r, c] = queue[head++];
            const int from = r * cols + c;
            const bool reached_end = each_neighbour(r, c, from, [&](int nr, int nc, int next) {
                if (!open(grid, next)) return false;
                if (reach(grid, from, next)) {
                    found = next;
                    return true;
                }
                queue[tail++] = {nr, nc};
                return false;
            });
            if (reached_end) return trace(found);
        }
        return -1;
    }

private:
    std::vector<CellPos> queue;
};

// Greedy (moves count for nothing) or A* (they count): cheapest entry first, in the heap
// order of the standard library's priority queue; a cell reached later by a route of
// fewer moves is queued again, as the program's A* does.
template <bool counts_moves>
class BestFirst : Floor {
public:
    Moves run(const Grid& grid) {
        if (!begin(grid)) return -1;
        moves.resize(seen.size());
        heap.clear();
        const auto queue = [&](int g, int r, int c, int index) {
            moves[at(index)] = g;
            const int estimate = std::abs(r - end_row) + std::abs(c - end_col);
            heap.push_back({(counts_moves ? g : 0) + estimate, g, r, c});
            std::push_heap(heap.begin(), heap.end(), std::greater<>{});
        };
        queue(0, start / cols, start % cols, start);
        int found = -1;
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>{});
            const Entry current = heap.back();
            heap.pop_back();
            const int from = current.row * cols + current.col;
            if (current.moves > moves[at(from)]) continue;
            const int g = counts_moves ? current.moves + 1 : 0;
            const bool reached_end =
                each_neighbour(current.row, current.col, from, [&](int r, int c, int next) {
                    if (!open(grid, next)) return false;
                    if (reach(grid, from, next)) {
                        found = next;
                        return true;
                    }
                    queue(g, r, c, next);
                    return false;
                });
            if (reached_end) return trace(found);
            if (!counts_moves) continue;
            each_neighbour(current.row, current.col, from, [&](int r, int c, int next) {
                if (seen[at(next)] != 0 && g < moves[at(next)]) {
                    parent[at(next)] = from;
                    queue(g, r, c, next);
                }
                return false;
            });
        }
        return -1;
    }

private:
    struct Entry {
        int cost;
        int moves;
        int row;
        int col;

        bool operator>(const Entry& other) const { return cost > other.cost; }
    };
    std::vector<Entry> heap;
    std::vector<int> moves;
};

using Greedy = BestFirst<false>;
using AStar = BestFirst<true>;

// The random walk, drawing the same random numbers as the program's.
class RandomWalk : Floor {
public:
    Moves run(const Grid& grid) {
        if (!begin(grid)) return -1;
        trail.resize(seen.size());
        std::size_t head = 0;
        std::size_t count = 0;
        const auto push = [&](CellPos cell) { trail[(head + count++) % trail.size()] = cell; };
        CellPos options[4];
        const auto candidates = [&](CellPos from) {
            int n = 0;
            each_neighbour(from.first, from.second, from.first * cols + from.second,
                           [&](int r, int c, int next) {
                               if (open(grid, next)) options[n++] = {r, c};
                               return false;
                           });
            return n;
        };
        CellPos current{start / cols, start % cols};
        push(current);
        const int max_steps = rows * cols * 10;
        for (int passes = 0; passes < max_steps; ++passes) {
            const int n = candidates(current);
            if (n == 0) {
                do {
                    if (count == 0) return -1;
                    current = trail[head];
                    head = (head + 1) % trail.size();
                    --count;
                } while (candidates(current) == 0);
                push(current);
                continue;
            }
            const CellPos next = options[std::rand() % n];
            const int next_index = next.first * cols + next.second;
            if (reach(grid, current.first * cols + current.second, next_index)) return trace(next_index);
            push(next);
            current = next;
        }
        return -1;
    }

private:
    std::vector<CellPos> trail;
};

}  // namespace floor_search
