#include "search/JumpPointFinder.h"

#include "search/JumpPointSearch.h"
#include "search/Jumps.h"

using jump_points::Jumps;

bool JumpPointFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) {
        constexpr Moves M = decltype(moves)::value;
        return jump_search<M>(run, Jumps<M>(run.board, run.index(run.end)));
    });
}

