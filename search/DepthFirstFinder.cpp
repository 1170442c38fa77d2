#include "search/DepthFirstFinder.h"

bool DepthFirstFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) { return dive<decltype(moves)::value>(run); });
}

template <Moves M>
bool DepthFirstFinder::dive(Run& run) {
    // The route from the start to the newest cell: its last cell is where the search
    // stands, and a cell leaves it only once nothing around it is open.
    Spot* const route = frontier.data();
    std::size_t depth = 0;
    route[depth++] = run.start;
    note_queued<true>(run, run.index(run.start), -1);
    const Marks taken = marks();
    while (depth > 0) {
        const Spot here = route[depth - 1];
        const Neighbours open_cells = open_neighbours<M>(run, taken, here);
        if (open_cells.empty()) {
            note<true>(run, SearchEvent::Kind::Expanded, run.index(here));
            --depth;
            continue;
        }
        const Neighbour& next = open_cells[0];
        if (take(run, taken, run.index(here), next)) return !run.stopped;
        note_queued<true>(run, next.index, run.index(here));
        colour_visited<true>(run, next.index);
        if (run.stopped) return false;
        route[depth++] = next.spot;
    }
    return false;
}
