#include "Pathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>


namespace {

// The parent of the start and of every cell the latest run did not reach.
constexpr CellPos NO_PARENT{-1, -1};

CellState state_at(const Grid& grid, CellPos cell) {
    return grid.get_cell(cell.first, cell.second);
}

// A first-in, first-out queue of cells. The searches hold a cell in it at most once at a
// time, so a ring of one slot per board cell never overflows and the queue allocates
// nothing after it is made.
class CellQueue {
public:
    explicit CellQueue(std::size_t capacity) : slots(capacity) {}

    bool empty() const { return count == 0; }
    void push(CellPos cell) {
        slots[(head + count) % slots.size()] = cell;
        ++count;
    }
    CellPos pop() {
        const CellPos cell = slots[head];
        head = (head + 1) % slots.size();
        --count;
        return cell;
    }

private:
    std::vector<CellPos> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

// Removes the exploration marks, this run's and any an earlier run left, so that only
// the path stands out; Path cells stay.
void clear_search_marks(Grid& grid) {
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) {
            if (grid.get_cell(r, c) == CellState::Visited) grid.set_cell(r, c, CellState::Empty);
        }
    }
}

}  // namespace

// ---- The queue ----
// The rules are those of a binary heap over a growable array with a greater-than
// comparison, written out so that equal costs leave in one order on every platform.

void NodeHeap::push(const Node& node) {
    heap.push_back(node);
    sift_up(heap.size() - 1, node);
}

void NodeHeap::pop() {
    const Node last = heap.back();
    heap.pop_back();
    if (heap.empty()) return;  // the root was the only entry

    const std::size_t size = heap.size();
    std::size_t hole = 0;
    // Walk the hole down, filling it with the smaller child; the right one on a tie.
    while (2 * hole + 2 < size) {
        std::size_t child = 2 * hole + 2;
        if (heap[child] > heap[child - 1]) --child;
        heap[hole] = heap[child];
        hole = child;
    }
    if (2 * hole + 1 == size - 1) {
        heap[hole] = heap[size - 1];
        hole = size - 1;
    }
    sift_up(hole, last);
}

void NodeHeap::sift_up(std::size_t hole, const Node& node) {
    while (hole > 0) {
        const std::size_t up = (hole - 1) / 2;
        if (!(heap[up] > node)) break;
        heap[hole] = heap[up];
        hole = up;
    }
    heap[hole] = node;
}

// ---- One run's bookkeeping ----

inline bool PathfinderBase::Run::is_visited(CellPos cell) const {
    return visited[static_cast<std::size_t>(cell.first * cols + cell.second)] != 0;
}

inline void PathfinderBase::Run::mark_visited(CellPos cell) {
    visited[static_cast<std::size_t>(cell.first * cols + cell.second)] = 1;
}

inline bool PathfinderBase::Run::inside(CellPos cell) const {
    return cell.first >= 0 && cell.first < rows && cell.second >= 0 && cell.second < cols;
}

inline bool PathfinderBase::Run::is_open(CellPos cell) const {
    return inside(cell) && !is_visited(cell) &&
           grid.get_cell(cell.first, cell.second) != CellState::Wall;
}

PathfinderBase::Neighbours PathfinderBase::Run::open_neighbours(CellPos cell) const {
    Neighbours open;
    for (const auto& [dr, dc] : direc) {
        const CellPos next{cell.first + dr, cell.second + dc};
        if (is_open(next)) open.cells[static_cast<std::size_t>(open.count++)] = next;
    }
    return open;
}

// ---- The framework ----

bool StepObserver::started(const Grid&, const PathfinderBase&) { return true; }

void StepObserver::ended(const Grid&, const PathfinderBase&, RunOutcome) {}

bool PathfinderBase::search(Grid& grid, StepObserver* observer) {
    std::optional<Run> run = begin_run(grid, observer);
    if (!run) return false;
    const auto end_run = [&](RunOutcome outcome) {
        // A path cut short, half drawn or not, is no path.
        if (outcome == RunOutcome::Stopped) final_path.clear();
        if (observer != nullptr) observer->ended(grid, *this, outcome);
    };
    bool reached = false;
    try {
        if (observer != nullptr && !observer->started(grid, *this)) run->stopped = true;
        reached = !run->stopped && explore(*run);
    } catch (...) {
        // Whatever failed under the run (most likely the window it is shown in), the
        // observer still learns that the run ended.
        end_run(RunOutcome::Stopped);
        throw;
    }
    const RunOutcome outcome = run->stopped ? RunOutcome::Stopped
                               : reached    ? RunOutcome::Found
                                            : RunOutcome::NotFound;
    end_run(outcome);
    return outcome == RunOutcome::Found;
}

int PathfinderBase::heuristic(int r, int c, int end_r, int end_c) const {
    return std::abs(r - end_r) + std::abs(c - end_c);
}

std::optional<PathfinderBase::Run> PathfinderBase::begin_run(Grid& grid,
                                                              StepObserver* observer) {
    const std::optional<CellPos> start = grid.find_start();
    const std::optional<CellPos> end = grid.find_end();
    if (!start || !end) return std::nullopt;

    const int rows = grid.get_rows();
    const int cols = grid.get_cols();
    final_path.clear();
    explored = 0;
    // Refilled in place: a board of the same size as the last run's allocates nothing.
    parent.resize(static_cast<std::size_t>(rows));
    for (auto& row : parent) row.assign(static_cast<std::size_t>(cols), NO_PARENT);
    Run run{grid, observer, *start, *end, rows, cols,
            std::vector<unsigned char>(static_cast<std::size_t>(rows * cols), 0)};
    run.mark_visited(*start);
    return run;
}

bool PathfinderBase::take(Run& run, CellPos from, CellPos next) {
    parent[next.first][next.second] = from;
    // The end counts as found when it is reached, not when it would be expanded; it is
    // never marked, so it stays open to every other cell beside it.
    if (state_at(run.grid, next) == CellState::End) {
        animate_path(run, next);
        return true;
    }
    run.mark_visited(next);
    return false;
}

template <class OnTaken>
bool PathfinderBase::expand(Run& run, CellPos from, OnTaken on_taken) {
    // The four neighbours are every search's innermost loop. GCC keeps it a loop here
    // unless asked; unrolled, a breadth-first run takes about 15% fewer instructions.
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (const auto& [dr, dc] : direc) {
        const CellPos next{from.first + dr, from.second + dc};
        if (!run.is_open(next)) continue;
        if (take(run, from, next)) return true;
        on_taken(next);
        if (run.stopped) return false;
    }
    return false;
}

void PathfinderBase::report_step(Run& run) {
    if (run.observer != nullptr && !run.observer->step(run.grid, *this)) run.stopped = true;
}

void PathfinderBase::colour_visited(Run& run, CellPos cell) {
    run.grid.set_cell(cell.first, cell.second, CellState::Visited);
    ++explored;
    report_step(run);
}

bool PathfinderBase::best_first_search(Run& run, EntryRule entry_for) {
    const Grid& grid = run.grid;
    const auto [start_r, start_c] = run.start;
    const auto [end_r, end_c] = run.end;
    const auto index = [cols = run.cols](CellPos cell) {
        return static_cast<std::size_t>(cell.first * cols + cell.second);
    };

    // Per cell: the moves of the route its live queue entry stands for. A queued cell that
    // is later reached by a shorter route takes that route and is queued again; its older
    // entry, counting more moves, is passed over when it leaves the queue. Without this,
    // A* could keep a detour it happened to find first and report a path longer than the
    // shortest. A cell's moves only ever shrink, so each cell is expanded once: by the
    // time it is, no shorter route to it is left to find (the estimate never overstates).
    // Greedy entries all count 0 moves, so for Greedy nothing is ever requeued.
    std::vector<int> queued_moves(static_cast<std::size_t>(run.rows * run.cols),
                                  std::numeric_limits<int>::max());

    NodeHeap open;
    // Nothing has been travelled at the start, so every rule gives it its estimate alone.
    const int h0 = heuristic(start_r, start_c, end_r, end_c);
    open.push(Node{h0, 0, h0, start_r, start_c});
    queued_moves[index(run.start)] = 0;

    const auto entry_from = [&](const Node& from, CellPos cell) {
        return entry_for(from, heuristic(cell.first, cell.second, end_r, end_c), cell);
    };
    const auto queue = [&](const Node& entry) {
        queued_moves[index({entry.row, entry.col})] = entry.path_cost;
        open.push(entry);
    };

    while (!open.empty()) {
        const Node current = open.top();
        open.pop();
        const CellPos cell{current.row, current.col};
        if (current.path_cost > queued_moves[index(cell)]) continue;
        // Marks of an earlier run, and the start, are expanded as they are.
        if (state_at(grid, cell) == CellState::Empty) {
            colour_visited(run, cell);
            if (run.stopped) return false;
        }

        const bool found =
            expand(run, cell, [&](CellPos next) { queue(entry_from(current, next)); });
        if (found) return true;

        for (const auto& [dr, dc] : direc) {
            const CellPos next{cell.first + dr, cell.second + dc};
            if (!run.inside(next) || !run.is_visited(next)) continue;
            const Node shorter = entry_from(current, next);
            if (shorter.path_cost >= queued_moves[index(next)]) continue;
            parent[next.first][next.second] = cell;
            queue(shorter);
        }
    }
    return false;
}

std::vector<std::vector<int>> PathfinderBase::trace_back(
    CellPos to, const std::optional<CellPos>& start) const {
    // A cell without a parent ends the trace too, so that a call for a cell the latest
    // run never reached cannot read outside the table.
    const auto has_link = [this](CellPos pos) {
        return pos.first >= 0 && static_cast<std::size_t>(pos.first) < parent.size() &&
               pos.second >= 0 &&
               static_cast<std::size_t>(pos.second) < parent[pos.first].size();
    };
    std::vector<std::vector<int>> path;
    for (CellPos pos = to; pos != start && has_link(pos); pos = parent[pos.first][pos.second]) {
        path.push_back({pos.first, pos.second});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void PathfinderBase::animate_path(Run& run, CellPos end) {
    final_path = trace_back(end, run.start);
    clear_search_marks(run.grid);
    // The step comes before the colouring, so each step shows the path up to the cell
    // before the newest; the end keeps its colour and takes no step.
    for (const auto& cell : final_path) {
        if (run.grid.get_cell(cell[0], cell[1]) == CellState::End) continue;
        report_step(run);
        if (run.stopped) return;
        run.grid.set_cell(cell[0], cell[1], CellState::Path);
    }
}

// ---- The searches ----

// Breadth-first: a cell is coloured the moment it is discovered, so the frontier is what
// the user watches grow.
bool PathFinder::explore(Run& run) {
    CellQueue frontier(static_cast<std::size_t>(run.rows * run.cols));
    frontier.push(run.start);
    while (!frontier.empty()) {
        const bool found = expand(run, frontier.pop(), [&](CellPos next) {
            colour_visited(run, next);
            frontier.push(next);
        });
        if (found || run.stopped) return found;
    }
    return false;
}

// Greedy best-first: the way already travelled counts for nothing.
bool GreedyFinder::explore(Run& run) {
    return best_first_search(run, [](const Node&, int h, CellPos cell) {
        return Node{h, 0, h, cell.first, cell.second};
    });
}

// A*: moves so far plus the estimate to go.
bool ASTARFinder::explore(Run& run) {
    return best_first_search(run, [](const Node& from, int h, CellPos cell) {
        const int g = from.path_cost + 1;
        return Node{g + h, g, h, cell.first, cell.second};
    });
}

// Random: every step draws one random number and only a step draws one; from a dead end
// the walk resumes at the front of its trail.
bool RandomFinder::explore(Run& run) {
    // Cells the walk stood on that may still have open neighbours.
    CellQueue trail(static_cast<std::size_t>(run.rows * run.cols));
    trail.push(run.start);
    CellPos current = run.start;

    // A walk ends well within this many passes; the bound only guarantees that the
    // loop ends.
    const int max_steps = run.rows * run.cols * 10;
    for (int passes = 0; passes < max_steps; ++passes) {
        const Neighbours candidates = run.open_neighbours(current);
        if (candidates.empty()) {
            // Cells that can no longer branch out leave the trail for good.
            do {
                if (trail.empty()) return false;
                current = trail.pop();
            } while (run.open_neighbours(current).empty());
            trail.push(current);
            continue;
        }
        const CellPos next = candidates[std::rand() % candidates.count];
        if (take(run, current, next)) return true;
        colour_visited(run, next);
        if (run.stopped) return false;
        trail.push(next);
        current = next;
    }
    return false;
}
