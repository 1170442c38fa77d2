// A live drag of the start on the largest demo maze (85 by 85), after a run ended: each
// pass of the main loop moves the start one cell, runs the algorithm again at once and
// draws the frame, headless. The pass must fit in a display frame (16 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"
#include "DemoMazes.h"
#include "search/Registry.h"
#include "ui/Settings.h"

namespace {

Application& program() {
    static const std::unique_ptr<Application> app = [] {
        kit::use_headless_display();
        return std::make_unique<Application>();
    }();
    return *app;
}

kit::Point center_of(const Grid& board, CellPos cell) {
    const int size = board.get_cell_size();
    return {GRID_ORIGIN + cell.second * size + size / 2, GRID_ORIGIN + cell.first * size + size / 2};
}

void click_at(Application& app, kit::Point p) {
    app.window().inject_mouse_motion(p);
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    app.pass();
}

// The algorithm at `index` of the list run on "Demo Maze: 4" without animation, as RUN
// runs it with "Instant" ticked.
void run_on_largest_demo(Application& app, std::size_t index) {
    app.board().load_demo_maze(demo_mazes[3]);
    click_at(app, app.panel().algo_list.center());
    const std::optional<kit::Point> option = app.panel().algo_list.option_center(index);
    if (option) click_at(app, *option);
    instant = true;
    click_at(app, app.panel().run_btn.center());
    app.pass();
    instant = false;
}

void LiveEndDrag(benchmark::State& state) {
    Application& app = program();
    const auto index = static_cast<std::size_t>(state.range(0));
    run_on_largest_demo(app, index);
    if (!app.run_control().has_run()) {
        state.SkipWithError("the run did not end");
        return;
    }
    // The start goes back and forth between its cell and an open one beside it.
    const CellPos home = *app.board().find_start();
    std::optional<CellPos> beside;
    for (const auto& [dr, dc] : direc) {
        const CellPos next{home.first + dr, home.second + dc};
        if (app.board().in_bounds(next.first, next.second) &&
            app.board().get_cell(next.first, next.second) != CellState::Wall) {
            beside = next;
        }
    }
    if (!beside) {
        state.SkipWithError("the start has no open cell beside it");
        return;
    }
    app.window().inject_mouse_motion(center_of(app.board(), home));
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        app.window().inject_mouse_motion(center_of(app.board(), away ? *beside : home));
        app.pass();
    }
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    state.SetLabel(algorithms()[index].name + " on Demo Maze: 4, explored " +
                   std::to_string(app.run_control().recorded_run()->report().explored));
}
BENCHMARK(LiveEndDrag)->DenseRange(0, static_cast<int>(algorithms().size()) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
