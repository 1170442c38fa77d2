#include "search/DepthFirstFinder.h"

#include "search/PseudoCode.h"

const PseudoCode& DepthFirstFinder::pseudo_code() {
    static const PseudoCode card{{
        {"route = [start]", StepKind::Begin},
        {"while the route is not empty:"},
        {"  cell = the route's last cell"},
        {"  n = cell's first open neighbour not reached"},
        {"  if there is none:"},
        {"    cell is done (expanded): off the route", StepKind::Expand},
        {"  else:"},
        {"    parent[n] = cell"},
        {"    if n is the end: draw path by parents, stop", StepKind::DrawPath},
        {"    colour n; add n to the route's end", StepKind::Take},
        {"no path: the route ran empty"},
    }};
    return card;
}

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
    // Where it stands, kept at hand as row, column and index: read back from the route
    // only after a step back.
    int row = run.start.row;
    int col = run.start.col;
    int here_index = run.index(run.start);
    route[depth++] = run.start;
    note_queued<followed>(run, here_index, -1);
    const Marks taken = marks();
    const GridView board = run.board;
    while (true) {
        // Only the first open neighbour matters: the search goes on into it. What it is
        // comes out of the scan whole, worked out where each step's offset is a constant.
        int next_index = -1;
        int next_row = 0;
        int next_col = 0;
        CellState next_state = CellState::Empty;
        board.for_each_step<M>(row, col, [&](int step, int next) SEARCH_INLINE_LAMBDA {
            if (taken.is_taken(next)) return false;
            const CellState state = board.state(next);
            if (!Grid::enterable(state)) return false;
            next_index = next;
            next_row = row + STEPS[static_cast<std::size_t>(step)].first;
            next_col = col + STEPS[static_cast<std::size_t>(step)].second;
            next_state = state;
            return true;
        });
        if (next_index < 0) {
            note<followed>(run, SearchEvent::Kind::Expanded, here_index);
            if (--depth == 0) return false;
            row = route[depth - 1].row;
            col = route[depth - 1].col;
            here_index = board.index_of(row, col);
            continue;
        }
        if (next_state == CellState::End) return reach_end(run, taken, route, depth, next_index);
        const Neighbour next{{static_cast<std::int16_t>(next_row), static_cast<std::int16_t>(next_col)},
                             next_index,
                             next_state};
        take(run, taken, here_index, next);
        note_queued<followed>(run, next_index, here_index);
        colour_visited<followed>(run, next_index);
        // Only an observer can stop a run.
        if constexpr (followed) {
            if (run.stopped) return false;
        }
        route[depth++] = next.spot;
        row = next_row;
        col = next_col;
        here_index = next_index;
    }
}

bool DepthFirstFinder::reach_end(Run& run, const Marks& marks, const Spot* route, std::size_t depth, int end_index) {
    marks.reached_from[end_index] = run.index(route[depth - 1]);
    path.resize(depth);
    for (std::size_t i = 1; i < depth; ++i) path[i - 1] = run.index(route[i]);
    path[depth - 1] = end_index;
    draw_path(run);
    return !run.stopped;
}
