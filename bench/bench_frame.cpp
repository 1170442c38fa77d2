// One whole frame of the program, as its main loop makes it between two inputs: the
// board, the side panel and the control panel's widgets drawn and shown, headless. The
// largest board must not make the frame much dearer than the smallest. The same frame in a
// window of another size, and while the window is being resized.

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>

#include "app/Application.h"
#include "FrameBoards.h"
#include "Utils.h"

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

// The window resized for the measurement, and back to the design size afterwards, for the
// benchmarks that follow.
class WindowSize {
public:
    WindowSize(Application& app, int width, int height) : app_(app) { resize(width, height); }
    ~WindowSize() { resize(WINDOW_WIDTH, WINDOW_HEIGHT); }
    WindowSize(const WindowSize&) = delete;
    WindowSize& operator=(const WindowSize&) = delete;

    void resize(int width, int height) {
        app_.window().inject_resize(width, height);
        app_.pass();
    }

private:
    Application& app_;
};

// The largest demo maze in a window of width by height: scaled down to fit a 1366 by 768
// screen, or up to twice the design size, as a 2x display shows it.
void ScaledFrame(benchmark::State& state) {
    Application& app = program();
    app.board() = frame_board(FRAME_BOARD_SIDES[std::size(FRAME_BOARD_SIDES) - 1]);
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const WindowSize sized(app, width, height);
    for (auto _ : state) app.pass();
    state.SetLabel("85 x 85 in " + std::to_string(width) + " x " + std::to_string(height));
}

// Frames while the user drags the window's edge: each at a new size, so that the whole
// frame is painted again and the font rasterised anew for the new scale.
void ResizingFrame(benchmark::State& state) {
    Application& app = program();
    app.board() = frame_board(FRAME_BOARD_SIDES[std::size(FRAME_BOARD_SIDES) - 1]);
    WindowSize sized(app, 1324, 768);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        sized.resize(1324 - step * 3, 768 - step * 2);
    }
    state.SetLabel("85 x 85, from 1324 x 768 down");
}

// A key pressed and let go, a frame each.
void press(Application& app, kit::KeyboardKey key) {
    app.window().inject_key(key, true);
    app.pass();
    app.window().inject_key(key, false);
    app.pass();
}

// The frame with the frontier view on beside the same frame without it, alternating:
// breadth-first search over the largest demo maze, ended and taken a hundred steps back,
// so that a wide frontier, the legend and the timeline are drawn; each measured once the
// change of view has been painted, as the frames are while the user looks at the run.
void FrontierViewFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Application& app = program();
    app.board() = frame_board(FRAME_BOARD_SIDES[std::size(FRAME_BOARD_SIDES) - 1]);
    instant = true;
    press(app, kit::KeyboardKey::ENTER);
    instant = false;
    for (int back = 0; back < 100; ++back) press(app, kit::KeyboardKey::LEFT);
    Clock::duration with_view{};
    Clock::duration without_view{};
    for (auto _ : state) {
        for (const bool view : {false, true}) {
            if (app.frontier_view() != view) press(app, kit::KeyboardKey::V);
            // The frame after the change is painted anew; the one measured is like the
            // frames that follow while the user looks at the run.
            app.pass();
            const Clock::time_point began = Clock::now();
            app.pass();
            (view ? with_view : without_view) += Clock::now() - began;
        }
    }
    if (app.frontier_view()) press(app, kit::KeyboardKey::V);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["view_ms"] = std::chrono::duration<double, std::milli>(with_view).count() / frames;
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(without_view).count() / frames;
    state.counters["view_vs_plain"] =
        std::chrono::duration<double>(with_view).count() / std::chrono::duration<double>(without_view).count();
    state.SetLabel("85 x 85, BFS 100 steps before its end");
}

// A frame of a board the size of the benchmark's widest game map (1491 by 656), fitted
// whole and so drawn as an image, a texel a cell: at rest, and with `range(0)` of its
// open cells recoloured before each frame, as a run at 64 steps a frame recolours them.
void LargeMapFrame(benchmark::State& state) {
    Application& app = program();
    app.board() = large_frame_board();
    app.pass();
    Grid& board = app.board();
    const int cells = board.get_rows() * board.get_cols();
    const auto recoloured = static_cast<int>(state.range(0));
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < recoloured; ++i) {
            // Spread over the board, as a search's front is, by a step prime to its size.
            next = (next + 7919) % cells;
            const CellState s = board.get_cell_at(next);
            if (s == CellState::Empty || s == CellState::Visited) {
                board.set_cell_at(next, s == CellState::Empty ? CellState::Visited : CellState::Empty);
            }
        }
        app.pass();
    }
    state.SetLabel("1491 x 656, " + std::to_string(recoloured) + " cells recoloured a frame");
}

}  // namespace

BENCHMARK(Frame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int side : FRAME_BOARD_SIDES) b->Arg(side);
    })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScaledFrame)->Args({1324, 768})->Args({3000, 1740})->Unit(benchmark::kMillisecond);
BENCHMARK(ResizingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(FrontierViewFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeMapFrame)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond);
