#include "Pathfinder.h"

#include "search/Heuristics.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>

// Index of this file:
//   The framework: a run's start and end, its tables, the neighbour test, the path
//   The searches: breadth-first, the best-first loop (greedy and A*), the random walk

namespace {

// The parent of the start and of every cell the latest run did not reach.
constexpr CellPos NO_PARENT{-1, -1};

// A first-in, first-out ring of cells over storage sized for the board. The searches
// hold a cell in it at most once at a time, so it never overflows.
template <class Cell>
class CellRing {
public:
    CellRing(Cell* storage, std::size_t size) : slots(storage), capacity(size) {}

    bool empty() const { return count == 0; }
    void push(Cell cell) {
        slots[(head + count) % capacity] = cell;
        ++count;
    }
    Cell pop() {
        const Cell cell = slots[head];
        head = (head + 1) % capacity;
        --count;
        return cell;
    }

private:
    Cell* slots;
    std::size_t capacity;
    std::size_t head = 0;
    std::size_t count = 0;
};

}  // namespace

// ---- The framework ----

PathfinderBase::PathfinderBase() : tables(std::make_shared<SearchTables>()) {}

bool StepObserver::started(const Grid&, const PathfinderBase&) { return true; }

void StepObserver::ended(const Grid&, const PathfinderBase&, RunOutcome) {}

bool PathfinderBase::search(Grid& grid, StepObserver* observer) {
    std::optional<Run> run = begin_run(grid, observer);
    if (!run) return false;
    const auto end_run = [&](RunOutcome how) {
        // The cells the run coloured, as one change of the board.
        grid.count_marks();
        // A path cut short, half drawn or not, is no path.
        if (how == RunOutcome::Stopped) {
            path.clear();
            cost = 0;
            final_path_made = false;
        }
        if (observer != nullptr) observer->ended(grid, *this, how);
    };
    bool reached = false;
    try {
        if (observer != nullptr && !observer->started(grid, *this)) run->stopped = true;
        reached = !run->stopped && explore(*run);
    } catch (...) {
        // Whatever failed under the run (most likely the window it is shown in), the
        // observer still learns that the run ended.
        outcome = RunOutcome::Stopped;
        end_run(outcome);
        throw;
    }
    outcome = run->stopped ? RunOutcome::Stopped
              : reached    ? RunOutcome::Found
                           : RunOutcome::NotFound;
    end_run(outcome);
    return outcome == RunOutcome::Found;
}

const std::vector<std::vector<int>>& PathfinderBase::get_final_path() const {
    if (!final_path_made) {
        final_path.clear();
        final_path.reserve(path.size());
        for (const int index : path) final_path.push_back({index / table_cols, index % table_cols});
        final_path_made = true;
    }
    return final_path;
}

RunReport PathfinderBase::report() const {
    RunReport ran;
    ran.algorithm = name();
    ran.outcome = outcome;
    ran.moves = path_length();
    ran.cost = cost;
    ran.explored = explored;
    ran.moves_rule = options.moves;
    return ran;
}

std::vector<std::vector<CellPos>> PathfinderBase::parent_table() const {
    std::vector<std::vector<CellPos>> table(static_cast<std::size_t>(table_rows),
                                            std::vector<CellPos>(static_cast<std::size_t>(table_cols), NO_PARENT));
    for (int r = 0; r < table_rows; ++r) {
        for (int c = 0; c < table_cols; ++c) {
            const int index = r * table_cols + c;
            const bool taken = tables->taken_in[static_cast<std::size_t>(index)] == run_number;
            const bool linked = (taken && index != start_index) || index == end_reached;
            if (!linked) continue;
            const int from = tables->reached_from[static_cast<std::size_t>(index)];
            table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = {from / table_cols, from % table_cols};
        }
    }
    return table;
}

void PathfinderBase::fit_tables(std::size_t cells) {
    // The path is the finder's own: the tables it shares may have been fitted by another.
    path.reserve(cells);
    SearchTables& fitted = *tables;
    if (fitted.taken_in.size() >= cells) return;
    // The cells a larger board adds carry run number 0, which no run has.
    fitted.taken_in.resize(cells, 0);
    fitted.reached_from.resize(cells);
    // Every search holds the start and each cell it takes at most once in its frontier,
    // and a path passes each cell at most once. The best-first queue holds one live entry
    // per cell at most, and A* seldom more than a few passed over; should it ever need
    // more room, it grows once and keeps it.
    fitted.frontier.resize(cells);
    fitted.coloured.resize(cells);
    fitted.open.reserve(cells);
}

void PathfinderBase::fit_cost_tables() {
    SearchTables& fitted = *tables;
    const std::size_t cells = fitted.taken_in.size();
    if (fitted.closed_in.size() >= cells) return;
    fitted.cost_so_far.resize(cells);
    // New cells carry run number 0, which no run has.
    fitted.closed_in.resize(cells, 0);
    fitted.cheapest.reserve(cells);
}

std::optional<PathfinderBase::Run> PathfinderBase::begin_run(Grid& grid, StepObserver* observer) {
    const std::optional<CellPos> start = grid.find_start();
    const std::optional<CellPos> end = grid.find_end();
    if (!start || !end) return std::nullopt;

    const int rows = grid.get_rows();
    const int cols = grid.get_cols();
    assert(rows <= std::numeric_limits<std::int16_t>::max() &&
           cols <= std::numeric_limits<std::int16_t>::max() &&
           "the searches' tables hold rows and columns up to 32767: search a smaller board");
    fit_tables(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    SearchTables& in = *tables;
    if (++in.last_run == 0) {
        // Numbers are about to repeat: forget every earlier run's marks first.
        std::fill(in.taken_in.begin(), in.taken_in.end(), 0);
        std::fill(in.closed_in.begin(), in.closed_in.end(), 0);
        in.last_run = 1;
        ++in.restarts;
    }
    run_number = in.last_run;
    restarted = restarts_seen != in.restarts;
    restarts_seen = in.restarts;
    path.clear();
    final_path_made = false;
    explored = 0;
    coloured = 0;
    cost = 0;
    outcome = RunOutcome::NotFound;
    table_rows = rows;
    table_cols = cols;
    end_reached = -1;

    const auto spot = [](CellPos cell) {
        return Spot{static_cast<std::int16_t>(cell.first), static_cast<std::int16_t>(cell.second)};
    };
    Run run{grid, observer, spot(*start), spot(*end), grid.view(), options.moves, in.coloured.data()};
    start_index = run.index(run.start);
    in.taken_in[static_cast<std::size_t>(start_index)] = run_number;
    return run;
}

void PathfinderBase::report_step(Run& run) {
    if (run.observer != nullptr && !run.observer->step(run.grid, *this)) run.stopped = true;
}

double PathfinderBase::path_cost_of(const Run& run) const {
    // Where every step costs one, the cost is the moves.
    if (run.moves == Moves::Four && !run.grid.has_costs()) return static_cast<double>(path.size());
    const int cols = run.board.cols();
    // The path's cells follow each other as neighbours, so a step is diagonal unless its
    // cells lie one apart in the row or one row apart: no division per cell. Only on a
    // board two columns wide does that leave a diagonal and a step sideways alike.
    const auto diagonal = [cols](int from, int to) {
        if (cols <= 2) return to / cols != from / cols && to % cols != from % cols;
        const int apart = to - from;
        return apart != 1 && apart != -1 && apart != cols && apart != -cols;
    };
    // Costs are whole numbers: the straight steps' and the diagonal steps' are summed
    // apart, exactly, and the diagonal factor applied once. The sum is then as close as a
    // double comes, and two paths of the same steps cost exactly alike in whatever order
    // they take them.
    long long straight = 0;
    long long diagonally = 0;
    int previous = start_index;
    if (!run.grid.has_costs() && cols > 2) {
        // Every cell costs one: only the diagonal steps need counting, without a branch.
        // Each step from the cell before it in the path, the first from the start: a loop
        // over neighbouring pairs, which the compiler takes several steps at a time.
        const auto is_diagonal_step = [cols](int from, int to) {
            const int apart = std::abs(to - from);
            return static_cast<int>((apart != 1) & (apart != cols));
        };
        int diagonal_steps = path.empty() ? 0 : is_diagonal_step(previous, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) diagonal_steps += is_diagonal_step(path[i - 1], path[i]);
        diagonally = diagonal_steps;
        straight = static_cast<long long>(path.size()) - diagonally;
    } else {
        for (const int index : path) {
            (diagonal(previous, index) ? diagonally : straight) += run.grid.get_cost(index);
            previous = index;
        }
    }
    return static_cast<double>(straight) + static_cast<double>(diagonally) * DIAGONAL_FACTOR;
}

void PathfinderBase::animate_path(Run& run, int end_index) {
    // Traced back from the end along the parent links, then put in order from the start.
    const int* from = tables->reached_from.data();
    const int start = start_index;
    for (int index = end_index; index != start; index = from[index]) path.push_back(index);
    std::reverse(path.begin(), path.end());
    draw_path(run);
}

void PathfinderBase::draw_path(Run& run) {
    end_reached = path.empty() ? -1 : path.back();
    final_path_made = false;
    cost = path_cost_of(run);
    // Every Visited cell goes, this run's and any an earlier run left, so that only the
    // path stands out; Path cells stay. The board counts its Visited cells: where they are
    // all this run's, the run's own list of them is all there is to clear.
    if (run.grid.visited_count() == coloured) {
        run.grid.clear_visited(run.coloured, static_cast<std::size_t>(coloured));
    } else {
        run.grid.clear_visited();
    }
    note<true>(run, SearchEvent::Kind::MarksCleared, -1);
    // The step comes before the colouring, so each step shows the path up to the cell
    // before the newest. The end, the path's last cell, keeps its colour and takes no
    // step; no other cell of the path is an end, since reaching one ends a run.
    if (run.observer == nullptr) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) run.grid.mark_at(path[i], CellState::Path);
        return;
    }
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        report_step(run);
        if (run.stopped) return;
        run.grid.mark_at(path[i], CellState::Path);
        note<true>(run, SearchEvent::Kind::PathDrawn, path[i]);
    }
}

// ---- The searches ----

// Breadth-first: a cell is coloured the moment it is discovered, so the frontier is what
// the user watches grow.
bool PathFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) {
        return run.observer != nullptr ? breadth_first<true, decltype(moves)::value>(run) : breadth_first<false, decltype(moves)::value>(run);
    });
}

template <bool followed, Moves M>
bool PathFinder::breadth_first(Run& run) {
    Spot* queue = tables->frontier.data();
    std::size_t head = 0;
    std::size_t tail = 0;
    queue[tail++] = run.start;
    note_queued<followed>(run, run.index(run.start), -1);
    const Marks taken = marks();
    const GridView board = run.board;
    while (head < tail) {
        const Spot cell = queue[head++];
        note<followed>(run, SearchEvent::Kind::Expanded, run.index(cell));
        const Expansion expansion = expand<M>(run, board, taken, cell, [&](const Neighbour& next) SEARCH_INLINE_LAMBDA {
            note_queued<followed>(run, next.index, run.index(cell));
            colour_visited<followed>(run, next.index);
            queue[tail++] = next.spot;
            // Only an observer stops a run.
            return !(followed && run.stopped);
        });
        if (expansion.run_over) return !run.stopped;
    }
    return false;
}

template <class Rule>
bool PathfinderBase::run_best_first(Run& run) {
    return with_moves(run.moves, [&](auto moves) {
        return run.observer != nullptr ? best_first_search<Rule, true, decltype(moves)::value>(run)
                                       : best_first_search<Rule, false, decltype(moves)::value>(run);
    });
}

template <class Rule, bool followed, Moves M>
bool PathfinderBase::best_first_search(Run& run) {
    const GridView board = run.board;
    const Spot end = run.end;
    const auto estimate = [&](Spot cell) SEARCH_INLINE_LAMBDA { return heuristic(cell.row, cell.col, end.row, end.col); };

    // A* keeps, per cell, the moves of the route its live queue entry stands for. A queued
    // cell that is later reached by a shorter route takes that route and is queued again;
    // its older entry, counting more moves, is passed over when it leaves the queue.
    // Without this, A* could keep a detour it happened to find first and report a path
    // longer than the shortest. A cell's moves only ever shrink, so each cell is expanded
    // once: by the time it is, no shorter route to it is left to find (the estimate never
    // overstates). Greedy entries all count 0 moves, so nothing is ever queued again.
    int* moves = nullptr;
    if constexpr (Rule::counts_moves) {
        std::vector<int>& queued_moves = tables->queued_moves;
        if (queued_moves.size() < tables->taken_in.size()) queued_moves.resize(tables->taken_in.size());
        moves = queued_moves.data();
        moves[run.index(run.start)] = 0;
    }

    const Marks taken = marks();
    MinHeap<QueuedCell>& open = tables->open;
    open.clear();
    // Nothing has been travelled at the start, so every rule gives it its estimate alone.
    open.push(QueuedCell{Rule::total_cost(0, estimate(run.start)), run.start});
    note_queued<followed>(run, run.index(run.start), -1);

    while (!open.empty()) {
        const QueuedCell current = open.top();
        open.pop();
        const Spot cell = current.cell;
        const int index = run.index(cell);
        int current_moves = 0;
        if constexpr (Rule::counts_moves) {
            current_moves = current.total_cost - estimate(cell);
            if (current_moves > moves[index]) continue;
        }
        note<followed>(run, SearchEvent::Kind::Expanded, index);
        // Marks of an earlier run, and the start, are expanded as they are.
        explore_cell<followed>(run, index);
        if (run.stopped) return false;

        const int next_moves = current_moves + 1;
        const auto queue = [&](Spot next, int next_index) SEARCH_INLINE_LAMBDA {
            if constexpr (Rule::counts_moves) moves[next_index] = next_moves;
            open.push(QueuedCell{Rule::total_cost(next_moves, estimate(next)), next});
            note_queued<followed>(run, next_index, index);
        };
        const Expansion expansion = expand<M>(run, board, taken, cell, [&](const Neighbour& next) SEARCH_INLINE_LAMBDA {
            queue(next.spot, next.index);
            return true;
        });
        if (expansion.run_over) return true;
        if constexpr (Rule::counts_moves) {
            // The neighbours taken before, which a shorter route may now reach.
            if (expansion.taken_before == 0) continue;
            board.for_each_step<M>(cell.row, cell.col, [&](int step, int next_index) SEARCH_INLINE_LAMBDA {
                if ((expansion.taken_before & (1u << step)) == 0 || next_moves >= moves[next_index]) return false;
                taken.reached_from[next_index] = index;
                const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
                queue(Spot{static_cast<std::int16_t>(cell.row + dr), static_cast<std::int16_t>(cell.col + dc)},
                      next_index);
                return false;
            });
        }
    }
    return false;
}

template <class Body>
decltype(auto) PathfinderBase::with_estimate_to_end(const Run& run, Body&& body) const {
    const Spot end = run.end;
    const double weight = options.weight;
    return with_heuristic(options.heuristic, [&](auto chosen) {
        return body([end, weight](Spot cell) SEARCH_INLINE_LAMBDA {
            return weight * estimate<decltype(chosen)::value>(std::abs(cell.row - end.row), std::abs(cell.col - end.col));
        });
    });
}

// Greedy best-first: the way already travelled counts for nothing. By the Manhattan
// estimate, in whole steps; by any other, in the cost-aware loop.
bool GreedyFinder::explore(Run& run) {
    if (search_options().heuristic == Heuristic::Manhattan) return run_best_first<GreedyRule>(run);
    return with_estimate_to_end(run, [&](auto estimate) { return run_cheapest_first<CostGreedyRule>(run, estimate); });
}

// A*: the cost so far plus the estimate to go. Where every step costs one, moves are
// four-way and the estimate is plain Manhattan, in whole moves, as it always was; else in
// the cost-aware loop.
bool ASTARFinder::explore(Run& run) {
    const SearchOptions& chosen = search_options();
    const bool whole_moves = run.moves == Moves::Four && !run.grid.has_costs() &&
                             chosen.heuristic == Heuristic::Manhattan && chosen.weight == 1.0;
    if (whole_moves) return run_best_first<AStarRule>(run);
    return with_estimate_to_end(run, [&](auto estimate) { return run_cheapest_first<CostAStarRule>(run, estimate); });
}

// Random: every step draws one random number and only a step draws one; from a dead end
// the walk resumes at the front of its trail.
bool RandomFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) { return walk<decltype(moves)::value>(run); });
}

template <Moves M>
bool RandomFinder::walk(Run& run) {
    const int cells = run.board.rows() * run.board.cols();
    // Cells the walk stood on that may still have open neighbours.
    CellRing<Spot> trail(tables->frontier.data(), static_cast<std::size_t>(cells));
    const Marks taken = marks();
    trail.push(run.start);
    note_queued<true>(run, run.index(run.start), -1);
    Spot current = run.start;

    // A walk ends well within this many passes; the bound only guarantees that the
    // loop ends.
    const int max_steps = cells * 10;
    for (int passes = 0; passes < max_steps; ++passes) {
        const Neighbours candidates = open_neighbours<M>(run, taken, current);
        if (candidates.empty()) {
            // Cells that can no longer branch out leave the trail for good.
            note<true>(run, SearchEvent::Kind::Expanded, run.index(current));
            do {
                if (trail.empty()) return false;
                current = trail.pop();
                if (open_neighbours<M>(run, taken, current).empty()) {
                    note<true>(run, SearchEvent::Kind::Expanded, run.index(current));
                } else {
                    break;
                }
            } while (true);
            trail.push(current);
            continue;
        }
        const Neighbour& next = candidates[std::rand() % candidates.count];
        if (take(run, taken, run.index(current), next)) return true;
        // One form serves every walk: it draws a random number at each step anyway,
        // which costs more than asking whether anybody follows.
        note_queued<true>(run, next.index, run.index(current));
        colour_visited<true>(run, next.index);
        if (run.stopped) return false;
        trail.push(next.spot);
        current = next.spot;
    }
    return false;
}
