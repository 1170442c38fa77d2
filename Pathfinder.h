#pragma once

// The four searches over a shared framework.
//
// Words used here, and the common words they stand for:
//   run           one search from the start towards the end: from the call of search()
//                 (or find_path) to its return. It marks the board as it goes.
//   take          to reach a cell for the first time: its parent link is set and, unless
//                 it is the end, it is marked taken (the common "reached"), so that the
//                 run never takes it again. Taken here is not the colour Visited: greedy
//                 and A* colour a cell Visited only when it leaves their queue.
//   frontier      the cells taken but not yet expanded: breadth-first's queue, the
//                 best-first heap (`open`), the random walk's trail.
//   expand        to take the open neighbours of a cell.
//   parent links  `reached_from` (elsewhere "came_from"): the cell each cell was taken
//                 from; the path is traced back along them.
//   queued moves  `queued_moves` (elsewhere "cost so far"): the moves of the route that a
//                 queued cell's live heap entry stands for.
//   step          one animation step, reported to the run's StepObserver: a cell coloured
//                 Visited, or a path cell about to be drawn.
//   explored      the cells a run coloured Visited, or would have coloured had an earlier
//                 run not marked them already: a count that does not depend on the marks
//                 a board carries.
//
// A run allocates nothing once its finder has met a board of that size: the tables are
// kept from run to run and grown only for a larger board. No run does work sized to the
// whole board: the board keeps its start and end, the tables are marked by run number, and
// a run that found the end clears only the cells it coloured itself (unless an earlier
// run's marks are still on the board, which a pass over the board then clears).

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "board/HotPath.h"
#include "board/Moves.h"

// A finder's pseudo-code card (search/PseudoCode.h).
struct PseudoCode;

// The window a run is shown in: only named here, so that the searches compile without the
// window kit.
namespace kit {
class AnimationWindow;
}

// An entry of the best-first queue with all its costs and its cell. Only total_cost orders
// entries. The searches queue a smaller entry of their own (QueuedCell), ordered alike;
// the heap's tie order is checked through this one.
struct Node {
    int total_cost = 0;
    int path_cost = 0;
    int heuristic_cost = 0;
    int row = 0;
    int col = 0;

    bool operator>(const Node& other) const { return total_cost > other.total_cost; }
};

// A min-heap of entries by their total_cost (Entry's `>` compares that alone). Entries of
// equal cost leave in an order fixed by the push and pop rules below, the same with every
// standard library: that order is what the user sees a search explore.
template <class Entry>
class MinHeap {
public:
    // Inlined into the searches' loops. Said here: on the definitions below alone, the
    // compilers ignored it for a member of a class template, and pushed by a call.
    SEARCH_INLINE void push(const Entry& entry);
    SEARCH_INLINE void pop();
    const Entry& top() const { return slots.front(); }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    // Empties the heap and keeps its storage for the next run.
    void clear() { count = 0; }
    void reserve(std::size_t capacity) { slots.reserve(capacity); }

private:
    // Settles `entry` into the hole at `hole`, moving bigger parents down on the way up.
    void sift_up(std::size_t hole, const Entry& entry);
    // Makes room for more entries: the one call a push may make, seldom. A call in a
    // search's loop costs WebAssembly much more than natively (V8 keeps no value in a
    // register across a call), and a vector's push_back, inlined, brings its reallocation
    // and its calls along.
    void grow();

    // The entries [0, count) are the heap; the rest is room to push into.
    std::vector<Entry> slots;
    std::size_t count = 0;
};

using NodeHeap = MinHeap<Node>;

// A best-first queue for the searches whose order among equal priorities is theirs to
// choose: a min-heap by `priority`, and beside it a stack for the entries that tie with the
// priority last taken from the heap. An A* over open ground queues most of its cells at the
// priority it is taking (a step towards the end costs what it saves of the estimate): in a
// heap that prefers the deeper of two ties each such entry climbs to the root, a whole
// heap's height of moves, and each pop walks down past ties whose order no processor can
// foresee. On the stack it costs two stores, and the newest (the deepest) leaves first.
// Every entry leaves with a priority within a rounding error of the lowest queued, so a
// search that takes cells in priority order finds the same cheapest costs.
template <class Entry>
class TiesFirstQueue {
public:
    SEARCH_INLINE void push(const Entry& entry) {
        if (ties_with(entry.priority)) {
            if (tie_count == ties.size()) grow_ties();
            ties[tie_count++] = entry;
        } else {
            heap.push(entry);
        }
    }
    // Removes and returns an entry of the lowest priority queued.
    SEARCH_INLINE Entry take() {
        // The stack's entries all tie with `tie`; the heap's may have fallen below it (an
        // estimate that overstates, or a cost rounded down).
        if (tie_count > 0 && (heap.empty() || !(heap.top().priority < tie))) return ties[--tie_count];
        Entry lowest = heap.top();
        heap.pop();
        if (tie_count == 0) tie = lowest.priority;
        return lowest;
    }
    bool empty() const { return tie_count == 0 && heap.empty(); }
    // Empties the queue and keeps its storage for the next run.
    void clear() {
        heap.clear();
        tie_count = 0;
        tie = -std::numeric_limits<double>::infinity();
    }
    void reserve(std::size_t capacity) { heap.reserve(capacity); }

private:
    // Equal but for the rounding of a sum of steps: a cost of 1 and sqrt(2) steps summed in
    // one order and its estimate worked out in another differ in their last bits.
    bool ties_with(double priority) const {
        const double apart = priority - tie;
        const double tolerance = tie * 0x1p-40;
        return apart <= tolerance && -apart <= tolerance;
    }
    void grow_ties() { ties.resize(std::max<std::size_t>(2 * ties.size(), 64)); }

    MinHeap<Entry> heap;
    std::vector<Entry> ties;
    std::size_t tie_count = 0;
    // The priority the stack's entries tie with.
    double tie = -std::numeric_limits<double>::infinity();
};

class PathfinderBase;

// How a run that began ended.
enum class RunOutcome { Found, NotFound, Stopped };

// What a run came to, each number with its unit: what the window's run control, the
// comparison table and the command line pass on. A path's moves and its cost are
// different numbers once cells cost more than one or a step is diagonal.
struct RunReport {
    std::string algorithm;
    RunOutcome outcome = RunOutcome::NotFound;
    int moves = 0;       // the path's steps, when found
    double cost = 0;     // what the path costs (its cells' costs, a diagonal sqrt(2) times), when found
    int explored = 0;    // the cells the run explored (explored_cells)
    Moves moves_rule = Moves::Four;
    // The search's own time, without the frames it was shown in and the pauses between.
    std::chrono::microseconds own_time{0};
    bool stopped_by_user = false;  // STOP or Esc, not a close request
};

// The estimate of the distance still to go that A* and greedy best-first take: its table,
// its names and formulas are in Heuristics.h, which only what estimates, names or offers
// one needs.
enum class Heuristic : std::uint8_t;

// What a run may do beyond what every run does: the choices a user makes for the
// searches. The defaults are those of a board of four-way moves.
struct SearchOptions {
    Moves moves = Moves::Four;
    Heuristic heuristic{};  // Manhattan, the table's first
    // A*'s weight on the estimate: 1 is A* itself; more trades the shortest path for
    // fewer cells explored.
    double weight = 1.0;
    friend bool operator==(const SearchOptions&, const SearchOptions&) = default;
};

// What a run did between two steps, for an observer that keeps more of it than the
// board shows: the frontier as it grows and shrinks, and each change of a cell's colour.
// A search that looks from both ends tells its sides apart (0 the start's, 1 the end's).
struct SearchEvent {
    enum class Kind : std::uint8_t {
        Queued,        // the cell joined the frontier
        Expanded,      // the cell left the frontier, to be expanded or for good
        Coloured,      // the cell turned Visited
        PathDrawn,     // the cell turned Path
        MarksCleared,  // every Visited cell turned Empty, before the path is drawn
        Explored,      // the cell was explored but kept the mark an earlier run left on it
    };
    Kind kind = Kind::Queued;
    std::uint8_t side = 0;
    int cell = -1;  // the cell's row-major index; -1 for MarksCleared
    // For Queued: the cell it was reached from (its parent), -1 for where a side starts.
    int from = -1;
    friend bool operator==(const SearchEvent&, const SearchEvent&) = default;
};

// Follows a run: the search reports to it and obeys its answers. It may keep each step or
// time the run, and stop it; it never draws, for a run is searched whole before it shows.
// Each call answers whether the run goes on; a stopped run returns and reports no path.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // The run has begun: the start and the end are there and nothing is marked yet.
    virtual bool started(const Grid& grid, const PathfinderBase& search);
    // One step, already on the board: a cell just coloured Visited, or, while the path is
    // drawn, the path up to the cell before the one about to be drawn.
    virtual bool step(const Grid& grid, const PathfinderBase& search) = 0;
    // The run has ended as `outcome` says; for Found the path is drawn.
    virtual void ended(const Grid& grid, const PathfinderBase& search, RunOutcome outcome);
    // Something the run did, as it happens; steps fall between such notes. Only an
    // observer that keeps the run needs them.
    virtual void note(const SearchEvent& /*event*/) {}
};

// A search algorithm. One object serves every run of its algorithm and keeps what the
// latest run found.
class PathfinderBase {
public:
    PathfinderBase();
    virtual ~PathfinderBase() = default;
    virtual std::string name() const = 0;

    // A run that reports its steps to `observer`, or to nobody: then it draws nothing and
    // needs no window. True when the end was reached and the path drawn; false when there
    // is none, when the board lacks a start or an end (nothing is touched then, not even
    // the last run's path), and when the observer stopped the run (the board keeps the
    // marks made so far, and no path is reported).
    bool search(Grid& grid, StepObserver* observer = nullptr);

    // ---- Runs shown in the window ----
    // These two belong to the interaction layer, which knows the panel and the pacing
    // settings, and are defined there (ui/AnimatedRun.cpp).
    // A whole run shown in `win` in one call: searched, then each step shown in a frame of
    // the board and the side panel with the slider's pause; with `instant` set nothing is
    // drawn. The board ends as the run left it. True as for search().
    bool find_path(Grid& grid, kit::AnimationWindow& win);
    // One animation step shown in `win`, as find_path shows one.
    void wait(Grid& grid, kit::AnimationWindow& win);

    // The last path found: {row, column} from the cell after the start up to and
    // including the end; empty after a run that found none. Made from the run's own
    // record when first asked for after a run.
    const std::vector<std::vector<int>>& get_final_path() const;
    // The number of entries of get_final_path(): the path's length in moves.
    int path_length() const { return static_cast<int>(path.size()); }
    // The cells the latest run explored: coloured Visited, or found marked by an earlier
    // run where it would have coloured them; as many on a board with marks as on a clean one.
    int explored_cells() const { return explored; }
    // What the last path found costs: the costs of the cells it enters, a diagonal step
    // sqrt(2) times its cell's; 0 without a path.
    double path_cost() const { return cost; }
    // The latest run, as far as the search knows it: all of RunReport but the time and
    // who stopped it.
    RunReport report() const;

    // From now on runs in `other`'s tables instead of its own: finders that never run at
    // the same time can keep one set of tables between them.
    void share_tables(const PathfinderBase& other) { tables = other.tables; }

    // The choices the next runs follow.
    void set_options(const SearchOptions& chosen) { options = chosen; }
    const SearchOptions& search_options() const { return options; }

protected:
    int heuristic(int r, int c, int end_r, int end_c) const {
        return std::abs(r - end_r) + std::abs(c - end_c);
    }

    // The parent links of the latest run that began, one list per row: the cell each cell
    // was taken from, (-1, -1) for the start and the cells it did not take. Made on
    // request; empty before the first run.
    std::vector<std::vector<CellPos>> parent_table() const;

    // A cell of the board in the searches' own tables. Its two halves fit boards of up to
    // 32767 rows and columns.
    struct Spot {
        std::int16_t row;
        std::int16_t col;
    };

    // An open neighbour: the cell, its index and its state.
    struct Neighbour {
        Spot spot;
        int index;
        CellState state;
    };

    // The open neighbours of one cell, in STEPS order.
    struct Neighbours {
        std::array<Neighbour, STEPS.size()> cells{};
        int count = 0;

        bool empty() const { return count == 0; }
        const Neighbour& operator[](int i) const { return cells[static_cast<std::size_t>(i)]; }
    };

    // What one run works on: the board and whom it reports to, its two ends, the board's
    // bounds and tables as fixed when it began (the board must keep its size and costs
    // meanwhile), the moves rule, and whether it was told to stop.
    struct Run {
        Grid& grid;
        StepObserver* observer;
        Spot start;
        Spot end;
        GridView board;
        Moves moves;
        // Where the run lists the cells it colours (SearchTables::coloured).
        int* coloured;
        bool stopped = false;

        int index(Spot cell) const { return board.index_of(cell.row, cell.col); }
        Spot spot(int index) const {
            return {static_cast<std::int16_t>(index / board.cols()),
                    static_cast<std::int16_t>(index % board.cols())};
        }
    };

    // The estimate from a cell to the run's end under the options' heuristic and weight,
    // for the cost-aware loop; calls `body` with it. Defined where a finder needs it, with
    // the heuristics' table (Heuristics.h).
    template <class Body>
    decltype(auto) with_estimate_to_end(const Run& run, Body&& body) const;

    // What expanding a cell came to.
    struct Expansion {
        // The end was reached (and the path drawn), or on_taken stopped the run.
        bool run_over = false;
        // One bit per step of STEPS (bit 0 up): the neighbours taken earlier in the run.
        unsigned taken_before = 0;
    };

    // The tables as a run's innermost loops use them: plain pointers and the run's
    // number, copied once per run into locals that the compiler can keep in registers.
    // Read through the finder, each would be loaded again after every write to a table,
    // since that write might for all the compiler knows have changed it.
    struct Marks {
        std::uint16_t* taken_in;
        int* reached_from;
        std::uint16_t run_number;

        bool is_taken(int index) const { return taken_in[index] == run_number; }
    };
    Marks marks();

    // The algorithm's own loop, from the start (already taken) until it reaches the end
    // (true: the path has been drawn), runs out of cells (false), or finds run.stopped
    // set after a step (whatever it returns then).
    //
    // The loops of breadth-first, greedy and A* come in two forms, chosen per run: one
    // for a run somebody follows, which reports each step, and one for a run nobody
    // follows, whose innermost loop then calls nothing at all.
    virtual bool explore(Run& run) = 0;

    // The open neighbours of a cell under the run's moves rule, for a search that chooses
    // among them.
    template <Moves M>
    static Neighbours open_neighbours(const Run& run, const Marks& marks, Spot cell);
    // Takes an open cell, reached from the cell at index `from`. True when it is the
    // end: the path has then been traced and drawn and the run is over. Any other cell
    // is only marked taken.
    bool take(Run& run, const Marks& marks, int from, const Neighbour& next);
    // Takes the open neighbours of `from` that the moves rule M allows, in STEPS order,
    // handing each one that is not the end to on_taken(neighbour), which answers whether
    // the run goes on.
    template <Moves M, class OnTaken>
    Expansion expand(Run& run, GridView board, const Marks& marks, Spot from, OnTaken on_taken);
    // Colours a cell Visited; in a run somebody follows, reports that as one step.
    template <bool followed>
    void colour_visited(Run& run, int index);
    // For a search that colours only Empty cells: colours the cell, or, where an earlier
    // run left a mark on it, counts it as explored without a colour or a step (which is
    // what the run shows, as it always did). The start and the end are never explored.
    template <bool followed>
    void explore_cell(Run& run, int index);
    // Reports one step; sets run.stopped when the observer ends the run.
    void report_step(Run& run);
    // Tells the run's observer what just happened (in a run nobody follows, nothing).
    template <bool followed>
    void note(const Run& run, SearchEvent::Kind kind, int cell, int side = 0) const {
        if constexpr (followed) {
            if (run.observer != nullptr) run.observer->note({kind, static_cast<std::uint8_t>(side), cell, -1});
        }
    }
    // A cell that joined the frontier, reached from `from` (-1 where a side starts).
    template <bool followed>
    void note_queued(const Run& run, int cell, int from, int side = 0) const {
        if constexpr (followed) {
            if (run.observer != nullptr) {
                run.observer->note({SearchEvent::Kind::Queued, static_cast<std::uint8_t>(side), cell, from});
            }
        }
    }
    // Traces the parent links back from the end, records the path, clears the search
    // marks and draws the path one cell per step.
    void animate_path(Run& run, int end_index);
    // The same for a path already in `path`, for a search that puts its path together
    // otherwise.
    void draw_path(Run& run);
    // What the path just traced costs.
    double path_cost_of(const Run& run) const;

    // How the best-first queue orders cells: by what an entry costs for the moves of its
    // route and its estimate to go.
    struct GreedyRule {
        static constexpr bool counts_moves = false;
        static int total_cost(int /*moves*/, int estimate) { return estimate; }
    };
    struct AStarRule {
        static constexpr bool counts_moves = true;
        static int total_cost(int moves, int estimate) { return moves + estimate; }
    };
    // Expands cells cheapest entry first; a cell is coloured when it leaves the queue.
    template <class Rule, bool followed, Moves M>
    bool best_first_search(Run& run);
    // best_first_search with the run's moves rule and whether anybody follows it.
    template <class Rule>
    bool run_best_first(Run& run);

    // How the cost-aware best-first queue orders cells: by the cost of an entry's route
    // (`cost`, elsewhere "g") and the estimate to go ("h"). A rule that stops on reach
    // ends the run when the end is first reached; the others when the end leaves the
    // queue, which is what makes a cheapest path of the first to arrive.
    struct UniformCostRule {
        static constexpr bool stops_on_reach = false;
        static constexpr bool relaxes = true;
        static double priority(double cost, double /*estimate*/) { return cost; }
    };
    // A* with a (weighted) estimate: a cheapest path when the estimate never overstates.
    struct CostAStarRule {
        static constexpr bool stops_on_reach = false;
        static constexpr bool relaxes = true;
        static double priority(double cost, double estimate) { return cost + estimate; }
    };
    // Greedy best-first by an estimate: the way travelled counts for nothing, and a cell
    // once reached keeps its route.
    struct CostGreedyRule {
        static constexpr bool stops_on_reach = true;
        static constexpr bool relaxes = false;
        static double priority(double /*cost*/, double estimate) { return estimate; }
    };
    // Expands cells cheapest entry first, the cost of a route counted step by step from
    // what each cell entered costs (GridView::step_cost). A cell reached again by a
    // cheaper route takes that route and is queued again; each cell is expanded at most
    // once, and coloured when it is.
    template <class Rule, bool followed, Moves M, class Estimate>
    bool cheapest_first(Run& run, Estimate estimate);
    // cheapest_first with the run's moves rule and whether anybody follows it.
    template <class Rule, class Estimate>
    bool run_cheapest_first(Run& run, Estimate estimate);

    // ---- Tables of the runs, row-major over the board, kept from run to run ----
    // Held apart from the finder, so that the finders of one program can share them
    // (share_tables): the tables of a large map are then paid for once, not once per
    // algorithm.
    struct SearchTables;
    std::shared_ptr<SearchTables> tables;
    // The number of the latest run this finder began. A cell counts as taken in that run
    // only while it carries the run's number, so nothing needs clearing between runs, and
    // finders sharing the tables number their runs in one sequence.
    std::uint16_t run_number = 0;
    // Whether the run numbers began again since this finder's previous run: a table of
    // its own, marked by run number, must then be cleared before this run uses it.
    bool numbers_restarted() const { return restarted; }
    // The path of the latest run, by the cells' indices, from the cell after the start to
    // the end.
    std::vector<int> path;

private:
    // The best-first queue's own entry: eight bytes, the order and the cell. A*'s moves
    // are total_cost less the cell's estimate.
    struct QueuedCell {
        int total_cost;
        Spot cell;

        bool operator>(const QueuedCell& other) const { return total_cost > other.total_cost; }
    };

    // Starts a run: nothing when the board lacks a start or an end. Otherwise the
    // bookkeeping is reset and the start is already taken.
    std::optional<Run> begin_run(Grid& grid, StepObserver* observer);
    // Fits the tables to a board of `cells` cells; they only ever grow.
    void fit_tables(std::size_t cells);
    // Fits the cost-aware loop's tables to the others.
    void fit_cost_tables();

    // The cost-aware queue's entry, in 16 bytes: its order, how far along its route it
    // is (for ties only) and the cell. The route's exact cost is the cell's in cost_so_far:
    // of two entries of one cell, the cheaper has the lower priority (the same estimate
    // added to a lower cost) and so leaves the queue first, and closes the cell.
    struct CostedCell {
        double priority;
        float depth;
        Spot cell;

        // Of two entries of equal priority, the one further along its route leaves first.
        // A*'s entries tie on whole lines of cells across open ground: taking the deeper
        // one heads for the end instead of widening the front. Dijkstra's priority is its
        // cost, so it has no such ties. Worked out without a branch: which way it goes
        // follows the costs, which the processor cannot foresee.
        bool operator>(const CostedCell& other) const {
            return (priority > other.priority) | ((priority == other.priority) & (depth < other.depth));
        }
    };

    // The same in the form get_final_path() gives; made when first asked for.
    mutable std::vector<std::vector<int>> final_path;
    mutable bool final_path_made = true;
    int explored = 0;
    // The cells the latest run coloured Visited itself, listed in tables->coloured.
    int coloured = 0;
    double cost = 0;
    RunOutcome outcome = RunOutcome::NotFound;
    SearchOptions options;
    // The board size of the latest run that began, for the tables' indices.
    int table_rows = 0;
    int table_cols = 0;
    int start_index = -1;
    int end_reached = -1;  // the end's index once that run took it
    bool restarted = false;
    // How often the tables' numbering had begun again when this finder last ran.
    std::uint32_t restarts_seen = 0;
};

// The tables of the runs. Only one finder runs in them at a time: a finder's run is over
// before another begins.
struct PathfinderBase::SearchTables {
    // The number of the run each cell was last taken in; 0 for none.
    std::vector<std::uint16_t> taken_in;
    // The parent links: the index of the cell each taken cell was reached from.
    std::vector<int> reached_from;
    // Breadth-first's queue, the random walk's trail.
    std::vector<Spot> frontier;
    // The cells the run coloured Visited, in order: what clearing its marks looks at.
    std::vector<int> coloured;
    // A*'s queued moves per cell.
    std::vector<int> queued_moves;
    // The cost-aware loop's cost per reached cell, and the cells it expanded (while they
    // carry the run's number).
    std::vector<double> cost_so_far;
    std::vector<std::uint16_t> closed_in;
    MinHeap<QueuedCell> open;
    TiesFirstQueue<CostedCell> cheapest;
    // The number of the latest run begun in the tables, and how often the numbers began
    // again at 1 (the run-numbered tables cleared).
    std::uint16_t last_run = 0;
    std::uint32_t restarts = 0;
};

inline PathfinderBase::Marks PathfinderBase::marks() {
    return {tables->taken_in.data(), tables->reached_from.data(), run_number};
}

// Breadth-first: rings of equal distance around the start.
class PathFinder : public PathfinderBase {
public:
    std::string name() const override { return "BFS"; }
    // Its pseudo-code card (search/PathfinderCards.cpp).
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;

private:
    template <bool followed, Moves M>
    bool breadth_first(Run& run);
};

// Greedy best-first: the queued cell that looks closest to the end.
class GreedyFinder : public PathfinderBase {
public:
    std::string name() const override { return "Greedy"; }
    // Its pseudo-code card (search/PathfinderCards.cpp).
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;
};

// A*: the queued cell with the fewest moves so far plus estimated to go.
class ASTARFinder : public PathfinderBase {
public:
    std::string name() const override { return "A*"; }
    // Its pseudo-code card (search/PathfinderCards.cpp).
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;
};

// Random: a walk onto random open neighbours; from a dead end it resumes at the
// front of its trail.
class RandomFinder : public PathfinderBase {
public:
    std::string name() const override { return "Random"; }
    // Its pseudo-code card (search/PathfinderCards.cpp).
    static const PseudoCode& pseudo_code();

protected:
    bool explore(Run& run) override;

private:
    template <Moves M>
    bool walk(Run& run);
};

// ---- The queue's rules ----
// Those of a binary heap over a growable array with a greater-than comparison, written
// out so that equal costs leave in one order on every platform.

template <class Entry>
void MinHeap<Entry>::push(const Entry& entry) {
    if (count == slots.size()) grow();
    sift_up(count++, entry);
}

template <class Entry>
void MinHeap<Entry>::pop() {
    const Entry last = slots[--count];
    if (count == 0) return;  // the root was the only entry

    const std::size_t size = count;
    std::size_t hole = 0;
    // Walk the hole down, filling it with the smaller child; the right one on a tie. The
    // choice is arithmetic rather than a branch: it follows the costs, which the
    // processor cannot foresee.
    while (2 * hole + 2 < size) {
        const std::size_t right = 2 * hole + 2;
        const std::size_t child = right - static_cast<std::size_t>(slots[right] > slots[right - 1]);
        slots[hole] = slots[child];
        hole = child;
    }
    if (2 * hole + 1 == size - 1) {
        slots[hole] = slots[size - 1];
        hole = size - 1;
    }
    sift_up(hole, last);
}

template <class Entry>
void MinHeap<Entry>::sift_up(std::size_t hole, const Entry& entry) {
    while (hole > 0) {
        const std::size_t up = (hole - 1) / 2;
        if (!(slots[up] > entry)) break;
        slots[hole] = slots[up];
        hole = up;
    }
    slots[hole] = entry;
}

template <class Entry>
void MinHeap<Entry>::grow() {
    slots.resize(std::max<std::size_t>(2 * slots.size(), 64));
}

// ---- The steps every search is made of ----
// Here rather than with the framework's other code, so that a finder in a file of its own
// has them inlined into its loops.

template <Moves M>
SEARCH_INLINE PathfinderBase::Neighbours PathfinderBase::open_neighbours(const Run& run, const Marks& marks, Spot cell) {
    Neighbours open_cells;
    run.board.for_each_step<M>(cell.row, cell.col, [&](int step, int next) SEARCH_INLINE_LAMBDA {
        if (marks.is_taken(next) || !run.board.can_enter(next)) return false;
        const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
        open_cells.cells[static_cast<std::size_t>(open_cells.count++)] = {
            {static_cast<std::int16_t>(cell.row + dr), static_cast<std::int16_t>(cell.col + dc)}, next,
            run.board.state(next)};
        return false;
    });
    return open_cells;
}

SEARCH_INLINE bool PathfinderBase::take(Run& run, const Marks& marks, int from, const Neighbour& next) {
    marks.reached_from[next.index] = from;
    // The end counts as found when it is reached, not when it would be expanded; it is
    // never marked, so it stays open to every other cell beside it.
    if (next.state == CellState::End) {
        end_reached = next.index;
        animate_path(run, next.index);
        return true;
    }
    marks.taken_in[next.index] = marks.run_number;
    return false;
}

template <Moves M, class OnTaken>
SEARCH_INLINE PathfinderBase::Expansion PathfinderBase::expand(Run& run, const GridView board, const Marks& marks,
                                                               Spot from, OnTaken on_taken) {
    Expansion expansion;
    const int row = from.row;
    const int col = from.col;
    const int index = board.index_of(row, col);
    // The neighbours are every search's innermost loop: unrolled, each step's offset is a
    // constant and its bounds test a comparison or two.
    expansion.run_over = board.for_each_step<M>(row, col, [&](int step, int next_index) SEARCH_INLINE_LAMBDA {
        if (marks.is_taken(next_index)) {
            expansion.taken_before |= 1u << step;
            return false;
        }
        const CellState state = board.state(next_index);
        if (!Grid::enterable(state)) return false;
        const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
        const Neighbour next{{static_cast<std::int16_t>(row + dr), static_cast<std::int16_t>(col + dc)},
                             next_index,
                             state};
        return take(run, marks, index, next) || !on_taken(next);
    });
    return expansion;
}

template <bool followed>
SEARCH_INLINE void PathfinderBase::colour_visited(Run& run, int index) {
    run.grid.mark_at(index, CellState::Visited);
    note<followed>(run, SearchEvent::Kind::Coloured, index);
    run.coloured[coloured++] = index;
    ++explored;
    if constexpr (followed) report_step(run);
}

template <bool followed>
SEARCH_INLINE void PathfinderBase::explore_cell(Run& run, int index) {
    const CellState state = run.board.state(index);
    if (state == CellState::Empty) {
        colour_visited<followed>(run, index);
    } else if (state == CellState::Visited || state == CellState::Path) {
        ++explored;
        note<followed>(run, SearchEvent::Kind::Explored, index);
    }
}

// ---- The cost-aware best-first loop ----

template <class Rule, bool followed, Moves M, class Estimate>
bool PathfinderBase::cheapest_first(Run& run, Estimate estimate) {
    const GridView board = run.board;
    fit_cost_tables();
    const Marks reached = marks();
    double* const cost_to = tables->cost_so_far.data();
    std::uint16_t* const closed = tables->closed_in.data();
    TiesFirstQueue<CostedCell>& cheapest = tables->cheapest;
    const std::uint16_t this_run = run_number;
    const int start = run.index(run.start);
    const int end = run.index(run.end);

    const auto finish = [&] {
        end_reached = end;
        animate_path(run, end);
        return !run.stopped;
    };

    cost_to[start] = 0;
    cheapest.clear();
    cheapest.push({Rule::priority(0.0, estimate(run.start)), 0.0F, run.start});
    note_queued<followed>(run, start, -1);
    while (!cheapest.empty()) {
        const CostedCell current = cheapest.take();
        const int index = run.index(current.cell);
        // A cell expanded already: by an entry of a cheaper route, or this entry's own.
        if (closed[index] == this_run) continue;
        const double current_cost = cost_to[index];
        closed[index] = this_run;
        note<followed>(run, SearchEvent::Kind::Expanded, index);
        if (index == end) return finish();
        // Marks of an earlier run, and the start, are expanded as they are.
        explore_cell<followed>(run, index);
        if (run.stopped) return false;
        const bool end_reached_now = board.for_each_step<M>(current.cell.row, current.cell.col, [&](int step, int next) SEARCH_INLINE_LAMBDA {
            if (closed[next] == this_run || !board.can_enter(next)) return false;
            const double next_cost = current_cost + board.step_cost(next, is_diagonal(step));
            if (reached.is_taken(next) && (!Rule::relaxes || next_cost >= cost_to[next])) return false;
            reached.taken_in[next] = this_run;
            reached.reached_from[next] = index;
            cost_to[next] = next_cost;
            if constexpr (Rule::stops_on_reach) {
                if (next == end) return true;
            }
            const auto [dr, dc] = STEPS[static_cast<std::size_t>(step)];
            const Spot spot{static_cast<std::int16_t>(current.cell.row + dr),
                            static_cast<std::int16_t>(current.cell.col + dc)};
            cheapest.push({Rule::priority(next_cost, estimate(spot)), static_cast<float>(next_cost), spot});
            note_queued<followed>(run, next, index);
            return false;
        });
        if (end_reached_now) return finish();
    }
    return false;
}

template <class Rule, class Estimate>
bool PathfinderBase::run_cheapest_first(Run& run, Estimate estimate) {
    return with_moves(run.moves, [&](auto moves) {
        return run.observer != nullptr ? cheapest_first<Rule, true, decltype(moves)::value>(run, estimate)
                                       : cheapest_first<Rule, false, decltype(moves)::value>(run, estimate);
    });
}
