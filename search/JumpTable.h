#pragma once

// Jump Point Search's jumps worked out in advance for every cell and direction of a map,
// as they would be without an end (JPS+): a run then costs a look-up and a few tests for
// the end instead of a walk over every cell it passes. Kept apart from its finder so that
// the benchmarks can time building it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Grid.h"
#include "board/HotPath.h"
#include "board/Moves.h"
#include "search/Jumps.h"

namespace jump_points {

// The jumps of every cell of a board under moves rule M, one entry a cell and step of
// STEPS: d > 0, the first jump point lies d steps that way; d <= 0, there is none, and a
// run can take -d steps before a wall or the edge stops it. Runs are at most a side of
// the largest board long, which an int16 holds.
template <Moves M>
class JumpTable {
public:
    static constexpr int DIRECTIONS = step_count(M);

    explicit JumpTable(const GridView& board) : rule(board, -1), cols(board.cols()) {
        entries.resize(static_cast<std::size_t>(board.rows()) * static_cast<std::size_t>(cols) * DIRECTIONS);
        // A run's stops depend on the straight runs from its cells: those first.
        for (int step = 0; step < DIRECTIONS; ++step) {
            if (!compound(STEPS[static_cast<std::size_t>(step)])) fill(board, step);
        }
        for (int step = 0; step < DIRECTIONS; ++step) {
            if (compound(STEPS[static_cast<std::size_t>(step)])) fill(board, step);
        }
    }

    std::size_t bytes() const { return entries.size() * sizeof(Entry); }

    // The entry of the cell at `index` for the step numbered `step`.
    int entry(int index, int step) const {
        return entries[static_cast<std::size_t>(index) * DIRECTIONS + static_cast<std::size_t>(step)];
    }

    // Whether a run in this direction stops where a straight run from one of its cells
    // finds a jump point: a diagonal one, and with four-way moves a vertical one.
    static constexpr bool compound(Step d) {
        return (d.first != 0 && d.second != 0) || (M == Moves::Four && d.first != 0);
    }

    // The straight runs (two) a compound run looks along from each of its cells.
    static constexpr Step side(Step d, int which) {
        if (d.second != 0) return which == 0 ? Step{d.first, 0} : Step{0, d.second};
        return Step{0, which == 0 ? -1 : 1};
    }

private:
    using Entry = std::int16_t;

    // The entries of one direction, each from the entry of the cell one step on: the
    // cells are taken from the far side of the board towards the near one.
    void fill(const GridView& board, int step) {
        const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
        const int rows = board.rows();
        const Step d{dr, dc};
        for (int i = 0; i < rows; ++i) {
            const int r = dr > 0 ? rows - 1 - i : i;
            for (int j = 0; j < cols; ++j) {
                const int c = dc > 0 ? cols - 1 - j : j;
                set(r * cols + c, step, entry_at(r, c, d, step));
            }
        }
    }

    Entry entry_at(int r, int c, Step d, int step) const {
        const auto [dr, dc] = d;
        if (!rule.can_step(r, c, dr, dc)) return 0;
        const int nr = r + dr;
        const int nc = c + dc;
        const int next = nr * cols + nc;
        bool stops = rule.forced(nr, nc, dr, dc);
        if (!stops && compound(d)) {
            for (const int which : {0, 1}) {
                const auto [sr, sc] = side(d, which);
                stops = stops || entry(next, step_number(sr, sc)) > 0;
            }
        }
        if (stops) return 1;
        const int further = entry(next, step);
        return static_cast<Entry>(further > 0 ? further + 1 : further - 1);
    }

    void set(int index, int step, Entry value) {
        entries[static_cast<std::size_t>(index) * DIRECTIONS + static_cast<std::size_t>(step)] = value;
    }

    Jumps<M> rule;
    int cols;
    std::vector<Entry> entries;
};

// Jumps<M>'s jumps read from a JumpTable, the end taken into account as Jumps<M> does:
// a run stops at the end, and a compound run where a straight run from one of its cells
// would reach the end. The ways on from a jump point are Jumps<M>'s own.
template <Moves M>
class TableJumps {
public:
    TableJumps(const GridView& view, const JumpTable<M>& jump_table, int goal_index)
        : rule(view, goal_index),
          table(jump_table),
          cols(view.cols()),
          goal_row(goal_index / view.cols()),
          goal_col(goal_index % view.cols()) {}

    template <class Go>
    void successors(int r, int c, int dr, int dc, Go go) const {
        rule.successors(r, c, dr, dc, go);
    }

    // The first jump point from (r, c) in the direction (dr, dc), or -1.
    int jump(int r, int c, int dr, int dc) const {
        const Step d{dr, dc};
        const int step = step_number(dr, dc);
        const int found = table.entry(r * cols + c, step);
        const int reach = found > 0 ? found : -found;
        // The first stop, in steps: the jump point, unless the end comes first.
        int stop = found > 0 ? found : NONE;
        const auto consider = [&](int k) { stop = k < stop ? k : stop; };
        if (const int k = steps_to_goal(r, c, d); k > 0 && k <= reach) consider(k);
        if (JumpTable<M>::compound(d)) {
            // A cell of the run on the end's row (column) stops it when a straight run
            // from there reaches the end.
            if (dr != 0) sideways_to_goal(r, c, d, steps_along(goal_row - r, dr), reach, consider);
            if (dc != 0) sideways_to_goal(r, c, d, steps_along(goal_col - c, dc), reach, consider);
        }
        return stop == NONE ? -1 : (r + stop * dr) * cols + (c + stop * dc);
    }

private:
    static constexpr int NONE = 1 << 30;

    // The steps of `per_step` that cover `apart`, or 0 where they never do.
    static int steps_along(int apart, int per_step) {
        return apart != 0 && (apart > 0) == (per_step > 0) ? apart / per_step : 0;
    }

    // The steps from (r, c) along d onto the end, or 0 where the end is not on that line.
    int steps_to_goal(int r, int c, Step d) const {
        const auto [dr, dc] = d;
        const int down = goal_row - r;
        const int across = goal_col - c;
        if (dr == 0) return down == 0 ? steps_along(across, dc) : 0;
        if (dc == 0) return across == 0 ? steps_along(down, dr) : 0;
        const int k = steps_along(down, dr);
        return k > 0 && k == steps_along(across, dc) ? k : 0;
    }

    // From the cell k steps along d, whether a straight run reaches the end: then that cell
    // is a stop.
    template <class Consider>
    void sideways_to_goal(int r, int c, Step d, int k, int reach, Consider consider) const {
        if (k <= 0 || k > reach) return;
        const int xr = r + k * d.first;
        const int xc = c + k * d.second;
        for (const int which : {0, 1}) {
            const Step straight = JumpTable<M>::side(d, which);
            const int to_goal = steps_to_goal(xr, xc, straight);
            if (to_goal <= 0) continue;
            const int found = table.entry(xr * cols + xc, step_number(straight.first, straight.second));
            if (to_goal <= (found > 0 ? found : -found)) consider(k);
        }
    }

    Jumps<M> rule;
    const JumpTable<M>& table;
    int cols;
    int goal_row;
    int goal_col;
};

}  // namespace jump_points
