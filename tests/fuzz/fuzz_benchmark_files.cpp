// Feeds arbitrary bytes to the readers of the grid benchmark's files, as a map (".map")
// and as a scenario file (".scen"), and checks what each accepts: a map within its sides,
// row for row as its characters say, the same again once written back; problems on the
// map they name, in the file's order. The same bytes opened in the window either give a
// board of the map's size, no larger than the window shows, or leave the board, its undo
// copy and its file exactly as they were.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Grid.h"
#include "GridException.h"
#include "files/MapFile.h"
#include "files/ScenarioFile.h"
#include "FuzzSupport.h"
#include "ui/Commands.h"

namespace {

namespace fs = std::filesystem;

bool same_board(const Grid& a, const Grid& b) {
    return same_cells(a, b) && a.get_current_demo() == b.get_current_demo() && a.get_board_file() == b.get_board_file();
}

// A board that differs from anything a map opens as: every state, a file of its own.
Grid starting_board(int rows, int cols, const std::string& file) {
    Grid grid(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) grid.set_cell(r, c, static_cast<CellState>((r + 2 * c) % 6));
    }
    grid.set_current_demo(2);
    grid.set_board_file(file);
    return grid;
}

void check_map(const MapFile& map) {
    if (map.width < 1 || map.width > MAP_MAX_SIDE || map.height < 1 || map.height > MAP_MAX_SIDE) {
        fail("map of " + std::to_string(map.width) + " x " + std::to_string(map.height));
    }
    if (map.rows.size() != static_cast<std::size_t>(map.height) ||
        map.passable.size() != static_cast<std::size_t>(map.height)) {
        fail("rows unlike the height");
    }
    for (std::size_t y = 0; y < map.rows.size(); ++y) {
        if (map.rows[y].size() != static_cast<std::size_t>(map.width) ||
            map.passable[y].size() != static_cast<std::size_t>(map.width)) {
            fail("row " + std::to_string(y) + " unlike the width");
        }
        for (std::size_t x = 0; x < map.rows[y].size(); ++x) {
            if (map.passable[y][x] != map_passable(map.rows[y][x])) fail("a cell read wrong");
        }
    }
}

MapFile read_back(const fs::path& file) {
    try {
        return read_map_file(file.string());
    } catch (const BenchmarkFileError& e) {
        fail(std::string("a map written back is refused: ") + e.what());
    }
}

void check_map_board_and_its_saves(const MapFile& map, const fs::path& input, const fs::path& written) {
    const Grid board = map_board(map);
    if (board.get_rows() != map.height || board.get_cols() != map.width) fail("board of another size");
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const CellState expected = map.passable[y][x] ? CellState::Empty : CellState::Wall;
            if (board.get_cell(y, x) != expected) fail("a cell of the board unlike the map's");
        }
    }
    // Saved back over the map it came from, the map keeps every character and its type.
    fs::copy_file(input, written, fs::copy_options::overwrite_existing);
    try {
        save_board_file(board, written.string());
    } catch (const GridException& e) {
        fail(std::string("a map's board cannot be saved back: ") + e.what());
    }
    const MapFile again = read_back(written);
    if (again.type != map.type || again.rows != map.rows) fail("a map saved back changed");
    // Written as a map of its own, it keeps what can be entered.
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << map_text(board, nullptr);
    }
    if (read_back(written).passable != map.passable) fail("a board written as a map changed");
}

// Opened in the window: the map's board, or everything as it was.
void check_window_opening(const fs::path& input, const std::optional<MapFile>& map) {
    const Grid before = starting_board(13, 17, "before.txt");
    const Grid undo_before = starting_board(7, 5, "undo.txt");
    Grid grid = before;
    Grid backup = undo_before;
    try {
        open_board_file(input.string(), grid, backup);
    } catch (const GridException& e) {
        if (!same_board(grid, before) || !same_board(backup, undo_before)) {
            fail(std::string("a refused map changed the board: ") + e.what());
        }
        if (map && map->width <= BOARD_SHOWN_MAX_SIDE && map->height <= BOARD_SHOWN_MAX_SIDE) {
            fail(std::string("a map the window shows was refused: ") + e.what());
        }
        return;
    }
    if (!map) fail("a map the reader refuses was opened");
    if (grid.get_rows() > BOARD_SHOWN_MAX_SIDE || grid.get_cols() > BOARD_SHOWN_MAX_SIDE) {
        fail("a board larger than the window shows");
    }
    if (grid.get_rows() != map->height || grid.get_cols() != map->width) fail("opened at another size");
    if (grid.get_board_file() != input.string() || grid.get_current_demo() != 2) fail("file or demo wrong");
    if (!same_board(backup, before)) fail("the undo copy is not the board before");
    const int expected_cell = std::min(GRID_AREA_WIDTH / grid.get_cols(), GRID_AREA_HEIGHT / grid.get_rows());
    if (grid.get_cell_size() != expected_cell) fail("cell size " + std::to_string(grid.get_cell_size()));
}

void check_problems(const std::vector<ScenarioProblem>& problems) {
    int previous_line = 1;  // the version line
    for (const ScenarioProblem& p : problems) {
        if (p.line <= previous_line) fail("problems out of the file's order");
        previous_line = p.line;
        if (p.map.empty()) fail("a problem without a map");
        if (p.bucket < 0 || p.start_x < 0 || p.start_y < 0 || p.goal_x < 0 || p.goal_y < 0) {
            fail("a negative field");
        }
        if (p.start_x >= p.map_width || p.goal_x >= p.map_width || p.start_y >= p.map_height ||
            p.goal_y >= p.map_height) {
            fail("a start or goal off its map");
        }
        if (!std::isfinite(p.optimal_length) || p.optimal_length < 0) fail("an optimal length out of range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFiles files("fuzz_benchmark_files", ".map");
    {
        std::ofstream out(files.input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::error_code ignored;
    fs::remove(files.output, ignored);

    std::optional<MapFile> map;
    try {
        map = read_map_file(files.input.string());
    } catch (const BenchmarkFileError& e) {
        if (std::string(e.what()).rfind(files.input.string(), 0) != 0) fail("a complaint without the file's name");
    }
    if (map) {
        check_map(*map);
        check_map_board_and_its_saves(*map, files.input, files.output);
    }
    check_window_opening(files.input, map);

    try {
        check_problems(read_scenario_file(files.input.string()));
    } catch (const BenchmarkFileError& e) {
        if (std::string(e.what()).rfind(files.input.string(), 0) != 0) fail("a complaint without the file's name");
    }
    return 0;
}
