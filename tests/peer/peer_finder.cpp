// Our side of the cross-check: reads boards from standard input, runs BFS and A* on each
// without a window, and prints the path lengths (in moves, -1 for none) and the time per
// run, and the time per run of each one's floor (bench/SearchFloor.h), which shows how
// fast a search exploring in our order can be at all.
//
// Input, per board: "rows cols sr sc er ec" and then rows lines of cols characters
// ('#' wall, '.' free). Output, per board:
// "bfs_moves astar_moves bfs_us astar_us bfs_floor_us astar_floor_us".
//
//   peer_finder --benchmark-boards   prints the benchmarks' boards (bench/SearchBoards.h)
//                                    in that input form, each after a line "name kind"
//                                    (kind: open, walls or maze), so that the cross-check
//                                    times both sides on the very boards we measure.
//   peer_finder --family             reads boards as above and answers, per board, one line
//                                    per moves rule (in Moves order): tab-separated
//                                    "name=value" of every algorithm of the registry that the
//                                    peer also has, under that rule: the moves of a path for
//                                    the searches that count moves, its cost for those that
//                                    find a cheapest one (A* once per admissible heuristic,
//                                    as "A*/Octile"), whether one was found for greedy
//                                    best-first; -1 for no path.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <iomanip>

#include "search/Heuristics.h"
#include "Pathfinder.h"
#include "SearchBoards.h"
#include "SearchFloor.h"
#include "search/Registry.h"

namespace {

constexpr int REPETITIONS = 20;
// Timed in rounds of REPETITIONS runs; the fastest round counts, the one least disturbed
// by other work on the machine.
constexpr int ROUNDS = 5;

// Microseconds per run of `run_once`, which answers the moves it found.
template <class RunOnce>
std::pair<int, double> measure(RunOnce run_once) {
    int moves = -1;
    double best = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < REPETITIONS; ++i) moves = run_once();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
        best = round == 0 ? spent.count() : std::min(best, spent.count());
    }
    return {moves, best / REPETITIONS};
}

// A search on a fresh copy of the board, as the peer searches a fresh clone of its grid.
std::pair<int, double> measure(PathfinderBase& finder, const Grid& board) {
    return measure([&] {
        Grid grid = board;
        return finder.search(grid) ? finder.path_length() : -1;
    });
}

// A floor leaves the board as it was, so it needs no copy.
template <class Floor>
double floor_micros(Floor& floor, const Grid& board) {
    return measure([&] { return floor.run(board); }).second;
}

const char* short_kind(BoardKind kind) {
    switch (kind) {
        case BoardKind::Open: return "open";
        case BoardKind::RandomWalls: return "walls";
        case BoardKind::Mazes: return "maze";
    }
    return "";
}

void print_benchmark_boards() {
    for (std::size_t which = 0; which < std::size(SEARCH_BOARDS); ++which) {
        const Grid& grid = search_board(which);
        const CellPos start = *grid.find_start();
        const CellPos end = *grid.find_end();
        std::cout << SEARCH_BOARDS[which].name << ' ' << short_kind(SEARCH_BOARDS[which].kind) << '\n'
                  << grid.get_rows() << ' ' << grid.get_cols() << ' ' << start.first << ' ' << start.second
                  << ' ' << end.first << ' ' << end.second << '\n';
        for (int r = 0; r < grid.get_rows(); ++r) {
            for (int c = 0; c < grid.get_cols(); ++c) {
                std::cout << (grid.get_cell(r, c) == CellState::Wall ? '#' : '.');
            }
            std::cout << '\n';
        }
    }
}

// The next board of standard input, if there is one.
std::optional<Grid> read_board() {
    int rows = 0, cols = 0, sr = 0, sc = 0, er = 0, ec = 0;
    if (!(std::cin >> rows >> cols >> sr >> sc >> er >> ec)) return std::nullopt;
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
    return board;
}

// The algorithms the peer has too, by what they are compared on.
enum class Compared { Moves, Cost, Found };
std::optional<Compared> compared(const std::string& name) {
    if (name == "BFS" || name == "Bidirectional BFS") return Compared::Moves;
    if (name == "Greedy") return Compared::Found;
    if (name == "Random" || name == "DFS") return std::nullopt;
    return Compared::Cost;
}

void answer_family() {
    std::cout << std::setprecision(9);
    while (const std::optional<Grid> board = read_board()) {
        for (const Moves moves : ALL_MOVES) {
            for (const Algorithm& entry : algorithms()) {
                const std::optional<Compared> by = compared(entry.name);
                if (!by || (!entry.supports.all_moves && moves != Moves::Four)) continue;
                const auto run = [&](Heuristic heuristic, const std::string& label) {
                    const std::unique_ptr<PathfinderBase> finder = entry.make();
                    finder->set_options({moves, heuristic, 1.0});
                    Grid grid = *board;
                    const bool found = finder->search(grid);
                    std::cout << label << '=';
                    if (*by == Compared::Found) {
                        std::cout << (found ? 1 : 0);
                    } else if (!found) {
                        std::cout << -1;
                    } else if (*by == Compared::Moves) {
                        std::cout << finder->path_length();
                    } else {
                        std::cout << finder->path_cost();
                    }
                    std::cout << '\t';
                };
                if (entry.supports.heuristic && entry.supports.cheapest) {
                    for (const Heuristic heuristic : ALL_HEURISTICS) {
                        if (admissible(heuristic, moves)) run(heuristic, entry.name + "/" + heuristic_name(heuristic));
                    }
                } else {
                    run(default_heuristic(moves), entry.name);
                }
            }
            std::cout << '\n';
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--benchmark-boards") {
        print_benchmark_boards();
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--family") {
        answer_family();
        return 0;
    }
    PathFinder bfs;
    ASTARFinder astar;
    floor_search::BreadthFirst bfs_floor;
    floor_search::AStar astar_floor;

    while (const std::optional<Grid> read = read_board()) {
        const Grid& board = *read;
        const auto [bfs_moves, bfs_us] = measure(bfs, board);
        const auto [astar_moves, astar_us] = measure(astar, board);
        std::cout << bfs_moves << ' ' << astar_moves << ' ' << bfs_us << ' ' << astar_us << ' '
                  << floor_micros(bfs_floor, board) << ' ' << floor_micros(astar_floor, board) << '\n';
    }
    return 0;
}
