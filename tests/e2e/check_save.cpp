// Checks a save file written after a search: it holds one start, one end and a connected
// chain of Path cells leading from the start to the end, of the expected length.
//   check_save <file> shortest|any
// "shortest" also demands the fewest moves the board allows. Prints the path's moves;
// exit code 0 when all holds.

#include <iostream>
#include <string>
#include <vector>

#include "Boards.h"
#include "Grid.h"
#include "GridException.h"
#include "Utils.h"

namespace {

int fail(const std::string& why) {
    std::cerr << "check_save: " << why << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: check_save <file> shortest|any");
    Grid grid(5, 5);
    try {
        grid.load_from_file(argv[1]);
    } catch (const GridException& e) {
        return fail(e.what());
    }
    if (grid.count_state(CellState::Start) != 1 || grid.count_state(CellState::End) != 1) {
        return fail("expected one start and one end");
    }
    const CellPos start = *grid.find_start();
    const CellPos end = *grid.find_end();
    const int path_cells = grid.count_state(CellState::Path);
    const int moves = path_cells + 1;

    // One connected chain: every Path cell, and the end, reached from the start through
    // Path cells alone.
    std::vector<std::vector<bool>> reached(grid.get_rows(), std::vector<bool>(grid.get_cols()));
    std::vector<CellPos> todo = {start};
    int path_reached = 0;
    bool end_reached = false;
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        for (const auto& [dr, dc] : direc) {
            const int nr = r + dr, nc = c + dc;
            if (!grid.in_bounds(nr, nc) || reached[nr][nc]) continue;
            const CellState s = grid.get_cell(nr, nc);
            if (s == CellState::End) end_reached = true;
            if (s != CellState::Path) continue;
            reached[nr][nc] = true;
            ++path_reached;
            todo.push_back({nr, nc});
        }
    }
    if (!end_reached || path_reached != path_cells) {
        return fail("the " + std::to_string(path_cells) +
                    " Path cells do not form one chain from the start to the end");
    }
    const int shortest = distances_from(grid, start)[end.first][end.second];

    const std::string demand = argv[2];
    if (demand == "shortest" && moves != shortest) {
        return fail("a path of " + std::to_string(moves) + " moves; the shortest has " +
                    std::to_string(shortest));
    }
    if (moves < shortest) return fail("a path shorter than the shortest route");
    std::cout << moves << '\n';
    return 0;
}
