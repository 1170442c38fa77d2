#include "mazes/RandomWalls.h"

#include <deque>
#include <limits>
#include <vector>

#include "mazes/MazeBoard.h"

namespace {

// Opens the walls of a four-way route from `from` to `to` that crosses the fewest walls
// (a breadth-first search in which an open cell costs nothing to enter and a wall one).
// Four-way, so that the route holds under every moves rule.
void open_fewest_walls_between(Grid& grid, CellPos from, CellPos to) {
    const int cells = grid.get_rows() * grid.get_cols();
    constexpr int UNREACHED = std::numeric_limits<int>::max();
    std::vector<int> walls_crossed(static_cast<std::size_t>(cells), UNREACHED);
    std::vector<int> parent(static_cast<std::size_t>(cells), -1);
    std::deque<int> queue;
    const int source = grid.index_of(from.first, from.second);
    const int target = grid.index_of(to.first, to.second);
    walls_crossed[static_cast<std::size_t>(source)] = 0;
    queue.push_back(source);
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int r = at / grid.get_cols();
        const int c = at % grid.get_cols();
        for (const auto& [dr, dc] : direc) {
            if (!grid.in_bounds(r + dr, c + dc)) continue;
            const int next = grid.index_of(r + dr, c + dc);
            const int wall = grid.can_enter(next) ? 0 : 1;
            const int crossed = walls_crossed[static_cast<std::size_t>(at)] + wall;
            if (crossed >= walls_crossed[static_cast<std::size_t>(next)]) continue;
            walls_crossed[static_cast<std::size_t>(next)] = crossed;
            parent[static_cast<std::size_t>(next)] = at;
            if (wall == 0) {
                queue.push_front(next);
            } else {
                queue.push_back(next);
            }
        }
    }
    for (int at = target; at != source; at = parent[static_cast<std::size_t>(at)]) {
        if (!grid.can_enter(at)) grid.set_cell_at(at, CellState::Empty);
    }
}

}  // namespace

void generate_random_walls(Grid& grid, int density, MazeRandom& random) {
    const BoardEnds ends = placed_ends(grid);
    lay_afresh(grid, CellState::Empty);
    const int cells = grid.get_rows() * grid.get_cols();
    for (int i = 0; i < cells; ++i) {
        if (!is_start_or_end(grid.get_cell_at(i)) && random.chance(density)) grid.set_cell_at(i, CellState::Wall);
    }
    open_fewest_walls_between(grid, ends.start, ends.end);
}
