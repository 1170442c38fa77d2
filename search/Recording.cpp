#include "search/Recording.h"

#include <cassert>
#include <chrono>
#include <cstdlib>

// Keeps what a run reports: each event as it comes, and where each step ends.
class Recording::Recorder : public StepObserver {
public:
    explicit Recorder(Recording& into) : recording(into) {}

    bool step(const Grid&, const PathfinderBase&) override {
        recording.step_ends.push_back(static_cast<std::uint32_t>(recording.events.size()));
        return true;
    }
    void note(const SearchEvent& event) override {
        recording.events.push_back(recording.packed(event));
        if (event.kind == SearchEvent::Kind::Queued && event.from >= 0 && recording.far_apart(event.cell, event.from)) {
            recording.events.push_back(recording.packed({FAR_PARENT, event.side, event.from, -1}));
        }
    }

private:
    Recording& recording;
};

Recording Recording::of(PathfinderBase& finder, Grid& board) {
    assert(static_cast<long long>(board.get_rows()) * board.get_cols() <= CELL_MASK &&
           "a recording holds boards of up to 16,777,215 cells: record a smaller board");
    Recording recording;
    recording.before = board;
    Recorder recorder(recording);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    finder.search(board, &recorder);
    const Clock::duration took = Clock::now() - began;
    recording.ran = finder.report();
    recording.ran.own_time = std::chrono::duration_cast<std::chrono::microseconds>(took);
    return recording;
}

bool Recording::far_apart(int cell, int from) const {
    const int cols = before.get_cols();
    return std::abs(cell / cols - from / cols) > 1 || std::abs(cell % cols - from % cols) > 1;
}

std::uint32_t Recording::packed(const SearchEvent& event) const {
    std::uint32_t parent_step = NO_PARENT_STEP;
    if (event.from >= 0) {
        const int cols = before.get_cols();
        const int dr = event.cell / cols - event.from / cols;
        const int dc = event.cell % cols - event.from % cols;
        const Step direction{(dr > 0) - (dr < 0), (dc > 0) - (dc < 0)};
        for (std::uint32_t step = 0; step < STEPS.size(); ++step) {
            if (STEPS[step] == direction) parent_step = step;
        }
    }
    const auto cell = static_cast<std::uint32_t>(event.cell) & CELL_MASK;
    return cell | static_cast<std::uint32_t>(event.kind) << CELL_BITS | parent_step << 27 |
           static_cast<std::uint32_t>(event.side) << 31;
}

Recording::Unpacked Recording::unpacked(std::uint32_t word) {
    const std::uint32_t cell = word & CELL_MASK;
    return {static_cast<SearchEvent::Kind>((word >> CELL_BITS) & 0x7u), static_cast<std::uint8_t>(word >> 31),
            cell == CELL_MASK ? -1 : static_cast<int>(cell), (word >> 27) & 0xFu};
}

void Recording::show(std::size_t step, Grid& board) const {
    board = before;
    advance(0, step, board);
}

void Recording::advance(std::size_t from, std::size_t to, Grid& board) const {
    const std::size_t first = from == 0 ? 0 : step_ends[from - 1];
    const std::size_t last = to == 0 ? 0 : to >= steps() ? events.size() : step_ends[to - 1];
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

Recording::Frontier Recording::frontier_at(std::size_t step) const {
    Frontier frontier;
    frontier.cells.resize(static_cast<std::size_t>(before.get_rows() * before.get_cols()));
    const int cols = before.get_cols();
    const std::size_t last = step == 0 ? 0 : step >= steps() ? events.size() : step_ends[step - 1];
    std::uint32_t in_step = 1;  // the step the next event belongs to
    for (std::size_t i = 0; i < last; ++i) {
        while (in_step <= step_ends.size() && step_ends[in_step - 1] <= i) ++in_step;
        const Unpacked event = unpacked(events[i]);
        if (event.kind != SearchEvent::Kind::Queued && event.kind != SearchEvent::Kind::Expanded) continue;
        CellPlace& place = frontier.cells[static_cast<std::size_t>(event.cell)];
        if (place.place == Place::Frontier) --frontier.size[place.side];
        place.side = event.side;
        if (event.kind == SearchEvent::Kind::Expanded) {
            place.place = Place::Expanded;
            place.expanded_in = in_step;
            frontier.last_expanded = event.cell;
            continue;
        }
        place.place = Place::Frontier;
        ++frontier.size[place.side];
        if (place.reached_in == 0) place.reached_in = in_step;
        place.parent = -1;
        if (i + 1 < events.size() && unpacked(events[i + 1]).kind == FAR_PARENT) {
            place.parent = unpacked(events[++i]).cell;
        } else if (event.parent_step != NO_PARENT_STEP) {
            const auto [dr, dc] = STEPS[event.parent_step];
            place.parent = event.cell - dr * cols - dc;
        }
    }
    return frontier;
}

double Recording::bytes_per_step() const {
    if (steps() == 0) return 0;
    const double bytes = static_cast<double>(events.size() * sizeof(events[0]) + step_ends.size() * sizeof(step_ends[0]));
    return bytes / static_cast<double>(steps());
}
