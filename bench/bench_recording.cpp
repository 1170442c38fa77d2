// Looking back over a long run: a recorded breadth-first search of a quarter of a million
// steps, shown at steps the timeline might be dragged to from one frame to the next (a
// stride of a few hundred steps, back and forth), and one step back at a time. Each shown
// step must cost well under a display frame (16 ms).

#include <benchmark/benchmark.h>

#include <cstddef>

#include "Grid.h"
#include "Pathfinder.h"
#include "search/Recording.h"

namespace {

const Recording& long_run() {
    static const Recording run = [] {
        Grid board(500, 500);
        board.set_cell(0, 0, CellState::Start);
        board.set_cell(499, 499, CellState::End);
        PathFinder bfs;
        return Recording::of(bfs, board);
    }();
    return run;
}

// A drag across the whole timeline and back, a frame's move at a time.
void BM_ScrubLongRun(benchmark::State& state) {
    const Recording& run = long_run();
    RunCursor cursor(run);
    const std::size_t stride = static_cast<std::size_t>(state.range(0));
    std::size_t step = 0;
    bool forward = true;
    for (auto _ : state) {
        if (forward && step + stride > run.steps()) forward = false;
        if (!forward && step < stride) forward = true;
        step = forward ? step + stride : step - stride;
        cursor.go_to(step);
        benchmark::DoNotOptimize(cursor.frontier().size[0]);
    }
    state.counters["steps"] = static_cast<double>(run.steps());
}
BENCHMARK(BM_ScrubLongRun)->Arg(1)->Arg(500)->Unit(benchmark::kMicrosecond);

// From the end to the start and back in one frame: the farthest jump there is.
void BM_JumpAcrossLongRun(benchmark::State& state) {
    const Recording& run = long_run();
    RunCursor cursor(run);
    bool to_end = true;
    for (auto _ : state) {
        cursor.go_to(to_end ? run.steps() : 0);
        to_end = !to_end;
        benchmark::DoNotOptimize(cursor.frontier().size[0]);
    }
}
BENCHMARK(BM_JumpAcrossLongRun)->Unit(benchmark::kMillisecond);

// The largest map there is, open, searched breadth-first: every one of its 4.2 million
// cells is taken, coloured and expanded. The window's cursor follows such a run as it plays;
// an Instant run has it follow all of it at the run's end, measured here, and the first
// step back then costs one step.
const Recording& largest_run() {
    static const Recording run = [] {
        Grid board(2048, 2048);
        board.set_cell(0, 0, CellState::Start);
        board.set_cell(2047, 2047, CellState::End);
        PathFinder bfs;
        return Recording::of(bfs, board);
    }();
    return run;
}

void BM_FollowTheLargestRunToItsEnd(benchmark::State& state) {
    const Recording& run = largest_run();
    for (auto _ : state) {
        RunCursor cursor(run);
        cursor.go_to(run.steps());
        benchmark::DoNotOptimize(cursor.frontier().size[0]);
    }
    state.counters["steps"] = static_cast<double>(run.steps());
    state.counters["recording_bytes"] = run.bytes_per_step() * static_cast<double>(run.steps());
}
BENCHMARK(BM_FollowTheLargestRunToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstStepBackOnTheLargestRun(benchmark::State& state) {
    const Recording& run = largest_run();
    RunCursor cursor(run);
    cursor.go_to(run.steps());
    std::size_t step = run.steps();
    for (auto _ : state) {
        cursor.go_to(--step);
        benchmark::DoNotOptimize(cursor.frontier().size[0]);
    }
}
BENCHMARK(BM_FirstStepBackOnTheLargestRun)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
