// The four searches without a window, as a run with "Instant" ticked costs the user: on
// the largest board the user can size (70 x 70, open, corner to corner) and on the
// largest demo maze.
//
// What is timed: each iteration copies the prepared board (a run changes the board it
// works on, so every run needs a fresh one) and runs one search on the copy. The copy
// alone is timed by the CopyBoard benchmarks; subtract it to get the search's own cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Grid.h"
#include "Pathfinder.h"
#include "Utils.h"

namespace {

enum class Board { Open70, DemoMaze3 };

const Grid& prepared(Board which) {
    static const Grid open70 = [] {
        Grid grid(GRID_MAX_SIDE, GRID_MAX_SIDE);
        grid.set_cell(0, 0, CellState::Start);
        grid.set_cell(GRID_MAX_SIDE - 1, GRID_MAX_SIDE - 1, CellState::End);
        return grid;
    }();
    static const Grid maze3 = [] {
        Grid grid(GRID_MIN_SIDE, GRID_MIN_SIDE);
        grid.load_demo_maze(demo_mazes[3]);
        return grid;
    }();
    return which == Board::Open70 ? open70 : maze3;
}

void CopyBoard(benchmark::State& state, Board which) {
    const Grid& board = prepared(which);
    for (auto _ : state) {
        Grid grid = board;
        benchmark::DoNotOptimize(grid);
    }
}

template <class Finder>
void Search(benchmark::State& state, Board which) {
    const Grid& board = prepared(which);
    Finder finder;
    for (auto _ : state) {
        Grid grid = board;
        // The random walk takes the same steps in every iteration.
        std::srand(1);
        if (!finder.search(grid)) state.SkipWithError("the search found no path");
        benchmark::DoNotOptimize(finder.get_final_path().data());
    }
    state.counters["path"] = static_cast<double>(finder.get_final_path().size());
    state.counters["explored"] = finder.explored_cells();
}

struct BoardCase {
    const char* name;
    Board board;
};
constexpr BoardCase BOARDS[] = {{"open70", Board::Open70}, {"demo_maze_3", Board::DemoMaze3}};

template <class Finder>
void register_search(const std::string& algorithm) {
    for (const BoardCase& b : BOARDS) {
        benchmark::RegisterBenchmark(("Search/" + algorithm + "/" + b.name).c_str(), Search<Finder>,
                                     b.board)
            ->Unit(benchmark::kMicrosecond);
    }
}

const bool registered = [] {
    for (const BoardCase& b : BOARDS) {
        benchmark::RegisterBenchmark((std::string("CopyBoard/") + b.name).c_str(), CopyBoard, b.board)
            ->Unit(benchmark::kMicrosecond);
    }
    register_search<PathFinder>("BFS");
    register_search<GreedyFinder>("Greedy");
    register_search<ASTARFinder>("AStar");
    register_search<RandomFinder>("Random");
    return true;
}();

}  // namespace
