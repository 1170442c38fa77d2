#include "mazes/BraidedMaze.h"

#include <cmath>
#include <utility>
#include <vector>

#include "mazes/MazeBoard.h"

namespace {

// Dead ends among the cell and its four neighbours: the only cells whose count of open
// neighbours changes when the cell opens.
int dead_ends_around(const Grid& grid, CellPos cell) {
    int count = is_dead_end(grid, cell.first, cell.second) ? 1 : 0;
    for (const auto& [dr, dc] : direc) {
        const int r = cell.first + dr;
        const int c = cell.second + dc;
        if (grid.in_bounds(r, c) && is_dead_end(grid, r, c)) ++count;
    }
    return count;
}

// The walls beside `cell` with an open cell right behind them: taking one down joins the
// cell to a passage it did not lead to.
std::vector<CellPos> walls_to_passages(const Grid& grid, CellPos cell) {
    std::vector<CellPos> walls;
    for (const auto& [dr, dc] : direc) {
        const int r = cell.first + dr;
        const int c = cell.second + dc;
        if (!grid.in_bounds(r + dr, c + dc) || grid.get_cell(r, c) != CellState::Wall) continue;
        if (Grid::enterable(grid.get_cell(r + dr, c + dc))) walls.emplace_back(r, c);
    }
    return walls;
}

}  // namespace

bool is_dead_end(const Grid& grid, int r, int c) {
    if (!Grid::enterable(grid.get_cell(r, c))) return false;
    int open = 0;
    for (const auto& [dr, dc] : direc) {
        if (grid.in_bounds(r + dr, c + dc) && Grid::enterable(grid.get_cell(r + dr, c + dc))) ++open;
    }
    return open == 1;
}

void generate_braided_maze(Grid& grid, int share, MazeRandom& random) {
    placed_ends(grid);
    grid.clear_costs();
    grid.generate_maze([&](int n) { return random.below(n); });

    std::vector<CellPos> dead_ends;
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) {
            if (is_dead_end(grid, r, c)) dead_ends.emplace_back(r, c);
        }
    }
    // Opened in a random order, so that the loops spread over the whole board.
    for (std::size_t i = dead_ends.size(); i > 1; --i) {
        std::swap(dead_ends[i - 1], dead_ends[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    }
    const int total = static_cast<int>(dead_ends.size());
    const int to_keep = total - static_cast<int>(std::lround(total * share / 100.0));
    int left = total;
    for (const CellPos& cell : dead_ends) {
        if (left <= to_keep) break;
        if (!is_dead_end(grid, cell.first, cell.second)) continue;  // opened from its neighbour's side
        const std::vector<CellPos> walls = walls_to_passages(grid, cell);
        if (walls.empty()) continue;
        const CellPos wall = walls[static_cast<std::size_t>(random.below(static_cast<int>(walls.size())))];
        const int before = dead_ends_around(grid, wall);
        grid.set_cell(wall.first, wall.second, CellState::Empty);
        left += dead_ends_around(grid, wall) - before;
    }
}
