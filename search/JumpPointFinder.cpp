/*
 * Starts the shared jump_search loop under the run's moves rule, made a compile-time constant,
 * with jumps found by walking the board cell by cell, and supplies the card whose lines stand for
 * the steps of that search.
 */
#include "search/JumpPointFinder.h"

#include "search/JumpPointSearch.h"
#include "search/Jumps.h"
#include "search/PseudoCode.h"

using jump_points::Jumps;

const PseudoCode& JumpPointFinder::pseudo_code() {
    static const PseudoCode card{{
        {"g[start] = 0; open = [start], lowest f first", StepKind::Begin},
        {"while open is not empty:"},
        {"  cell = take the open cell of lowest f = g + h", StepKind::Expand},
        {"  if cell is the end: fill in the path, stop", StepKind::DrawPath},
        {"  for each way the route may go on from cell:"},
        {"    run that way to a jump point p: the end, or"},
        {"      a cell beside a wall where a route turns"},
        {"    new_g = g[cell] + the length of the run"},
        {"    if p is new, or new_g < g[p]:"},
        {"      g[p] = new_g; parent[p] = cell"},
        {"      colour p; add p to open with its f", StepKind::Take},
        {"no path: open ran empty"},
    }};
    return card;
}

// The end's index goes into Jumps so that a run stops on the end even where no wall forces a stop
// there.
bool JumpPointFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) {
        constexpr Moves M = decltype(moves)::value;
        return jump_search<M>(run, Jumps<M>(run.board, run.index(run.end)));
    });
}

