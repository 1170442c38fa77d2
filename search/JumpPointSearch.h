#pragma once

// The loop of Jump Point Search, over whichever way of jumping it is given: the finders of
// jump point search and of its precomputed form share it, so that both take the same
// jump points in the same order. It defines a member of JumpPointFinder, so it is
// included after search/JumpPointFinder.h, by that finder's source and its derived one's,
// and does not include it back.

#include <algorithm>
#include <cstdlib>

#include "search/Heuristics.h"
#include "search/Jumps.h"

template <Moves M, class JumpRule>
bool JumpPointFinder::jump_search(Run& run, const JumpRule& jumps) {
    using jump_points::NO_STEP;
    using jump_points::sign;
    using jump_points::step_number;
    const GridView board = run.board;
    const auto cells = static_cast<std::size_t>(board.rows() * board.cols());
    if (closed_in_run.size() < cells) {
        route_cost.resize(cells);
        closed_in_run.resize(cells, 0);
        arrived_by.resize(cells);
    }
    // Marks from a run whose number has come round again would read as this run's.
    if (numbers_restarted()) std::fill(closed_in_run.begin(), closed_in_run.end(), 0);
    const auto at = [](int index) { return static_cast<std::size_t>(index); };

    const Marks reached = marks();
    const std::uint16_t this_run = run_number;
    const int start = run.index(run.start);
    const int goal = run.index(run.end);
    // The fewest unit steps still to go: the heuristic that fits the moves rule.
    const auto to_goal = [&](int r, int c) {
        const int rows = std::abs(r - run.end.row);
        const int cols = std::abs(c - run.end.col);
        return estimate<default_heuristic(M)>(rows, cols);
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
            if (new_point) explore_cell<true>(run, point);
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
