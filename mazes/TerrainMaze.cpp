#include "mazes/TerrainMaze.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "mazes/MazeBoard.h"

namespace {

// Patches grow with the board: their radius up to a tenth of its shorter side, and up to
// two cells on the smallest boards.
int largest_radius(const Grid& grid) { return std::max(2, std::min(grid.get_rows(), grid.get_cols()) / 10); }

}  // namespace

void generate_terrain(Grid& grid, int share, MazeRandom& random) {
    placed_ends(grid);
    lay_afresh(grid, CellState::Empty);
    const int rows = grid.get_rows();
    const int cols = grid.get_cols();
    const int paintable = rows * cols - grid.count_state(CellState::Start) - grid.count_state(CellState::End);
    const int wanted = static_cast<int>(std::lround(paintable * share / 100.0));

    int dear = 0;
    while (dear < wanted) {
        const int centre_r = random.below(rows);
        const int centre_c = random.below(cols);
        const int cost = TERRAIN_COSTS[random.below(static_cast<int>(std::size(TERRAIN_COSTS)))];
        const int radius = 1 + random.below(largest_radius(grid));
        for (int r = std::max(0, centre_r - radius); r <= std::min(rows - 1, centre_r + radius) && dear < wanted; ++r) {
            for (int c = std::max(0, centre_c - radius); c <= std::min(cols - 1, centre_c + radius) && dear < wanted; ++c) {
                const int dr = r - centre_r;
                const int dc = c - centre_c;
                // A ragged edge: the circle's rim widened by a cell here and there.
                if (dr * dr + dc * dc > radius * radius + random.below(radius + 1)) continue;
                const int index = grid.index_of(r, c);
                if (is_start_or_end(grid.get_cell_at(index))) continue;
                if (grid.get_cost(index) == UNIT_COST) ++dear;
                grid.set_cost(index, cost);
            }
        }
    }
}
