#include "search/Recording.h"

#include <cassert>
#include <chrono>

// Keeps what a run reports: each event as it comes, and where each step ends.
class Recording::Recorder : public StepObserver {
public:
    explicit Recorder(Recording& into) : recording(into) {}

    bool step(const Grid&, const PathfinderBase&) override {
        recording.step_ends.push_back(static_cast<std::uint32_t>(recording.events.size()));
        return true;
    }
    void note(const SearchEvent& event) override { recording.events.push_back(packed(event)); }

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

std::uint32_t Recording::packed(const SearchEvent& event) {
    const auto cell = static_cast<std::uint32_t>(event.cell) & CELL_MASK;
    return cell | static_cast<std::uint32_t>(event.kind) << CELL_BITS | static_cast<std::uint32_t>(event.side) << 31;
}

SearchEvent Recording::unpacked(std::uint32_t word) {
    SearchEvent event;
    event.kind = static_cast<SearchEvent::Kind>((word >> CELL_BITS) & 0x7Fu);
    event.side = static_cast<std::uint8_t>(word >> 31);
    const std::uint32_t cell = word & CELL_MASK;
    event.cell = cell == CELL_MASK ? -1 : static_cast<int>(cell);
    return event;
}

void Recording::show(std::size_t step, Grid& board) const {
    board = before;
    advance(0, step, board);
}

void Recording::advance(std::size_t from, std::size_t to, Grid& board) const {
    const std::size_t first = from == 0 ? 0 : step_ends[from - 1];
    const std::size_t last = to == 0 ? 0 : to >= steps() ? events.size() : step_ends[to - 1];
    for (std::size_t i = first; i < last; ++i) {
        const SearchEvent event = unpacked(events[i]);
        switch (event.kind) {
            case SearchEvent::Kind::Coloured: board.set_cell_at(event.cell, CellState::Visited); break;
            case SearchEvent::Kind::PathDrawn: board.set_cell_at(event.cell, CellState::Path); break;
            case SearchEvent::Kind::MarksCleared: board.clear_visited(); break;
            case SearchEvent::Kind::Queued:
            case SearchEvent::Kind::Expanded: break;
        }
    }
}

Recording::Frontier Recording::frontier_at(std::size_t step) const {
    Frontier frontier;
    frontier.cells.resize(static_cast<std::size_t>(before.get_rows() * before.get_cols()));
    const std::size_t last = step == 0 ? 0 : step >= steps() ? events.size() : step_ends[step - 1];
    for (std::size_t i = 0; i < last; ++i) {
        const SearchEvent event = unpacked(events[i]);
        if (event.kind != SearchEvent::Kind::Queued && event.kind != SearchEvent::Kind::Expanded) continue;
        CellPlace& place = frontier.cells[static_cast<std::size_t>(event.cell)];
        if (place.place == Place::Frontier) --frontier.size[place.side];
        place.side = event.side;
        if (event.kind == SearchEvent::Kind::Queued) {
            place.place = Place::Frontier;
            ++frontier.size[place.side];
        } else {
            place.place = Place::Expanded;
            frontier.last_expanded = event.cell;
        }
    }
    return frontier;
}

double Recording::bytes_per_step() const {
    if (steps() == 0) return 0;
    const double bytes = static_cast<double>(events.size() * sizeof(events[0]) + step_ends.size() * sizeof(step_ends[0]));
    return bytes / static_cast<double>(steps());
}
