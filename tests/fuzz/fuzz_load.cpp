// Feeds arbitrary bytes to the save-file loader and checks that the board stays sound
// whether or not the file is refused: a size the loader allows (or the old one when the
// header was refused), every cell a valid state, and the scale that matches the size.
// A loaded board must also survive a save and a second load unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Grid.h"
#include "GridException.h"
#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// A board that differs from anything a short input loads: not square, every state.
Grid starting_board() {
    Grid grid(13, 17);
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 17; ++c) grid.set_cell(r, c, static_cast<CellState>((r + 2 * c) % 6));
    }
    grid.set_current_demo(2);
    return grid;
}

// Failures that must leave the board exactly as it was.
bool refused_before_resizing(const std::string& message) {
    for (const char* prefix : {"Kan ikke åpne filen: ", "Ugyldig filformat (mangler dimensjoner): ",
                               "Filen inneholder dimensjoner utenfor tillatt område: "}) {
        if (message.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

void check_sound(const Grid& grid) {
    const int rows = grid.get_rows();
    const int cols = grid.get_cols();
    if (rows < GRID_MIN_SIDE || rows > GRID_MAX_SIDE || cols < GRID_MIN_SIDE ||
        cols > GRID_MAX_SIDE) {
        fail("size " + std::to_string(rows) + "x" + std::to_string(cols));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int state = static_cast<int>(grid.get_cell(r, c));
            if (state < 0 || state > max_state) fail("state " + std::to_string(state));
        }
    }
    const int expected = std::min(GRID_AREA_WIDTH / cols, GRID_AREA_HEIGHT / rows);
    if (grid.get_cell_size() != expected) fail("cell size " + std::to_string(grid.get_cell_size()));
    if (grid.get_current_demo() != 2) fail("demo number changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFiles files("fuzz_load", ".txt");
    {
        std::ofstream out(files.input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    const Grid before = starting_board();
    Grid grid = before;
    try {
        grid.load_from_file(files.input.string());
    } catch (const GridException& e) {
        if (refused_before_resizing(e.what())) {
            if (!same_cells(grid, before) || grid.get_cell_size() != before.get_cell_size()) {
                fail(std::string("board changed by a refused header: ") + e.what());
            }
            return 0;
        }
        check_sound(grid);
        return 0;
    }
    check_sound(grid);

    grid.save_to_file(files.output.string());
    Grid reloaded = before;
    reloaded.load_from_file(files.output.string());
    if (!same_cells(grid, reloaded)) fail("a loaded board does not survive a save");
    return 0;
}
