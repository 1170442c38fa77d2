// One whole frame of the program, as its main loop makes it between two inputs: the
// board, the side panel and the control panel's widgets drawn and shown, headless. The
// largest board must not make the frame much dearer than the smallest.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Application.h"
#include "FrameBoards.h"

namespace {

Application& program() {
    static const std::unique_ptr<Application> app = [] {
        kit::use_headless_display();
        return std::make_unique<Application>();
    }();
    return *app;
}

void Frame(benchmark::State& state) {
    Application& app = program();
    app.board() = frame_board(static_cast<int>(state.range(0)));
    for (auto _ : state) app.pass();
    state.SetLabel(std::to_string(state.range(0)) + " x " + std::to_string(state.range(0)));
}

}  // namespace

BENCHMARK(Frame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int side : FRAME_BOARD_SIDES) b->Arg(side);
    })
    ->Unit(benchmark::kMillisecond);
