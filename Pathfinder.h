#pragma once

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

    std::vector<std::vector<int>> final_path;
    std::vector<std::vector<CellPos>> parent;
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
