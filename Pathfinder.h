#pragma once

// The four searches over a shared framework.
//
// Words used here, and the common words they stand for:
//   run           one search from the start towards the end: from the call of search()
//                 (or find_path) to its return. It marks the board as it goes.
//   take          to reach a cell for the first time: its parent link is set and, unless
//                 it is the end, it is marked visited (the common "reached"), so that the
//                 run never takes it again. Visited here is not the colour: greedy and A*
//                 colour a cell Visited only when it leaves their queue.
//   frontier      the cells taken but not yet expanded: breadth-first's queue, the
//                 best-first heap (`open`), the random walk's trail.
//   expand        to take the open neighbours of a cell.
//   parent links  `parent` (elsewhere "came_from"): the cell each cell was taken from;
//                 the path is traced back along them.
//   queued moves  `queued_moves` (elsewhere "cost so far"): the moves of the route that a
//                 queued cell's live heap entry stands for.
//   step          one animation step, reported to the run's StepObserver: a cell coloured
//                 Visited, or a path cell about to be drawn.
//   explored      the cells a run coloured Visited.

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

class PathfinderBase;

// How a run that began ended.
enum class RunOutcome { Found, NotFound, Stopped };

// Follows a run: the search reports to it and obeys its answers. It may draw each step,
// pace the run, hold it (by not returning until the run may go on) or stop it. Each call
// answers whether the run goes on; a stopped run returns at once and reports no path.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // The run has begun: the start and the end are there and nothing is marked yet.
    virtual bool started(const Grid& grid, const PathfinderBase& search);
    // One step, already on the board: a cell just coloured Visited, or, while the path is
    // drawn, the path up to the cell before the one about to be drawn.
    virtual bool step(const Grid& grid, const PathfinderBase& search) = 0;
    // The run has ended as `outcome` says; for Found the path is drawn.
    virtual void ended(const Grid& grid, const PathfinderBase& search, RunOutcome outcome);
};

// A search algorithm. One object serves every run of its algorithm and keeps what the
// latest run found.
class PathfinderBase {
public:
    virtual ~PathfinderBase() = default;
    virtual std::string name() const = 0;

    // A run that reports its steps to `observer`, or to nobody: then it draws nothing and
    // needs no window. True when the end was reached and the path drawn; false when there
    // is none, when the board lacks a start or an end (nothing is touched then, not even
    // the last run's path), and when the observer stopped the run (the board keeps the
    // marks made so far, and no path is reported).
    bool search(Grid& grid, StepObserver* observer = nullptr);

    // ---- Runs shown in the window ----
    // These two belong to the interaction layer, which knows the panel and the pacing
    // settings, and are defined there (RunControl.cpp).
    // A run shown in `win`: the program's run control follows it there; elsewhere each
    // step draws the board and the side panel, shows the frame and makes the slider's
    // pause, and with `instant` set nothing is drawn. True as for search().
    bool find_path(Grid& grid, kit::AnimationWindow& win);
    // One animation step shown in `win`, as find_path shows one outside the run control.
    void wait(Grid& grid, kit::AnimationWindow& win);

    // The last path found: {row, column} from the cell after the start up to and
    // including the end; empty after a run that found none.
    const std::vector<std::vector<int>>& get_final_path() const { return final_path; }
    // The cells the latest run coloured Visited.
    int explored_cells() const { return explored; }

protected:
    int heuristic(int r, int c, int end_r, int end_c) const;

    // The open neighbours of one cell, in direc order.
    struct Neighbours {
        std::array<CellPos, 4> cells{};
        int count = 0;

        bool empty() const { return count == 0; }
        CellPos operator[](int i) const { return cells[static_cast<std::size_t>(i)]; }
    };

    // What one run works on: the board and whom it reports to, its two ends, the bounds
    // fixed when it began (the board must keep its size meanwhile), the cells it has
    // taken so far, and whether it was told to stop.
    struct Run {
        Grid& grid;
        StepObserver* observer;
        CellPos start;
        CellPos end;
        int rows;
        int cols;
        std::vector<unsigned char> visited;  // rows * cols flags, row by row
        bool stopped = false;

        bool inside(CellPos cell) const;
        bool is_visited(CellPos cell) const;
        void mark_visited(CellPos cell);
        // A cell may be taken when it lies inside the bounds, has not been taken and is
        // not a wall; any other state (a mark of an earlier run, a further start) is open.
        bool is_open(CellPos cell) const;
        Neighbours open_neighbours(CellPos cell) const;
    };

    // The algorithm's own loop, from the start (already taken) until it reaches the end
    // (true: the path has been drawn), runs out of cells (false), or finds run.stopped
    // set after a step (whatever it returns then).
    virtual bool explore(Run& run) = 0;

    // Takes an open cell reached from `from`. True when it is the end: the path has then
    // been traced and drawn and the run is over. Any other cell is only marked taken.
    bool take(Run& run, CellPos from, CellPos next);
    // Takes the open neighbours of `from` in direc order, handing each one that is not
    // the end to on_taken. True when the end was among them (the run is over); false as
    // well when a step of on_taken stopped the run.
    template <class OnTaken>
    bool expand(Run& run, CellPos from, OnTaken on_taken);
    // Colours a cell Visited and reports that as one step.
    void colour_visited(Run& run, CellPos cell);
    // Reports one step; sets run.stopped when the observer ends the run.
    void report_step(Run& run);
    // Traces the parent links back from the end, records the path, clears the search
    // marks and draws the path one cell per step.
    void animate_path(Run& run, CellPos end);

    // The queue entry for a cell taken from `from`, whose distance estimate is h.
    using EntryRule = Node (*)(const Node& from, int h, CellPos cell);
    // Expands cells cheapest entry first; a cell is coloured when it leaves the queue.
    bool best_first_search(Run& run, EntryRule entry_for);

    std::vector<std::vector<int>> final_path;
    std::vector<std::vector<CellPos>> parent;
    int explored = 0;

private:
    // Starts a run: nothing when the board lacks a start or an end. Otherwise the
    // bookkeeping is reset and the start is already taken.
    std::optional<Run> begin_run(Grid& grid, StepObserver* observer);
    // The path from the cell after `start` up to `to`, following the parent links.
    std::vector<std::vector<int>> trace_back(CellPos to,
                                             const std::optional<CellPos>& start) const;
};

// Breadth-first: rings of equal distance around the start.
class PathFinder : public PathfinderBase {
public:
    std::string name() const override { return "BFS"; }

protected:
    bool explore(Run& run) override;
};

// Greedy best-first: the queued cell that looks closest to the end.
class GreedyFinder : public PathfinderBase {
public:
    std::string name() const override { return "Greedy"; }

protected:
    bool explore(Run& run) override;
};

// A*: the queued cell with the fewest moves so far plus estimated to go.
class ASTARFinder : public PathfinderBase {
public:
    std::string name() const override { return "A*"; }

protected:
    bool explore(Run& run) override;
};

// Random: a walk onto random open neighbours; from a dead end it resumes at the
// front of its trail.
class RandomFinder : public PathfinderBase {
public:
    std::string name() const override { return "Random"; }

protected:
    bool explore(Run& run) override;
};
