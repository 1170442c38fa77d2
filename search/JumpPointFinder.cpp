#include "search/JumpPointFinder.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint8_t NO_STEP = 0xFF;

int sign(int value) { return (value > 0) - (value < 0); }

// The board as the jumps read it under moves rule M: which cells are open, which steps
// the rule allows, and where a run in one direction has to stop.
template <Moves M>
class Jumps {
public:
    Jumps(const GridView& view, int goal_index) : board(view), goal(goal_index) {}

    bool open(int r, int c) const { return board.in_bounds(r, c) && board.can_enter(board.index_of(r, c)); }

    // Whether the rule allows the step (dr, dc) from (r, c).
    bool can_step(int r, int c, int dr, int dc) const {
        if (!open(r + dr, c + dc)) return false;
        if (dr == 0 || dc == 0) return true;
        if constexpr (M == Moves::Four) {
            return false;
        } else {
            return board.diagonal_allowed<M>(board.index_of(r, c), dr, dc);
        }
    }

    // Whether a route that came into (r, c) by the step (dr, dc) may have to turn here
    // towards a cell no route reaches as cheaply without it.
    bool forced(int r, int c, int dr, int dc) const {
        for (const int s : {-1, 1}) {
            if constexpr (M == Moves::Four || M == Moves::EightNoCornerCutting) {
                // A side cell open where the cell behind it is blocked.
                if (dr == 0 && open(r + s, c) && !open(r + s, c - dc)) return true;
                if constexpr (M == Moves::EightNoCornerCutting) {
                    if (dc == 0 && open(r, c + s) && !open(r - dr, c + s)) return true;
                }
            } else {
                // A blocked side cell with an open cell beyond it, diagonally ahead.
                if (dr == 0 && !open(r + s, c) && can_step(r, c, s, dc)) return true;
                if (dc == 0 && !open(r, c + s) && can_step(r, c, dr, s)) return true;
            }
        }
        if constexpr (M == Moves::EightCutCorners || M == Moves::EightAlways) {
            if (dr != 0 && dc != 0) {
                if (!open(r, c - dc) && can_step(r, c, dr, -dc)) return true;
                if (!open(r - dr, c) && can_step(r, c, -dr, dc)) return true;
            }
        }
        return false;
    }

    // The first jump point from (r, c) in the direction (dr, dc), or -1 where the run
    // meets an obstacle or the edge first.
    int jump(int r, int c, int dr, int dc) const {
        while (can_step(r, c, dr, dc)) {
            r += dr;
            c += dc;
            const int index = board.index_of(r, c);
            if (index == goal || forced(r, c, dr, dc)) return index;
            const bool diagonal = dr != 0 && dc != 0;
            // A diagonal run (and, with four-way moves, a vertical one) stops where a
            // straight run from it would find a jump point.
            if (diagonal && (jump(r, c, dr, 0) >= 0 || jump(r, c, 0, dc) >= 0)) return index;
            if constexpr (M == Moves::Four) {
                if (dr != 0 && (jump(r, c, 0, 1) >= 0 || jump(r, c, 0, -1) >= 0)) return index;
            }
        }
        return -1;
    }

    // The directions to run on from a jump point reached by (dr, dc): those no cheaper
    // route serves. Calls go(dr, dc) for each.
    template <class Go>
    void successors(int r, int c, int dr, int dc, Go go) const {
        if (dr == 0 && dc == 0) {  // the start: every way
            for (int step = 0; step < step_count(M); ++step) go(STEPS[static_cast<std::size_t>(step)].first, STEPS[static_cast<std::size_t>(step)].second);
            return;
        }
        const bool diagonal = dr != 0 && dc != 0;
        if (diagonal) {
            go(dr, 0);
            go(0, dc);
            go(dr, dc);
            if constexpr (M == Moves::EightCutCorners || M == Moves::EightAlways) {
                if (!open(r, c - dc)) go(dr, -dc);
                if (!open(r - dr, c)) go(-dr, dc);
            }
            return;
        }
        go(dr, dc);
        for (const int s : {-1, 1}) {
            if constexpr (M == Moves::Four) {
                if (dc != 0 && open(r + s, c) && !open(r + s, c - dc)) go(s, 0);
                if (dr != 0) go(0, s);
            } else if constexpr (M == Moves::EightNoCornerCutting) {
                if (dr == 0 && open(r + s, c) && !open(r + s, c - dc)) {
                    go(s, 0);
                    go(s, dc);
                }
                if (dc == 0 && open(r, c + s) && !open(r - dr, c + s)) {
                    go(0, s);
                    go(dr, s);
                }
            } else {
                if (dr == 0 && !open(r + s, c)) go(s, dc);
                if (dc == 0 && !open(r, c + s)) go(dr, s);
            }
        }
    }

private:
    GridView board;
    int goal;
};

int step_number(int dr, int dc) {
    for (std::size_t step = 0; step < STEPS.size(); ++step) {
        if (STEPS[step] == Step{dr, dc}) return static_cast<int>(step);
    }
    return NO_STEP;
}

}  // namespace

bool JumpPointFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) { return jump_search<decltype(moves)::value>(run); });
}

template <Moves M>
bool JumpPointFinder::jump_search(Run& run) {
    const GridView board = run.board;
    const auto cells = static_cast<std::size_t>(board.rows() * board.cols());
    if (closed_in_run.size() < cells) {
        route_cost.resize(cells);
        closed_in_run.resize(cells, 0);
        arrived_by.resize(cells);
    }
    // Marks from a run whose number has come round again would read as this run's.
    if (run_number == 1) std::fill(closed_in_run.begin(), closed_in_run.end(), 0);
    const auto at = [](int index) { return static_cast<std::size_t>(index); };

    const Marks reached = marks();
    const std::uint16_t this_run = run_number;
    const int start = run.index(run.start);
    const int goal = run.index(run.end);
    const Jumps<M> jumps(board, goal);
    // The fewest unit steps still to go: the heuristic that fits the moves rule.
    const auto to_goal = [&](int r, int c) {
        const int rows = std::abs(r - run.end.row);
        const int cols = std::abs(c - run.end.col);
        return M == Moves::Four ? estimate<Heuristic::Manhattan>(rows, cols) : estimate<Heuristic::Octile>(rows, cols);
    };

    route_cost[at(start)] = 0;
    arrived_by[at(start)] = NO_STEP;
    open_points.clear();
    open_points.push({to_goal(run.start.row, run.start.col), 0.0, run.start});
    note_queued<true>(run, start, -1);
    while (!open_points.empty()) {
        const Entry current = open_points.top();
        open_points.pop();
        const int index = run.index(current.cell);
        if (closed_in_run[at(index)] == this_run || current.cost > route_cost[at(index)]) continue;
        closed_in_run[at(index)] = this_run;
        note<true>(run, SearchEvent::Kind::Expanded, index);
        if (index == goal) break;

        const int r = current.cell.row;
        const int c = current.cell.col;
        const std::uint8_t by = arrived_by[at(index)];
        const int dr = by == NO_STEP ? 0 : STEPS[by].first;
        const int dc = by == NO_STEP ? 0 : STEPS[by].second;
        jumps.successors(r, c, dr, dc, [&](int sr, int sc) {
            if (run.stopped) return;
            const int point = jumps.jump(r, c, sr, sc);
            if (point < 0 || closed_in_run[at(point)] == this_run) return;
            const int pr = point / board.cols();
            const int pc = point % board.cols();
            const int steps = std::max(std::abs(pr - r), std::abs(pc - c));
            const double route = current.cost + steps * (sr != 0 && sc != 0 ? DIAGONAL_FACTOR : 1.0);
            const bool new_point = !reached.is_taken(point);
            if (!new_point && route >= route_cost[at(point)]) return;
            reached.taken_in[point] = this_run;
            reached.reached_from[point] = index;
            route_cost[at(point)] = route;
            arrived_by[at(point)] = static_cast<std::uint8_t>(step_number(sign(pr - r), sign(pc - c)));
            open_points.push({route + to_goal(pr, pc), route, {static_cast<std::int16_t>(pr), static_cast<std::int16_t>(pc)}});
            note_queued<true>(run, point, index);
            // A jump point shows the moment it is found.
            if (new_point && board.state(point) == CellState::Empty) colour_visited<true>(run, point);
        });
        if (run.stopped) return false;
    }
    if (closed_in_run[at(goal)] != this_run) return false;

    // The jump points back to the start, each line between two filled in cell by cell.
    path.clear();
    const int cols = board.cols();
    for (int point = goal; point != start; point = reached.reached_from[point]) {
        const int from = reached.reached_from[point];
        const int step_r = sign(point / cols - from / cols);
        const int step_c = sign(point % cols - from % cols);
        for (int cell = point; cell != from; cell -= step_r * cols + step_c) path.push_back(cell);
    }
    std::reverse(path.begin(), path.end());
    draw_path(run);
    return !run.stopped;
}
