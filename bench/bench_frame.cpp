// One whole frame of the program, as its main loop makes it between two inputs: the
// board, the side panel and the control panel's widgets drawn and shown, headless. The
// largest board must not make the frame much dearer than the smallest.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Application.h"

namespace {

Application& program() {
    static const std::unique_ptr<Application> app = [] {
        kit::use_headless_display();
        return std::make_unique<Application>();
    }();
    return *app;
}

// A board of the given side with every state on it, so that every colour is drawn; the
// largest is the largest demo maze.
Grid board_of(int side) {
    if (side > GRID_MAX_SIDE) {
        Grid grid(GRID_MIN_SIDE, GRID_MIN_SIDE);
        grid.load_demo_maze(demo_mazes[3]);
        return grid;
    }
    Grid grid(side, side);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) grid.set_cell(r, c, static_cast<CellState>((r * 7 + c) % 6));
    }
    return grid;
}

void Frame(benchmark::State& state) {
    Application& app = program();
    app.board() = board_of(static_cast<int>(state.range(0)));
    for (auto _ : state) app.pass();
    state.SetLabel(std::to_string(state.range(0)) + " x " + std::to_string(state.range(0)));
}

}  // namespace

BENCHMARK(Frame)->Arg(20)->Arg(70)->Arg(85)->Unit(benchmark::kMillisecond);
