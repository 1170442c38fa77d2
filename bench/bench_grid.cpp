#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <string>
#include <system_error>

#include "Grid.h"
#include "mazes/Mazes.h"

namespace {

// The largest board resizing allows, with the start and end in opposite corners.
Grid largest_board_with_start_and_end() {
    Grid grid(GRID_MAX_SIDE, GRID_MAX_SIDE);
    grid.set_cell(0, 0, CellState::Start);
    grid.set_cell(GRID_MAX_SIDE - 1, GRID_MAX_SIDE - 1, CellState::End);
    return grid;
}

void BM_GenerateMaze70(benchmark::State& state) {
    Grid grid = largest_board_with_start_and_end();
    std::srand(1);
    for (auto _ : state) {
        grid.generate_maze();
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_GenerateMaze70)->Unit(benchmark::kMicrosecond);

// Each kind of maze from a recipe, at its first share, a new seed each time.
void BM_GenerateKind70(benchmark::State& state) {
    const MazeKind kind = ALL_MAZE_KINDS[state.range(0)];
    state.SetLabel(maze_kind_word(kind));
    Grid grid = largest_board_with_start_and_end();
    std::uint32_t seed = 1;
    for (auto _ : state) {
        generate_maze(grid, {default_style(kind), seed++});
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_GenerateKind70)->DenseRange(0, static_cast<int>(std::size(ALL_MAZE_KINDS)) - 1)->Unit(benchmark::kMicrosecond);

// One save followed by one load of a generated 70 by 70 maze, through a scratch file.
void BM_SaveAndLoad70(benchmark::State& state) {
    Grid grid = largest_board_with_start_and_end();
    std::srand(1);
    grid.generate_maze();
    const std::string file =
        (std::filesystem::temp_directory_path() / "bench_grid_save.txt").string();
    Grid loaded(20, 20);
    for (auto _ : state) {
        grid.save_to_file(file);
        loaded.load_from_file(file);
        benchmark::DoNotOptimize(loaded);
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_SaveAndLoad70)->Unit(benchmark::kMicrosecond);

}  // namespace
