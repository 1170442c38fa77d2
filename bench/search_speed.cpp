// The searches timed with nothing but the standard library, so that the same source runs
// natively and compiled to WebAssembly (bench/wasm_speed.sh builds and runs both and sets
// their figures side by side). The boards are those of SearchBoards.h, but for the maze,
// which is carved from a generator of the standard library's (the C library's rand()
// differs between the two builds, and so would the maze).
//
// What is timed, as in the search benchmark: one search at a time, the board put back
// untimed before each, for half a second of searching. The median run is given: a run the
// machine's other work interrupts takes many times as long, and the median passes over
// such runs where a mean would not, so that the two builds can be set side by side on a
// busy machine.
// Printed a line a search and board: the algorithm, the board, microseconds per run, and
// the path's length (the two builds must agree on it).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "DemoMazes.h"
#include "Grid.h"
#include "Pathfinder.h"
#include "SearchBoards.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double MEASURED_SECONDS = 0.5;
constexpr std::size_t MIN_RUNS = 50;

struct NamedBoard {
    std::string name;
    Grid board;
};

std::vector<NamedBoard> boards() {
    std::vector<NamedBoard> made;
    made.push_back({"open70", search_board(0)});
    made.push_back({"walls70", search_board(1)});
    Grid maze = corner_to_corner([](Grid&) {});
    std::mt19937 gen(2);
    maze.generate_maze([&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); });
    made.push_back({"maze70", maze});
    made.push_back({"demo_maze_4", search_board(3)});
    return made;
}

struct Timing {
    double micros_per_run;
    int path;
};

template <class Finder>
Timing time_search(const Grid& board) {
    Finder finder;
    Grid grid = board;
    std::vector<double> runs;
    for (Clock::duration spent{}; spent < std::chrono::duration<double>(MEASURED_SECONDS) || runs.size() < MIN_RUNS;) {
        grid = board;
        std::srand(1);
        const Clock::time_point began = Clock::now();
        if (!finder.search(grid)) {
            std::fprintf(stderr, "a search found no path\n");
            std::exit(1);
        }
        const Clock::duration run = Clock::now() - began;
        spent += run;
        runs.push_back(std::chrono::duration<double, std::micro>(run).count());
    }
    std::nth_element(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2), runs.end());
    return {runs[runs.size() / 2], finder.path_length()};
}

template <class Finder>
void report(const char* algorithm, const std::vector<NamedBoard>& all) {
    for (const NamedBoard& named : all) {
        const Timing timing = time_search<Finder>(named.board);
        std::printf("%s %s %.3f %d\n", algorithm, named.name.c_str(), timing.micros_per_run, timing.path);
        std::fflush(stdout);
    }
}

}  // namespace

int main() {
    const std::vector<NamedBoard> all = boards();
    report<PathFinder>("BFS", all);
    report<GreedyFinder>("Greedy", all);
    report<ASTARFinder>("A*", all);
    report<RandomFinder>("Random", all);
    return 0;
}
