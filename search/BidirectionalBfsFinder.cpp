#include "search/BidirectionalBfsFinder.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "search/PseudoCode.h"

const PseudoCode& BidirectionalBfsFinder::pseudo_code() {
    static const PseudoCode card{{
        {"one queue from the start, one from the end", StepKind::Begin},
        {"while both queues have cells:"},
        {"  side = the side whose next ring is smaller"},
        {"  for each cell of that ring:", StepKind::Expand},
        {"    for each open neighbour n of cell:"},
        {"      if this side reached n before: skip n"},
        {"      if the other side did: note a meeting"},
        {"      else: colour n; queue it on this side", StepKind::Take},
        {"  if a meeting was noted:"},
        {"    draw the shortest route through it; stop", StepKind::DrawPath},
        {"no path: a queue ran empty"},
    }};
    return card;
}

bool BidirectionalBfsFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) {
        return run.observer != nullptr ? meet<true, decltype(moves)::value>(run) : meet<false, decltype(moves)::value>(run);
    });
}

template <bool followed, Moves M>
bool BidirectionalBfsFinder::meet(Run& run) {
    const GridView board = run.board;
    const std::size_t cells = static_cast<std::size_t>(board.rows() * board.cols());
    if (taken_from_end.size() < cells) {
        taken_from_end.resize(cells, 0);
        toward_end.resize(cells);
        moves_to_end.resize(cells);
        moves_from_start.resize(cells);
        end_frontier.resize(cells);
    }
    // Marks from a run whose number has come round again would read as this run's.
    if (numbers_restarted()) std::fill(taken_from_end.begin(), taken_from_end.end(), 0);

    const Marks from_start = marks();
    const std::uint16_t this_run = run_number;
    const int start = run.index(run.start);
    const int end = run.index(run.end);
    moves_from_start[static_cast<std::size_t>(start)] = 0;
    taken_from_end[static_cast<std::size_t>(end)] = this_run;
    moves_to_end[static_cast<std::size_t>(end)] = 0;

    // Each side's queue holds its rings in order; [head, tail) is the ring to expand next.
    struct Side {
        Spot* queue;
        std::size_t head;
        std::size_t tail;
        int ring;  // the distance of the cells in [head, tail)
    };
    Side forward{tables->frontier.data(), 0, 1, 0};
    Side backward{end_frontier.data(), 0, 1, 0};
    forward.queue[0] = run.start;
    backward.queue[0] = run.end;
    note_queued<followed>(run, start, -1, 0);
    note_queued<followed>(run, end, -1, 1);

    // The best meeting so far: a step from a cell of one side onto a cell of the other.
    int best_moves = std::numeric_limits<int>::max();
    int meet_from_start = -1;  // the last cell of the start's side on the path
    int meet_from_end = -1;    // the first cell of the end's side on it

    // One ring of one side, each side compiled on its own so that the innermost loop
    // never asks which side it serves. True once the run must end: the ends met, or the
    // observer stopped the run.
    const auto grow_ring = [&](auto side_from_start, Side& side) SEARCH_INLINE_LAMBDA {
        constexpr bool from_start_side = decltype(side_from_start)::value;
        constexpr int side_number = from_start_side ? 0 : 1;
        std::uint16_t* const ours = from_start_side ? from_start.taken_in : taken_from_end.data();
        const std::uint16_t* const theirs = from_start_side ? taken_from_end.data() : from_start.taken_in;
        int* const our_parent = from_start_side ? from_start.reached_from : toward_end.data();
        int* const our_moves = from_start_side ? moves_from_start.data() : moves_to_end.data();
        const int* const their_moves = from_start_side ? moves_to_end.data() : moves_from_start.data();
        const int their_end = from_start_side ? end : start;
        const int next_ring = side.ring + 1;
        const std::size_t ring_end = side.tail;
        for (; side.head < ring_end; ++side.head) {
            const Spot cell = side.queue[side.head];
            const int index = run.index(cell);
            note<followed>(run, SearchEvent::Kind::Expanded, index, side_number);
            const bool ends_met = board.for_each_step<M>(cell.row, cell.col, [&](int step, int next) SEARCH_INLINE_LAMBDA {
                const auto at = static_cast<std::size_t>(next);
                if (!board.can_enter(next) || ours[at] == this_run) return false;
                if (theirs[at] == this_run) {
                    // The other side's own end: nothing can be shorter than this step.
                    const int total = next == their_end ? next_ring : next_ring + their_moves[at];
                    if (total < best_moves) {
                        best_moves = total;
                        meet_from_start = from_start_side ? index : next;
                        meet_from_end = from_start_side ? next : index;
                    }
                    return next == their_end;
                }
                ours[at] = this_run;
                our_parent[at] = index;
                our_moves[at] = next_ring;
                const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
                side.queue[side.tail++] = {static_cast<std::int16_t>(cell.row + dr), static_cast<std::int16_t>(cell.col + dc)};
                note_queued<followed>(run, next, index, side_number);
                colour_visited<followed>(run, next);
                return followed && run.stopped;
            });
            if (followed && run.stopped) return true;
            if (ends_met) return true;
        }
        return false;
    };

    while (forward.head < forward.tail && backward.head < backward.tail) {
        // The smaller ring first; of two alike, the side that has grown less.
        const std::size_t forward_ring = forward.tail - forward.head;
        const std::size_t backward_ring = backward.tail - backward.head;
        const bool from_start_side =
            forward_ring < backward_ring || (forward_ring == backward_ring && forward.ring <= backward.ring);
        Side& side = from_start_side ? forward : backward;
        const bool run_ends = from_start_side ? grow_ring(std::true_type{}, forward) : grow_ring(std::false_type{}, backward);
        if (run.stopped) return false;
        ++side.ring;
        // Every meeting of this ring is known: the shortest of them is a shortest path.
        if (run_ends || meet_from_start >= 0) break;
    }
    if (meet_from_start < 0) return false;

    // From the start's side back to the start, then on along the end's side.
    if (meet_from_end == end) from_start.reached_from[end] = meet_from_start;
    path.clear();
    for (int index = meet_from_start; index != start; index = from_start.reached_from[index]) path.push_back(index);
    std::reverse(path.begin(), path.end());
    for (int index = meet_from_end; index != end; index = toward_end[static_cast<std::size_t>(index)]) path.push_back(index);
    path.push_back(end);
    draw_path(run);
    return !run.stopped;
}
