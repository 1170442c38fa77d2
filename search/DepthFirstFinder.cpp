#include "search/DepthFirstFinder.h"

bool DepthFirstFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) {
        return run.observer != nullptr ? dive<true, decltype(moves)::value>(run) : dive<false, decltype(moves)::value>(run);
    });
}

template <bool followed, Moves M>
bool DepthFirstFinder::dive(Run& run) {
    // The route from the start to the newest cell: its last cell is where the search
    // stands, and a cell leaves it only once nothing around it is open.
    Spot* const route = tables->frontier.data();
    std::size_t depth = 0;
    // Where it stands, kept at hand: read back from the route only after a step back.
    Spot here = run.start;
    int here_index = run.index(here);
    route[depth++] = here;
    note_queued<followed>(run, here_index, -1);
    const Marks taken = marks();
    const GridView board = run.board;
    while (true) {
        // Only the first open neighbour matters: the search goes on into it.
        int next_index = -1;
        int next_step = 0;
        board.for_each_step<M>(here.row, here.col, [&](int step, int next) SEARCH_INLINE_LAMBDA {
            if (taken.is_taken(next) || !board.can_enter(next)) return false;
            next_index = next;
            next_step = step;
            return true;
        });
        if (next_index < 0) {
            note<followed>(run, SearchEvent::Kind::Expanded, here_index);
            if (--depth == 0) return false;
            here = route[depth - 1];
            here_index = run.index(here);
            continue;
        }
        const auto [dr, dc] = STEPS[static_cast<std::size_t>(next_step)];
        const Neighbour next{{static_cast<std::int16_t>(here.row + dr), static_cast<std::int16_t>(here.col + dc)},
                             next_index,
                             board.state(next_index)};
        if (next.state == CellState::End) return reach_end(run, taken, route, depth, next.index);
        take(run, taken, here_index, next);
        note_queued<followed>(run, next.index, here_index);
        colour_visited<followed>(run, next.index);
        if (run.stopped) return false;
        route[depth++] = next.spot;
        here = next.spot;
        here_index = next.index;
    }
}

bool DepthFirstFinder::reach_end(Run& run, const Marks& marks, const Spot* route, std::size_t depth, int end_index) {
    marks.reached_from[end_index] = run.index(route[depth - 1]);
    for (std::size_t i = 1; i < depth; ++i) path.push_back(run.index(route[i]));
    path.push_back(end_index);
    draw_path(run);
    return !run.stopped;
}
