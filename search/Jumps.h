#pragma once

// How Jump Point Search reads the board under a moves rule: which steps it may take,
// where a straight or diagonal run must stop (a jump point), and which ways to run on from
// one. Kept apart from the finder so that the benchmarks' floor jumps exactly as it does.

#include <cstdint>
#include <cstdlib>

#include "Grid.h"
#include "board/HotPath.h"
#include "board/Moves.h"

namespace jump_points {

inline constexpr std::uint8_t NO_STEP = 0xFF;

inline int sign(int value) { return (value > 0) - (value < 0); }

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

inline int step_number(int dr, int dc) {
    for (std::size_t step = 0; step < STEPS.size(); ++step) {
        if (STEPS[step] == Step{dr, dc}) return static_cast<int>(step);
    }
    return NO_STEP;
}


}  // namespace jump_points
