#pragma once

// A run kept whole: every step and what happened in it, so that the run can be shown
// again at any step, forward or back, as often as wanted, without searching again. The
// window plays its runs from a recording; step back, the timeline and the race read it.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"

// What a step did, as a pseudo-code card shows it: took a cell for the first time (a
// neighbour, or a jump point), expanded a cell it had queued, or drew the path. Before the
// first step a run has only begun: the start (and, from both ends, the end) is queued.
enum class StepKind : std::uint8_t { Begin, Take, Expand, DrawPath };
inline constexpr std::size_t STEP_KINDS = 4;

class Recording {
public:
    // Runs `finder` on `board`, keeping every step. The board is left as the run left it;
    // report() tells how it went (its time is the search's alone).
    static Recording of(PathfinderBase& finder, Grid& board);

    // A recording kept while a run goes on elsewhere, begun on `board`: whoever follows
    // the run passes on what it reports, as the run reports it.
    explicit Recording(const Grid& board) : before(board) {}
    void note(const SearchEvent& event);
    void end_step() { step_ends.push_back(static_cast<std::uint32_t>(events.size())); }
    void set_report(const RunReport& report) { ran = report; }

    // Whether the run began: a board without a start or an end has none, and its finder
    // keeps what its previous run found.
    bool began() const { return run_began; }
    // The number of steps; show(steps()) is the board as the run left it.
    std::size_t steps() const { return step_ends.size(); }
    const RunReport& report() const { return ran; }
    const Grid& board_before() const { return before; }

    // The run played back event by event, as a window following it showed it: the events
    // up to where the search reported step `step` (0: none), which for the last step
    // leaves out the run's end (the path's last cell), and all of them.
    std::size_t events_reported_by(std::size_t step) const {
        return step == 0 ? 0 : step_ends[std::min(step, steps()) - 1];
    }
    std::size_t events_in_all() const { return events.size(); }
    // Applies the events [first, last) to `board`, which shows the run as of event `first`.
    void apply(std::size_t first, std::size_t last, Grid& board) const;
    // The cells explored by the events before `event` (PathfinderBase::explored_cells).
    std::size_t cells_explored_by(std::size_t event) const;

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
    // The bits of a cell's index: a recording holds boards of up to 16,777,215 cells.
    static constexpr std::uint32_t CELL_BITS = 24;
    // Twelve bytes where the compiler packs the three fields in one word, as GCC and Clang
    // do: a cursor keeps one for each cell of the board, 4.2 million on the largest map.
    struct CellPlace {
        Place place : 2 = Place::Unreached;
        std::uint8_t side : 1 = 0;  // whose, in a search from both ends
        int parent : CELL_BITS + 1 = -1;
        std::uint32_t reached_in = 0;
        std::uint32_t expanded_in = 0;
    };
    struct Frontier {
        std::vector<CellPlace> cells;  // row-major over the board
        // Each cell's place and side in a byte (place_code, 0 for a cell not reached), which
        // changes whenever either does: a view over millions of cells redraws those whose
        // byte changed.
        std::vector<std::uint8_t> place_codes;
        int last_expanded = -1;        // the cell being expanded, -1 before the first
        std::size_t size[2] = {0, 0};  // frontier cells per side
        std::size_t reached_from_end = 0;  // cells reached, frontier or expanded, by side 1
    };
    static std::uint8_t place_code(const CellPlace& place) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(place.place) | place.side << 2);
    }
    Frontier frontier_at(std::size_t step) const;

    // What step `step` did (Begin for 0), and its cell: the cell taken or expanded, the
    // path cell drawn last (-1 in the step that clears the marks before the path).
    struct StepDone {
        StepKind kind = StepKind::Begin;
        int cell = -1;
    };
    StepDone step_done(std::size_t step) const;

    // The bytes the recording keeps per step, on average: what keeping runs costs.
    double bytes_per_step() const;

private:
    // One event in four bytes: the cell's index (24 bits), its kind (3), the step from
    // its parent (4: one of STEPS, or none) and its side (1). A parent further away than
    // one step (a jump point's) follows its Queued event as a word of its own, of the
    // kind FAR_PARENT, whose cell is the parent.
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

    friend class RunCursor;
    // The first event after step `step` (all of them after the last). A run that took
    // no step (its end beside the start, or every cell it explored marked already) ends at
    // step 0, so that step shows the run as it ended, not as it began.
    std::size_t end_of(std::size_t step) const {
        return step >= steps() ? events.size() : step == 0 ? 0 : step_ends[step - 1];
    }

    class Recorder;
    Grid before{1, 1};
    std::vector<std::uint32_t> events;
    // events[step_ends[k - 1]] is the first event after step k (0 before step 1).
    std::vector<std::uint32_t> step_ends;
    RunReport ran;
    bool run_began = false;
};

// One recorded run shown at any step, moved there from the step it shows: forward by
// applying the events in between, back by undoing them, so that going a step or a few
// costs what those steps did however long the run, and never a replay from its start.
// Follows a recording that is still growing too (a run in progress): the last step then
// takes in the events recorded since.
class RunCursor {
public:
    // At step 0: the board as the run began. The recording must outlive the cursor.
    explicit RunCursor(const Recording& run);

    // Shows step `step` (0 to run.steps()), the board and what the run knew of each cell.
    void go_to(std::size_t step);
    // The same as the run was played, step by step: the last step without the run's end.
    void go_to_as_played(std::size_t step);
    std::size_t step() const { return shown_step; }
    const Recording& recording() const { return *run; }
    const Grid& board() const { return shown; }
    const Recording::Frontier& frontier() const { return known; }
    // The cells expanded so far, and those explored (PathfinderBase::explored_cells: what
    // every count the program shows calls explored).
    std::size_t closed() const { return closed_cells; }
    std::size_t explored() const { return explored_cells; }

private:
    // Moves to step `step`, shown up to event `event`.
    void go_to_event(std::size_t step, std::size_t event);
    void forward();
    void back();
    void set_place(int cell, const Recording::CellPlace& place);
    // The cell the latest expansion before event `event` expanded; -1 before the first.
    int cell_expanded_before(std::size_t event) const;

    const Recording* run;
    Grid shown;
    Recording::Frontier known;
    std::size_t shown_step = 0;
    std::size_t at = 0;           // the events applied: the words before this one
    std::size_t steps_ended = 0;  // the steps whose events all lie before `at`
    std::size_t closed_cells = 0;
    std::size_t explored_cells = 0;
    // What the events applied changed, to undo them, kept small: on the largest maps a
    // run has tens of millions of events. Each list is a stack, its last entry the latest
    // event's of its kind. The colour each coloured or path cell had before; and the place a
    // cell had before it was queued or expanded, where undoing cannot tell it (not a first
    // queueing, not an expansion of a cell in the frontier of the same side), with the word
    // its event began at. The cell being expanded before an expansion is the previous
    // expansion's, a few words back in the recording, and is read there.
    std::vector<CellState> colours_before;
    std::vector<std::pair<std::uint32_t, Recording::CellPlace>> places_before;
    // The cells each clearing of the marks turned Empty, one clearing after the other.
    std::vector<int> cleared;
    std::vector<std::size_t> cleared_ends;
};
