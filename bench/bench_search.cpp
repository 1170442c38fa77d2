// The four searches without a window, as a run with "Instant" ticked costs the user, on
// the boards of SearchBoards.h, each beside its floor (SearchFloor.h): the same
// exploration done as plainly as it can be, with nothing drawn.
//
// What is timed: the search alone. Each iteration puts the prepared board back (a run
// changes the board it works on), then times one search on it, then times the floor on
// the same board. Timing both in turns keeps their ratio steady on a machine whose speed
// varies under other work. Reported per search: its time per run ("Time"), the floor's
// ("floor_us"), their ratio ("vs_floor"), the path's length and the cells explored. The
// copy of a board alone is timed by the CopyBoard benchmarks.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Grid.h"
#include "Pathfinder.h"
#include "SearchBoards.h"
#include "SearchFloor.h"

namespace {

using Clock = std::chrono::steady_clock;

void CopyBoard(benchmark::State& state, std::size_t which) {
    const Grid& board = search_board(which);
    for (auto _ : state) {
        Grid grid = board;
        benchmark::DoNotOptimize(grid);
    }
}

template <class Finder, class Floor>
void Search(benchmark::State& state, std::size_t which) {
    const Grid& board = search_board(which);
    Finder finder;
    Floor floor;
    Grid grid = board;
    Clock::duration searching{};
    Clock::duration floor_time{};
    for (auto _ : state) {
        grid = board;
        // The random walk takes the same steps in every iteration, and so does its floor.
        std::srand(1);
        const Clock::time_point began = Clock::now();
        const bool found = finder.search(grid);
        const Clock::time_point ended = Clock::now();
        std::srand(1);
        const Clock::time_point floor_began = Clock::now();
        const floor_search::Moves floor_moves = floor.run(board);
        const Clock::time_point floor_ended = Clock::now();

        if (!found || finder.path_length() != floor_moves) {
            state.SkipWithError(found ? "the floor found another path length" : "the search found no path");
            break;
        }
        searching += ended - began;
        floor_time += floor_ended - floor_began;
        state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floor_time).count() / runs;
    state.counters["vs_floor"] = std::chrono::duration<double>(searching).count() /
                                 std::chrono::duration<double>(floor_time).count();
    state.counters["path"] = finder.path_length();
    state.counters["explored"] = finder.explored_cells();
}

template <class Finder, class Floor>
void register_search(const std::string& algorithm) {
    for (std::size_t which = 0; which < std::size(SEARCH_BOARDS); ++which) {
        benchmark::RegisterBenchmark(("Search/" + algorithm + "/" + SEARCH_BOARDS[which].name).c_str(),
                                     Search<Finder, Floor>, which)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

const bool registered = [] {
    for (std::size_t which = 0; which < std::size(SEARCH_BOARDS); ++which) {
        benchmark::RegisterBenchmark((std::string("CopyBoard/") + SEARCH_BOARDS[which].name).c_str(),
                                     CopyBoard, which)
            ->Unit(benchmark::kMicrosecond);
    }
    register_search<PathFinder, floor_search::BreadthFirst>("BFS");
    register_search<GreedyFinder, floor_search::Greedy>("Greedy");
    register_search<ASTARFinder, floor_search::AStar>("AStar");
    register_search<RandomFinder, floor_search::RandomWalk>("Random");
    return true;
}();

}  // namespace
