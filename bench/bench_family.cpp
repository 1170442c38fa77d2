// The searches added after the first four, without a window, on the boards of
// SearchBoards.h under four-way moves and under eight with no corner cutting, each beside
// its floor (FamilyFloor.h), timed in turns in each iteration as bench_search.cpp does.
// Reported per search: its time per run ("Time"), the floor's ("floor_us"), their ratio
// ("vs_floor"), the path's moves or cost, and the cells explored.
//
// With PV_LARGE_MAP set to a map file (.map: the benchmark's widest game map, say), Dijkstra
// and its floor also search that whole map under eight moves with no corner cutting, from
// the open cell nearest its top left corner to the one nearest its bottom right.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FamilyFloor.h"
#include "Grid.h"
#include "search/Heuristics.h"
#include "Pathfinder.h"
#include "SearchBoards.h"
#include "files/MapFile.h"
#include "search/Registry.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<PathfinderBase> make_finder(const std::string& name) {
    const Algorithm* entry = find_algorithm(name);
    return entry ? entry->make() : nullptr;
}

// What the floor's answer is compared with: moves for the searches that count moves.
double answer_of(const PathfinderBase& finder, bool counts_moves) {
    return counts_moves ? finder.path_length() : finder.path_cost();
}

template <class Floor>
void Family(benchmark::State& state, const std::string& algorithm, Moves moves, bool counts_moves,
            const Grid& board) {
    const std::unique_ptr<PathfinderBase> finder = make_finder(algorithm);
    finder->set_options({moves, default_heuristic(moves), 1.0});
    Floor floor;
    Grid grid = board;
    Clock::duration searching{};
    Clock::duration floor_time{};
    for (auto _ : state) {
        grid = board;
        const Clock::time_point began = Clock::now();
        const bool found = finder->search(grid);
        const Clock::time_point ended = Clock::now();
        const double floor_answer = floor.run(board);
        const Clock::time_point floor_ended = Clock::now();

        if (!found || std::abs(answer_of(*finder, counts_moves) - floor_answer) > 1e-9) {
            state.SkipWithError(found ? "the floor found another path" : "the search found no path");
            break;
        }
        searching += ended - began;
        floor_time += floor_ended - ended;
        state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floor_time).count() / runs;
    state.counters["vs_floor"] =
        std::chrono::duration<double>(searching).count() / std::chrono::duration<double>(floor_time).count();
    state.counters[counts_moves ? "moves" : "cost"] = answer_of(*finder, counts_moves);
    state.counters["explored"] = finder->explored_cells();
}

template <template <Moves> class Floor, Moves M>
void register_family(const std::string& algorithm, bool counts_moves) {
    for (std::size_t which = 0; which < std::size(SEARCH_BOARDS); ++which) {
        const std::string name = "Family/" + algorithm + "/" + (M == Moves::Four ? "4" : "8") + "/" +
                                 SEARCH_BOARDS[which].name;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State& state) {
                                         Family<Floor<M>>(state, algorithm, M, counts_moves, search_board(which));
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

template <template <Moves> class Floor>
void register_both_rules(const std::string& algorithm, bool counts_moves) {
    register_family<Floor, Moves::Four>(algorithm, counts_moves);
    register_family<Floor, Moves::EightNoCornerCutting>(algorithm, counts_moves);
}

// The map PV_LARGE_MAP names, searched across its largest open part: the start at the
// part's first cell, the end at the cell of it furthest from there in moves. Read on first
// use, since the map reader's own constants may not be made yet while the benchmarks are
// registered.
const Grid& large_map() {
    static const Grid board = [] {
        Grid map = map_board(read_map_file(std::getenv("PV_LARGE_MAP")));
        const int rows = map.get_rows();
        const int cols = map.get_cols();
        std::vector<char> seen(static_cast<std::size_t>(rows * cols), 0);
        std::vector<int> part;
        std::vector<int> largest;
        for (int first = 0; first < rows * cols; ++first) {
            if (seen[static_cast<std::size_t>(first)] != 0 || !map.can_enter(first)) continue;
            // Breadth-first, so that the part's last cell is one furthest from its first.
            part.assign(1, first);
            seen[static_cast<std::size_t>(first)] = 1;
            for (std::size_t head = 0; head < part.size(); ++head) {
                const int r = part[head] / cols;
                const int c = part[head] % cols;
                for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    if (!map.in_bounds(r + dr, c + dc)) continue;
                    const int next = map.index_of(r + dr, c + dc);
                    if (seen[static_cast<std::size_t>(next)] != 0 || !map.can_enter(next)) continue;
                    seen[static_cast<std::size_t>(next)] = 1;
                    part.push_back(next);
                }
            }
            if (part.size() > largest.size()) largest.swap(part);
        }
        map.set_cell_at(largest.front(), CellState::Start);
        map.set_cell_at(largest.back(), CellState::End);
        return map;
    }();
    return board;
}

const bool registered = [] {
    register_both_rules<floor_search::Dijkstra>("Dijkstra", false);
    register_both_rules<floor_search::DepthFirst>("DFS", true);
    register_both_rules<floor_search::BidirectionalBreadthFirst>("Bidirectional BFS", true);
    register_both_rules<floor_search::JumpPoint>("JPS", false);
    if (std::getenv("PV_LARGE_MAP") != nullptr) {
        benchmark::RegisterBenchmark("Family/Dijkstra/8/large_map",
                                     [](benchmark::State& state) {
                                         Family<floor_search::Dijkstra<Moves::EightNoCornerCutting>>(
                                             state, "Dijkstra", Moves::EightNoCornerCutting, false, large_map());
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
