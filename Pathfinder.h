#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "WindowKit.h"

// One entry of the best-first queue. Only total_cost orders entries.
struct Node {
    int total_cost = 0;
    int path_cost = 0;
    int heuristic_cost = 0;
    int row = 0;
    int col = 0;

    bool operator>(const Node& other) const { return total_cost > other.total_cost; }
};

// A min-heap of Node by total_cost. Entries of equal cost leave in an order fixed by the
// push and pop rules below, the same with every standard library: that order is what
// the user sees a search explore.
class NodeHeap {
public:
    void push(const Node& node);
    void pop();
    const Node& top() const { return heap.front(); }
    bool empty() const { return heap.empty(); }
    std::size_t size() const { return heap.size(); }

private:
    // Settles `node` into the hole at `hole`, moving bigger parents down on the way up.
    void sift_up(std::size_t hole, const Node& node);

    std::vector<Node> heap;
};

// A search algorithm. A run happens wholly inside find_path, which draws its own frames
// (one per step) unless `instant` is set.
class PathfinderBase {
public:
    // True when the end was reached and the path drawn.
    virtual bool find_path(Grid& grid, kit::AnimationWindow& win) = 0;
    virtual std::string name() const = 0;
    virtual ~PathfinderBase() = default;

    // The last path found: {row, column} from the cell after the start up to and
    // including the end; empty after a run that found none.
    const std::vector<std::vector<int>>& get_final_path() const { return final_path; }

    // One animation step: draw the board and the panel, show the frame, pause.
    void wait(Grid& grid, kit::AnimationWindow& win);
    // Traces the parent links back from (nr, nc), records the path, clears the search
    // marks and draws the path one cell per step.
    void animate_path(int nr, int nc, const std::optional<CellPos>& start, Grid& grid,
                      kit::AnimationWindow& win);

protected:
    int heuristic(int r, int c, int end_r, int end_c) const;

    // The open neighbours of one cell, in direc order.
    struct Neighbours {
        std::array<CellPos, 4> cells{};
        int count = 0;

        bool empty() const { return count == 0; }
        CellPos operator[](int i) const { return cells[static_cast<std::size_t>(i)]; }
    };

    // What one run works on: the board and the window it draws to, its two ends, the
    // bounds fixed when it began (the board must keep its size meanwhile) and the cells
    // it has taken so far.
    struct Run {
        Grid& grid;
        kit::AnimationWindow& win;
        CellPos start;
        CellPos end;
        int rows;
        int cols;
        std::vector<unsigned char> visited;  // rows * cols flags, row by row

        bool inside(CellPos cell) const;
        bool is_visited(CellPos cell) const;
        void mark_visited(CellPos cell);
        // A cell may be taken when it lies inside the bounds, has not been taken and is
        // not a wall; any other state (a mark of an earlier run, a further start) is open.
        bool is_open(CellPos cell) const;
        Neighbours open_neighbours(CellPos cell) const;
    };

    // Starts a run: nothing when the board lacks a start or an end, and then nothing is
    // touched, not even the last run's path. Otherwise the bookkeeping is reset and the
    // start is already taken.
    std::optional<Run> begin_run(Grid& grid, kit::AnimationWindow& win);
    // Takes an open cell reached from `from`. True when it is the end: the path has then
    // been traced and drawn and the run is over. Any other cell is only marked taken.
    bool take(Run& run, CellPos from, CellPos next);
    // Takes the open neighbours of `from` in direc order, handing each one that is not
    // the end to on_taken. True when the end was among them (the run is over).
    template <class OnTaken>
    bool expand(Run& run, CellPos from, OnTaken on_taken);
    // Colours a cell Visited and shows that as one animation step.
    void colour_visited(Run& run, CellPos cell);

    // The queue entry for a cell taken from `from`, whose distance estimate is h.
    using EntryRule = Node (*)(const Node& from, int h, CellPos cell);
    // Expands cells cheapest entry first; a cell is coloured when it leaves the queue.
    bool best_first_search(Grid& grid, kit::AnimationWindow& win, EntryRule entry_for);

    std::vector<std::vector<int>> final_path;
    std::vector<std::vector<CellPos>> parent;

private:
    // The path from the cell after `start` up to `to`, following the parent links.
    std::vector<std::vector<int>> trace_back(CellPos to,
                                             const std::optional<CellPos>& start) const;
};

class PathFinder : public PathfinderBase {
public:
    bool find_path(Grid& grid, kit::AnimationWindow& win) override;
    std::string name() const override { return "BFS"; }
};

class GreedyFinder : public PathfinderBase {
public:
    bool find_path(Grid& grid, kit::AnimationWindow& win) override;
    std::string name() const override { return "Greedy"; }
};

class ASTARFinder : public PathfinderBase {
public:
    bool find_path(Grid& grid, kit::AnimationWindow& win) override;
    std::string name() const override { return "A*"; }
};

class RandomFinder : public PathfinderBase {
public:
    bool find_path(Grid& grid, kit::AnimationWindow& win) override;
    std::string name() const override { return "Random"; }
};
