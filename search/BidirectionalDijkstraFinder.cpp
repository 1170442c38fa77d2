/*
 * Grows two uniform-cost searches, one from each end, and joins them at the cheapest cell both
 * have reached. After explore has fixed the moves rule at compile time, meet seeds one queue with
 * the start and the other with the end, then expands the side whose top entry is cheaper. The
 * per-side tables outlive a run, and an entry counts only while its mark equals the current run
 * number. The path is read from two sets of links, reached_from back to the start and toward_end
 * on to the end.
 */
#include "search/BidirectionalDijkstraFinder.h"

#include <algorithm>
#include <limits>

#include "search/PseudoCode.h"

const PseudoCode& BidirectionalDijkstraFinder::pseudo_code() {
    static const PseudoCode card{{
        {"open lists by g: one from start, one from end", StepKind::Begin},
        {"best = none (the cheapest meeting so far)"},
        {"while both lists have cells:"},
        {"  stop once the two lowest g sum to best or more"},
        {"  cell = take the lowest g of either side"},
        {"  colour cell: it is expanded on its side", StepKind::Expand},
        {"  for each open neighbour n not expanded there:"},
        {"    if cheaper via cell: update g[n], parent[n]", StepKind::Take},
        {"    if the other side reached n: best = cheaper"},
        {"      of best and the route through n"},
        {"if best: draw the route through it", StepKind::DrawPath},
        {"else: no path"},
    }};
    return card;
}

bool BidirectionalDijkstraFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) { return meet<decltype(moves)::value>(run); });
}

template <Moves M>
bool BidirectionalDijkstraFinder::meet(Run& run) {
    const GridView board = run.board;
    const auto cells = static_cast<std::size_t>(board.rows() * board.cols());
    for (int side = 0; side < 2; ++side) {
        // The tables only grow, and reached_in's size stands for all three. route_cost needs no
        // clearing because it is read only where reached_in carries this run's number.
        if (reached_in[side].size() < cells) {
            route_cost[side].resize(cells);
            reached_in[side].resize(cells, 0);
            expanded_in[side].resize(cells, 0);
        }
        // Marks from a run whose number has come round again would read as this run's.
        if (numbers_restarted()) {
            std::fill(reached_in[side].begin(), reached_in[side].end(), 0);
            std::fill(expanded_in[side].begin(), expanded_in[side].end(), 0);
        }
        // The search can stop with cells still queued, so the last run's leftovers must go.
        queue[side].clear();
    }
    toward_end.resize(std::max(toward_end.size(), cells));

    const std::uint16_t this_run = run_number;
    int* const reached_from = marks().reached_from;
    const int start = run.index(run.start);
    const int end = run.index(run.end);
    const auto at = [](int index) { return static_cast<std::size_t>(index); };
    // A cell reached again more cheaply is pushed again and its older entry stays queued. The
    // caller sets the parent link.
    const auto reach = [&](int side, int index, int from, double route, Spot cell) {
        reached_in[side][at(index)] = this_run;
        route_cost[side][at(index)] = route;
        queue[side].push({route, cell});
        note_queued<true>(run, index, from, side);
    };
    reach(0, start, -1, 0.0, run.start);
    reach(1, end, -1, 0.0, run.end);

    // The cheapest meeting so far: the cell where the two routes join, and their cost.
    double best = std::numeric_limits<double>::infinity();
    int joint = -1;

    while (!queue[0].empty() && !queue[1].empty()) {
        // No route through a cell still queued costs less than the two cheapest together.
        if (queue[0].top().cost + queue[1].top().cost >= best) break;
        const int side = queue[0].top().cost <= queue[1].top().cost ? 0 : 1;
        const int other = 1 - side;
        const Entry current = queue[side].top();
        queue[side].pop();
        const int index = run.index(current.cell);
        // Drops outdated entries: a cell queued at 7 and later at 5 is expanded at 5, and the 7 is
        // skipped when it surfaces.
        if (expanded_in[side][at(index)] == this_run || current.cost > route_cost[side][at(index)]) continue;
        expanded_in[side][at(index)] = this_run;
        note<true>(run, SearchEvent::Kind::Expanded, index, side);
        // A cell both sides expand is explored once, as the first coloured it.
        if (expanded_in[other][at(index)] != this_run) {
            explore_cell<true>(run, index);
            if (run.stopped) return false;
        }
        board.for_each_step<M>(current.cell.row, current.cell.col, [&](int step, int next) {
            if (!board.can_enter(next) || expanded_in[side][at(next)] == this_run) return false;
            // A step costs what the cell it enters costs: from the end's side the step
            // runs the other way, into the cell being expanded.
            const double step_cost = board.step_cost(side == 0 ? next : index, is_diagonal(step));
            const double route = current.cost + step_cost;
            if (reached_in[side][at(next)] != this_run || route < route_cost[side][at(next)]) {
                const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
                reach(side, next, index, route,
                      {static_cast<std::int16_t>(current.cell.row + dr), static_cast<std::int16_t>(current.cell.col + dc)});
                // A cell reached by both sides needs both links, so each side writes its own
                // table.
                if (side == 0) {
                    reached_from[next] = index;
                } else {
                    toward_end[at(next)] = index;
                }
            }
            // Tested even when the route did not improve: whichever side gets here second finds
            // the other's mark.
            if (reached_in[other][at(next)] == this_run) {
                // Only the start's side has paid to enter next, so the sum counts that cell once.
                const double through = route_cost[side][at(next)] + route_cost[other][at(next)];
                if (through < best) {
                    best = through;
                    joint = next;
                }
            }
            return false;
        });
    }
    if (joint < 0) return false;

    // From the joint back to the start, then on towards the end.
    path.clear();
    // The start is left out and the joint goes in once. For start, a, joint, c, end this loop
    // gives joint, a, the reversal a, joint, and the next loop adds c, end.
    for (int index = joint; index != start; index = reached_from[index]) path.push_back(index);
    std::reverse(path.begin(), path.end());
    for (int index = joint; index != end;) {
        index = toward_end[at(index)];
        path.push_back(index);
    }
    draw_path(run);
    return !run.stopped;
}
