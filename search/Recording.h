#pragma once

// A run kept whole: every step and what happened in it, so that the run can be shown
// again at any step, forward or back, as often as wanted, without searching again. The
// window plays its runs from a recording; step back, the timeline and the race read it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"

class Recording {
public:
    // Runs `finder` on `board`, keeping every step. The board is left as the run left it;
    // report() tells how it went (its time is the search's alone).
    static Recording of(PathfinderBase& finder, Grid& board);

    // The number of steps; show(steps()) is the board as the run left it.
    std::size_t steps() const { return step_ends.size(); }
    const RunReport& report() const { return ran; }
    const Grid& board_before() const { return before; }

    // The board after the first `step` steps (0: as the run began), written over `board`,
    // which must have the size of the board the run began on.
    void show(std::size_t step, Grid& board) const;
    // Applies to `board`, now showing step `from`, what happened up to step `to` (to >=
    // from): cheaper than show() when going forward.
    void advance(std::size_t from, std::size_t to, Grid& board) const;

    // What the run knew of each cell after `step` steps: not reached, in the frontier of
    // one side, or expanded; the cell it was reached from; the steps in which it was
    // reached and expanded (counted from 1; 0 for not yet). After the last step, as the
    // run ended.
    enum class Place : std::uint8_t { Unreached, Frontier, Expanded };
    struct CellPlace {
        Place place = Place::Unreached;
        std::uint8_t side = 0;  // whose, in a search from both ends
        int parent = -1;
        std::uint32_t reached_in = 0;
        std::uint32_t expanded_in = 0;
    };
    struct Frontier {
        std::vector<CellPlace> cells;  // row-major over the board
        int last_expanded = -1;        // the cell being expanded, -1 before the first
        std::size_t size[2] = {0, 0};  // frontier cells per side
    };
    Frontier frontier_at(std::size_t step) const;

    // The bytes the recording keeps per step, on average: what keeping runs costs.
    double bytes_per_step() const;

private:
    // One event in four bytes: the cell's index (24 bits), its kind (3), the step from
    // its parent (4: one of STEPS, or none) and its side (1). A parent further away than
    // one step (a jump point's) follows its Queued event as a word of its own, of the
    // kind FAR_PARENT, whose cell is the parent.
    static constexpr std::uint32_t CELL_BITS = 24;
    static constexpr std::uint32_t CELL_MASK = (1u << CELL_BITS) - 1;
    static constexpr std::uint32_t NO_PARENT_STEP = 0xF;
    static constexpr auto FAR_PARENT = static_cast<SearchEvent::Kind>(7);
    // Whether `from` is not one of `cell`'s neighbours.
    bool far_apart(int cell, int from) const;
    std::uint32_t packed(const SearchEvent& event) const;
    struct Unpacked {
        SearchEvent::Kind kind;
        std::uint8_t side;
        int cell;
        std::uint32_t parent_step;
    };
    static Unpacked unpacked(std::uint32_t word);

    class Recorder;
    Grid before{1, 1};
    std::vector<std::uint32_t> events;
    // events[step_ends[k - 1]] is the first event after step k (0 before step 1).
    std::vector<std::uint32_t> step_ends;
    RunReport ran;
};
