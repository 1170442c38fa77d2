// Our side of the cross-check: reads boards from standard input, runs BFS and A* on each
// without a window, and prints the path lengths (in moves, -1 for none) and the time per run.
//
// Input, per board: "rows cols sr sc er ec" and then rows lines of cols characters
// ('#' wall, '.' free). Output, per board: "bfs_moves astar_moves bfs_us astar_us".

#include <chrono>
#include <iostream>
#include <string>

#include "Pathfinder.h"

namespace {

constexpr int REPETITIONS = 20;

// Microseconds per run, averaged over fresh copies of the board, and the moves found.
std::pair<int, double> measure(PathfinderBase& finder, const Grid& board) {
    int moves = -1;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < REPETITIONS; ++i) {
        Grid grid = board;
        moves = finder.search(grid) ? static_cast<int>(finder.get_final_path().size()) : -1;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
    return {moves, spent.count() / REPETITIONS};
}

}  // namespace

int main() {
    PathFinder bfs;
    ASTARFinder astar;

    int rows = 0, cols = 0, sr = 0, sc = 0, er = 0, ec = 0;
    while (std::cin >> rows >> cols >> sr >> sc >> er >> ec) {
        Grid board(rows, cols);
        for (int r = 0; r < rows; ++r) {
            std::string line;
            std::cin >> line;
            for (int c = 0; c < cols; ++c) {
                if (line.at(c) == '#') board.set_cell(r, c, CellState::Wall);
            }
        }
        board.set_cell(sr, sc, CellState::Start);
        board.set_cell(er, ec, CellState::End);
        const auto [bfs_moves, bfs_us] = measure(bfs, board);
        const auto [astar_moves, astar_us] = measure(astar, board);
        std::cout << bfs_moves << ' ' << astar_moves << ' ' << bfs_us << ' ' << astar_us << '\n';
    }
    return 0;
}
