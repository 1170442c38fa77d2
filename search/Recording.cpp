/*
 * Turns a search into a list of 32-bit event words plus the word count at which each step ended,
 * and replays that list in either direction. While the search runs, a Recorder passes its events
 * to note, which packs them. Recording then rebuilds boards from the start, while a RunCursor
 * keeps a board, cell places and counts up to date as it moves. Going back works because forward
 * saves whatever an event overwrites and cannot be worked out again; back must take these saved
 * values off in exactly the reverse order.
 */
#include "search/Recording.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <optional>

// Keeps what a run reports: each event as it comes, and where each step ends.
class Recording::Recorder : public StepObserver {
public:
    explicit Recorder(Recording& into) : recording(into) {}

    bool started(const Grid&, const PathfinderBase&) override {
        recording.run_began = true;
        return true;
    }
    bool step(const Grid&, const PathfinderBase&) override {
        recording.end_step();
        return true;
    }
    void note(const SearchEvent& event) override { recording.note(event); }

private:
    Recording& recording;
};

Recording Recording::of(PathfinderBase& finder, Grid& board) {
    // The all-ones cell value means "no cell", so the highest index must stay below CELL_MASK.
    // With 16,777,215 cells the last index is 16,777,214, which just leaves that value free.
    assert(static_cast<long long>(board.get_rows()) * board.get_cols() <= CELL_MASK &&
           "a recording holds boards of up to 16,777,215 cells: record a smaller board");
    Recording recording(board);
    Recorder recorder(recording);
    using Clock = std::chrono::steady_clock;
    // The time taken covers the whole search call, the recorder's own work included.
    const Clock::time_point began = Clock::now();
    finder.search(board, &recorder);
    const Clock::duration took = Clock::now() - began;
    recording.ran = finder.report();
    recording.ran.own_time = std::chrono::duration_cast<std::chrono::microseconds>(took);
    return recording;
}

// A Queued word has room for the parent's direction but not its distance, so a parent that is not
// a neighbour gets a second word directly behind. Both are added in one call, so no step can end
// between them; forward and back rely on that.
void Recording::note(const SearchEvent& event) {
    events.push_back(packed(event));
    if (event.kind == SearchEvent::Kind::Queued && event.from >= 0 && far_apart(event.cell, event.from)) {
        events.push_back(packed({FAR_PARENT, event.side, event.from, -1}));
    }
}

// With 20 columns, cell 45 is (2, 5) and cell 42 is (2, 2): three columns apart, so the parent
// needs its own word. Cell 24, at (1, 4), is a diagonal neighbour and does not.
bool Recording::far_apart(int cell, int from) const {
    const int cols = before.get_cols();
    return std::abs(cell / cols - from / cols) > 1 || std::abs(cell % cols - from % cols) > 1;
}

// From the low end, a word holds the cell, three bits of kind from CELL_BITS, four bits of parent
// step from bit 27 and one bit of side at bit 31. The layout must match unpacked, and a side above
// 1 would not fit.
std::uint32_t Recording::packed(const SearchEvent& event) const {
    std::uint32_t parent_step = NO_PARENT_STEP;
    if (event.from >= 0) {
        const int cols = before.get_cols();
        const int dr = event.cell / cols - event.from / cols;
        const int dc = event.cell % cols - event.from % cols;
        // Only the signs are kept, so a far parent yields a direction too; forward prefers the
        // FAR_PARENT word where there is one. A direction not in STEPS leaves NO_PARENT_STEP.
        const Step direction{(dr > 0) - (dr < 0), (dc > 0) - (dc < 0)};
        for (std::uint32_t step = 0; step < STEPS.size(); ++step) {
            if (STEPS[step] == direction) parent_step = step;
        }
    }
    // A cell of -1 becomes all ones under the mask, which unpacked turns back into -1.
    const auto cell = static_cast<std::uint32_t>(event.cell) & CELL_MASK;
    return cell | static_cast<std::uint32_t>(event.kind) << CELL_BITS | parent_step << 27 |
           static_cast<std::uint32_t>(event.side) << 31;
}

Recording::Unpacked Recording::unpacked(std::uint32_t word) {
    const std::uint32_t cell = word & CELL_MASK;
    return {static_cast<SearchEvent::Kind>((word >> CELL_BITS) & 0x7u), static_cast<std::uint8_t>(word >> 31),
            cell == CELL_MASK ? -1 : static_cast<int>(cell), (word >> 27) & 0xFu};
}

// Replays from the board before the run, so the cost grows with the step; advance is the cheaper
// way on from a board already shown.
void Recording::show(std::size_t step, Grid& board) const {
    board = before;
    apply(0, end_of(step), board);
}

// The board must already stand at step `from`. Nothing is undone: where `to` lies before `from`,
// the board stays as it is.
void Recording::advance(std::size_t from, std::size_t to, Grid& board) const {
    apply(end_of(from), end_of(to), board);
}

void Recording::apply(std::size_t first, std::size_t last, Grid& board) const {
    for (std::size_t i = first; i < last; ++i) {
        const Unpacked event = unpacked(events[i]);
        switch (event.kind) {
            case SearchEvent::Kind::Coloured: board.set_cell_at(event.cell, CellState::Visited); break;
            case SearchEvent::Kind::PathDrawn: board.set_cell_at(event.cell, CellState::Path); break;
            case SearchEvent::Kind::MarksCleared: board.clear_visited(); break;
            default: break;  // the frontier's events
        }
    }
}

std::size_t Recording::cells_explored_by(std::size_t event) const {
    return static_cast<std::size_t>(std::count_if(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(event),
                                                  [](std::uint32_t word) {
                                                      const SearchEvent::Kind kind = unpacked(word).kind;
                                                      return kind == SearchEvent::Kind::Coloured ||
                                                             kind == SearchEvent::Kind::Explored;
                                                  }));
}

// Replays the run up to the step with a cursor of its own, so repeated calls cost far more than
// moving one cursor along.
Recording::Frontier Recording::frontier_at(std::size_t step) const {
    RunCursor cursor(*this);
    cursor.go_to(step);
    return cursor.frontier();
}

Recording::StepDone Recording::step_done(std::size_t step) const {
    if (step == 0 || step > steps()) return {};
    // A step ends where the search reported it: right after the cell it coloured, or, while
    // the path is drawn, after the path cell before (or the marks cleared before the first).
    // Events after the last step belong to the run's end, not to what the step did.
    const std::size_t first = end_of(step - 1);
    const std::size_t reported = step_ends[step - 1];
    // A step that reported no events has nothing to classify, and the word before its end would
    // belong to an earlier step.
    if (reported == first) return {};
    const Unpacked last = unpacked(events[reported - 1]);
    if (last.kind == SearchEvent::Kind::PathDrawn) return {StepKind::DrawPath, last.cell};
    if (last.kind == SearchEvent::Kind::MarksCleared) return {StepKind::DrawPath, -1};
    // A cell coloured: taken when it was queued just before (its far parent's word may lie
    // between), else expanded.
    const SearchEvent::Kind previous =
        reported - 1 > first ? unpacked(events[reported - 2]).kind : SearchEvent::Kind::Expanded;
    const bool taken = previous == SearchEvent::Kind::Queued || previous == FAR_PARENT;
    return {taken ? StepKind::Take : StepKind::Expand, last.cell};
}

double Recording::bytes_per_step() const {
    if (steps() == 0) return 0;
    const double bytes = static_cast<double>(events.size() * sizeof(events[0]) + step_ends.size() * sizeof(step_ends[0]));
    return bytes / static_cast<double>(steps());
}

// ---- A recorded run at any step ----

RunCursor::RunCursor(const Recording& recorded) : run(&recorded), shown(recorded.before) {
    const auto cells = static_cast<std::size_t>(shown.get_rows() * shown.get_cols());
    known.cells.resize(cells);
    known.place_codes.assign(cells, Recording::place_code(Recording::CellPlace{}));
}

void RunCursor::go_to(std::size_t step) { go_to_event(step, run->end_of(step)); }

void RunCursor::go_to_as_played(std::size_t step) { go_to_event(step, run->events_reported_by(step)); }

// The target must lie between whole events. forward and back cross a Queued word and its
// FAR_PARENT word together, so a target between the two would never be met.
void RunCursor::go_to_event(std::size_t step, std::size_t event) {
    while (at < event) forward();
    while (at > event) back();
    shown_step = step;
}

// Every change of a cell's place goes through here, which keeps the counts and place_codes in line
// with known.cells without recounting the board. Taking the cell out of its old counts first makes
// a change to the same place come out even.
void RunCursor::set_place(int cell, const Recording::CellPlace& place) {
    Recording::CellPlace& now = known.cells[static_cast<std::size_t>(cell)];
    // The counts the cell is in, left and then joined.
    const auto tally = [&](bool joined) {
        const auto move = [joined](std::size_t& count) { joined ? ++count : --count; };
        if (now.place == Recording::Place::Frontier) move(known.size[now.side]);
        if (now.place == Recording::Place::Expanded) move(closed_cells);
        if (now.place != Recording::Place::Unreached && now.side == 1) move(known.reached_from_end);
    };
    tally(false);
    now = place;
    tally(true);
    known.place_codes[static_cast<std::size_t>(cell)] = Recording::place_code(now);
}

// Applies one event and moves `at` past it, by two words when a far parent follows. What back
// could not work out for itself is pushed on a stack before it is overwritten.
void RunCursor::forward() {
    const std::vector<std::uint32_t>& words = run->events;
    const std::vector<std::uint32_t>& step_ends = run->step_ends;
    while (steps_ended < step_ends.size() && step_ends[steps_ended] <= at) ++steps_ended;
    // Steps are numbered from 1, which leaves 0 to mean "not yet" in reached_in and expanded_in.
    // With step_ends {2, 5}, word 1 belongs to step 1 and word 2 to step 2, as the loop above has
    // then counted one ended step.
    const auto in_step = static_cast<std::uint32_t>(steps_ended + 1);
    const auto begun_at = static_cast<std::uint32_t>(at);
    const Recording::Unpacked event = Recording::unpacked(words[at]);
    ++at;
    switch (event.kind) {
        case SearchEvent::Kind::Coloured:
            colours_before.push_back(shown.get_cell_at(event.cell));
            shown.set_cell_at(event.cell, CellState::Visited);
            ++explored_cells;
            break;
        case SearchEvent::Kind::Explored: ++explored_cells; break;
        case SearchEvent::Kind::PathDrawn:
            colours_before.push_back(shown.get_cell_at(event.cell));
            shown.set_cell_at(event.cell, CellState::Path);
            break;
        case SearchEvent::Kind::MarksCleared: {
            const int cells = shown.get_rows() * shown.get_cols();
            for (int cell = 0; cell < cells; ++cell) {
                // Clearing loses which cells were Visited, so they are listed first. cleared_ends
                // marks where each clearing's cells stop in the shared list.
                if (shown.get_cell_at(cell) == CellState::Visited) cleared.push_back(cell);
            }
            cleared_ends.push_back(cleared.size());
            shown.clear_visited();
            break;
        }
        case SearchEvent::Kind::Expanded: {
            const Recording::CellPlace before = known.cells[static_cast<std::size_t>(event.cell)];
            // back can undo a plain move from frontier to expanded by itself, by setting Frontier
            // and expanded_in to 0. The old place is saved only where that would give something
            // else, such as a cell expanded without having been queued, or from the other side.
            const bool undone_alone =
                before.place == Recording::Place::Frontier && before.expanded_in == 0 && before.side == event.side;
            if (!undone_alone) places_before.emplace_back(begun_at, before);
            Recording::CellPlace place = before;
            place.place = Recording::Place::Expanded;
            place.side = event.side;
            place.expanded_in = in_step;
            set_place(event.cell, place);
            known.last_expanded = event.cell;
            break;
        }
        case SearchEvent::Kind::Queued: {
            const Recording::CellPlace before = known.cells[static_cast<std::size_t>(event.cell)];
            // A cell still untouched needs no saved place, since back falls back on a default
            // CellPlace. A cell queued again has an earlier step or parent to restore, so its
            // place is kept.
            const bool first_reached = before.place == Recording::Place::Unreached && before.side == 0 &&
                                       before.parent == -1 && before.reached_in == 0 && before.expanded_in == 0;
            if (!first_reached) places_before.emplace_back(begun_at, before);
            Recording::CellPlace place = before;
            place.place = Recording::Place::Frontier;
            place.side = event.side;
            // A cell queued again keeps the step that first reached it, while its parent is
            // replaced by the newer one.
            if (place.reached_in == 0) place.reached_in = in_step;
            place.parent = -1;
            if (at < words.size() && Recording::unpacked(words[at]).kind == Recording::FAR_PARENT) {
                place.parent = Recording::unpacked(words[at++]).cell;
            } else if (event.parent_step != Recording::NO_PARENT_STEP) {
                const auto [dr, dc] = STEPS[event.parent_step];
                // One step back from the cell: with 20 columns, cell 45 reached by (1, 1) has
                // parent 45 - 20 - 1 = 24.
                place.parent = event.cell - dr * shown.get_cols() - dc;
            }
            set_place(event.cell, place);
            break;
        }
        default: break;
    }
}

// Walks back over the words to the nearest earlier expansion, so its cost is the distance to it;
// -1 means there was none.
int RunCursor::cell_expanded_before(std::size_t event) const {
    while (event > 0) {
        const Recording::Unpacked earlier = Recording::unpacked(run->events[--event]);
        if (earlier.kind == SearchEvent::Kind::Expanded) return earlier.cell;
    }
    return -1;
}

// Undoes exactly what forward did for the event just before `at`, so every change made there needs
// its counterpart here.
void RunCursor::back() {
    // The event before `at` begins one word back, or two where a far parent's word
    // follows its Queued word.
    --at;
    if (Recording::unpacked(run->events[at]).kind == Recording::FAR_PARENT) --at;
    while (steps_ended > 0 && run->step_ends[steps_ended - 1] > at) --steps_ended;
    const Recording::Unpacked event = Recording::unpacked(run->events[at]);
    // The place the event found, where it was kept.
    const auto kept_place = [&]() -> std::optional<Recording::CellPlace> {
        // Saved places carry the index of their event. Events are undone in reverse, so only the
        // top one can belong to this event; another index there means that forward saved nothing
        // for it.
        if (places_before.empty() || places_before.back().first != at) return std::nullopt;
        const Recording::CellPlace place = places_before.back().second;
        places_before.pop_back();
        return place;
    };
    switch (event.kind) {
        case SearchEvent::Kind::Explored: --explored_cells; break;
        case SearchEvent::Kind::Coloured:
            --explored_cells;
            // A coloured cell counted as explored and also changed the board, so both are undone;
            // a path cell only changed the board.
            [[fallthrough]];
        case SearchEvent::Kind::PathDrawn:
            shown.set_cell_at(event.cell, colours_before.back());
            colours_before.pop_back();
            break;
        case SearchEvent::Kind::MarksCleared: {
            cleared_ends.pop_back();
            // With cleared_ends {3, 7}, undoing the second clearing drops the 7 and colours
            // entries 3 to 6 again, then cuts the list back to three.
            const std::size_t first = cleared_ends.empty() ? 0 : cleared_ends.back();
            for (std::size_t i = first; i < cleared.size(); ++i) shown.set_cell_at(cleared[i], CellState::Visited);
            cleared.resize(first);
            break;
        }
        case SearchEvent::Kind::Expanded: {
            Recording::CellPlace place = known.cells[static_cast<std::size_t>(event.cell)];
            place.place = Recording::Place::Frontier;
            place.expanded_in = 0;
            // The saved place wins where there is one; otherwise the cell goes back to the
            // frontier with its parent, side and reached_in untouched.
            set_place(event.cell, kept_place().value_or(place));
            // forward does not save the previous value, so it is looked up in the words before
            // this event.
            known.last_expanded = cell_expanded_before(at);
            break;
        }
        case SearchEvent::Kind::Queued: set_place(event.cell, kept_place().value_or(Recording::CellPlace{})); break;
        default: break;
    }
}
