// The searches on a benchmark scenario file's problems, under its rule (eight moves, no
// corner cutting), set beside a tight reference A* written for the purpose: flat tables
// marked by search number, a binary heap, octile estimate, ties to the larger cost so far.
// That is what a search costs at the least on a problem; the shortest problems (bucket 0)
// show what a search pays besides, whatever the map's size.
//
// Registered only with PV_SCENARIOS set to a scenario file (its map found as --scenarios
// finds it):
//   ShortProblems/<algorithm>  the bucket-0 problems, each search beside the reference's,
//                              in turns; "vs_floor" is their ratio
//   AllProblems/<algorithm>    every 25th problem of the file, the same way
//   JumpTable                  building JPS+'s table for the map: its time and "bytes"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"
#include "run/ScenarioRunner.h"
#include "files/MapFile.h"
#include "files/ScenarioFile.h"
#include "search/Heuristics.h"
#include "search/JumpTable.h"
#include "search/Registry.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Problem {
    int start;
    int goal;
    double optimal;
};

// The scenario file's map and problems, read once.
struct ScenarioSet {
    Grid board{GRID_MIN_SIDE, GRID_MIN_SIDE};
    std::vector<Problem> shortest;  // bucket 0
    std::vector<Problem> sampled;   // every 25th
};

const ScenarioSet& scenario_set() {
    static const ScenarioSet set = [] {
        const std::string file = std::getenv("PV_SCENARIOS");
        const std::vector<ScenarioProblem> problems = read_scenario_file(file);
        ScenarioSet read;
        read.board = map_board(read_map_file(scenario_map_file(file, problems, "")));
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const ScenarioProblem& p = problems[i];
            if (p.start_x == p.goal_x && p.start_y == p.goal_y) continue;
            const Problem problem{read.board.index_of(p.start_y, p.start_x), read.board.index_of(p.goal_y, p.goal_x),
                                  p.optimal_length};
            if (p.bucket == 0) read.shortest.push_back(problem);
            if (i % 25 == 0) read.sampled.push_back(problem);
        }
        return read;
    }();
    return set;
}

// The reference: A* under eight moves without corner cutting, nothing but its answer.
class StampedSearch {
public:
    double run(const GridView& board, int start, int goal) {
        const auto cells = static_cast<std::size_t>(board.rows() * board.cols());
        if (stamp.size() < cells) {
            stamp.assign(cells, 0);
            closed.assign(cells, 0);
            cost_to.resize(cells);
        }
        if (++search == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            std::fill(closed.begin(), closed.end(), 0);
            search = 1;
        }
        const int cols = board.cols();
        const int goal_row = goal / cols;
        const int goal_col = goal % cols;
        const auto estimate = [&](int index) {
            const int dr = std::abs(index / cols - goal_row);
            const int dc = std::abs(index % cols - goal_col);
            return std::max(dr, dc) + (DIAGONAL_FACTOR - 1.0) * std::min(dr, dc);
        };
        open.clear();
        stamp[at(start)] = search;
        cost_to[at(start)] = 0;
        open.push({estimate(start), 0, start});
        while (!open.empty()) {
            const Entry current = open.top();
            open.pop();
            if (closed[at(current.cell)] == search || current.cost > cost_to[at(current.cell)]) continue;
            closed[at(current.cell)] = search;
            if (current.cell == goal) return current.cost;
            board.for_each_step<Moves::EightNoCornerCutting>(current.cell / cols, current.cell % cols,
                                                              [&](int step, int next) {
                if (!board.can_enter(next) || closed[at(next)] == search) return false;
                const double cost = current.cost + (is_diagonal(step) ? DIAGONAL_FACTOR : 1.0);
                if (stamp[at(next)] == search && cost >= cost_to[at(next)]) return false;
                stamp[at(next)] = search;
                cost_to[at(next)] = cost;
                open.push({cost + estimate(next), cost, next});
                return false;
            });
        }
        return -1;
    }

private:
    struct Entry {
        double priority;
        double cost;
        int cell;
        bool operator>(const Entry& other) const {
            return priority > other.priority || (priority == other.priority && cost < other.cost);
        }
    };
    static std::size_t at(int index) { return static_cast<std::size_t>(index); }

    std::vector<std::uint32_t> stamp;
    std::vector<std::uint32_t> closed;
    std::vector<double> cost_to;
    std::uint32_t search = 0;
    MinHeap<Entry> open;
};

// One search of the program's on a problem, the board put back after it untimed.
Clock::duration timed_search(PathfinderBase& finder, Grid& board, const Problem& problem, double& length) {
    board.set_cell_at(problem.start, CellState::Start);
    board.set_cell_at(problem.goal, CellState::End);
    const Clock::time_point began = Clock::now();
    finder.search(board);
    const Clock::duration took = Clock::now() - began;
    length = finder.path_cost();
    for (const std::vector<int>& cell : finder.get_final_path()) board.set_cell(cell[0], cell[1], CellState::Empty);
    board.set_cell_at(problem.start, CellState::Empty);
    board.set_cell_at(problem.goal, CellState::Empty);
    return took;
}

void Problems(benchmark::State& state, const std::string& algorithm, bool shortest) {
    const ScenarioSet& set = scenario_set();
    const std::vector<Problem>& problems = shortest ? set.shortest : set.sampled;
    const std::unique_ptr<PathfinderBase> finder = find_algorithm(algorithm)->make();
    finder->set_options({BENCHMARK_MOVES, default_heuristic(BENCHMARK_MOVES), 1.0});
    Grid board = set.board;
    StampedSearch reference;
    const GridView view = set.board.view();
    double length = 0;
    // Grows the tables (and builds JPS+'s) untimed, as the scenario runner does.
    timed_search(*finder, board, problems.front(), length);
    reference.run(view, problems.front().start, problems.front().goal);

    Clock::duration ours{};
    Clock::duration reference_time{};
    for (auto _ : state) {
        for (const Problem& problem : problems) {
            ours += timed_search(*finder, board, problem, length);
            const Clock::time_point began = Clock::now();
            const double floor_length = reference.run(view, problem.start, problem.goal);
            reference_time += Clock::now() - began;
            if (std::abs(length - problem.optimal) > 1e-3 * std::max(1.0, problem.optimal) ||
                std::abs(floor_length - length) > 1e-6 * std::max(1.0, length)) {
                state.SkipWithError("a length differs from the optimal one");
                return;
            }
        }
    }
    const auto per_problem = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations() * problems.size());
    };
    state.counters["us"] = per_problem(ours);
    state.counters["floor_us"] = per_problem(reference_time);
    state.counters["vs_floor"] = per_problem(ours) / per_problem(reference_time);
    state.counters["problems"] = static_cast<double>(problems.size());
}

void JumpTableBuild(benchmark::State& state) {
    const GridView view = scenario_set().board.view();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const jump_points::JumpTable<BENCHMARK_MOVES> table(view);
        bytes = table.bytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

[[maybe_unused]] const bool registered = [] {
    if (std::getenv("PV_SCENARIOS") == nullptr) return false;
    for (const char* algorithm : {"A*", "Dijkstra", "JPS", "JPS+", "Bidirectional Dijkstra"}) {
        benchmark::RegisterBenchmark((std::string("ShortProblems/") + algorithm).c_str(), Problems, algorithm, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("AllProblems/") + algorithm).c_str(), Problems, algorithm, false)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("JumpTable", JumpTableBuild)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
