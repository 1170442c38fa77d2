// The cheapest path's cost under every moves rule, with cells of different costs, against
// a reference written from the rules alone; and the moves and cost a run reports.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <random>
#include <vector>

#include "SearchFixture.h"
#include "search/DijkstraFinder.h"

namespace {

// A board of random walls and random costs (about a third of the cells cost 2 to 9).
Grid costly_board(unsigned seed, int rows, int cols) {
    Grid grid = random_board(seed, rows, cols, 0.2);
    std::mt19937 gen(seed * 7919u + 1);
    std::bernoulli_distribution costly(0.35);
    std::uniform_int_distribution<int> cost(2, MAX_COST);
    for (int i = 0; i < rows * cols; ++i) {
        if (costly(gen)) grid.set_cost(i, cost(gen));
    }
    return grid;
}

// Dijkstra over (row, column) pairs, with the moves rules spelled out as their names say.
std::optional<double> reference_cost(const Grid& grid, Moves moves) {
    const auto open = [&](int r, int c) { return grid.in_bounds(r, c) && grid.get_cell(r, c) != CellState::Wall; };
    const int rows = grid.get_rows();
    const int cols = grid.get_cols();
    std::vector<double> best(static_cast<std::size_t>(rows * cols), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const CellPos start = *grid.find_start();
    const CellPos end = *grid.find_end();
    best[static_cast<std::size_t>(grid.index_of(start.first, start.second))] = 0;
    queue.push({0, grid.index_of(start.first, start.second)});
    while (!queue.empty()) {
        const auto [cost, index] = queue.top();
        queue.pop();
        if (cost > best[static_cast<std::size_t>(index)]) continue;
        const int r = index / cols;
        const int c = index % cols;
        if (CellPos{r, c} == end) return cost;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || !open(r + dr, c + dc)) continue;
                const bool diagonal = dr != 0 && dc != 0;
                if (diagonal) {
                    const int open_beside = int{open(r + dr, c)} + int{open(r, c + dc)};
                    if (moves == Moves::Four) continue;
                    if (moves == Moves::EightNoCornerCutting && open_beside < 2) continue;
                    if (moves == Moves::EightCutCorners && open_beside < 1) continue;
                }
                const int next = grid.index_of(r + dr, c + dc);
                const double step = grid.get_cost(next) * (diagonal ? std::sqrt(2.0) : 1.0);
                if (cost + step < best[static_cast<std::size_t>(next)]) {
                    best[static_cast<std::size_t>(next)] = cost + step;
                    queue.push({cost + step, next});
                }
            }
        }
    }
    return std::nullopt;
}

TEST(CheapestCost, MatchesTheReferenceUnderEveryMovesRule) {
    int with_path = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const Grid board = costly_board(seed, 4 + static_cast<int>(seed % 17), 3 + static_cast<int>(seed % 23));
        for (const Moves moves : ALL_MOVES) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + moves_name(moves));
            const std::optional<double> expected = reference_cost(board, moves);
            const std::optional<double> found = cheapest_path_cost(board, moves);
            ASSERT_EQ(found.has_value(), expected.has_value());
            if (!expected) continue;
            ++with_path;
            EXPECT_NEAR(*found, *expected, 1e-9);
        }
    }
    EXPECT_GT(with_path, 150) << "the boards should mostly have a way through";
}

TEST(CheapestCost, OnUnitCostsFourWayItIsTheBreadthFirstDistance) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const Grid board = random_board(seed, 12, 15, 0.3);
        const CellPos start = *board.find_start();
        const CellPos end = *board.find_end();
        const int moves = distances_from(board, start)[static_cast<std::size_t>(end.first)][static_cast<std::size_t>(end.second)];
        const std::optional<double> cost = cheapest_path_cost(board, Moves::Four);
        EXPECT_EQ(cost.has_value(), moves >= 0) << "seed " << seed;
        if (cost) {
            EXPECT_EQ(*cost, moves) << "seed " << seed;
        }
    }
}

TEST(RunReports, GiveThePathsMovesAndCostApart) {
    // The way round the wall is 6 moves; the cells marked 5 cost five each.
    Grid board = board_from_text("S.../.##./...E");
    board.set_cost(board.index_of(0, 1), 5);
    board.set_cost(board.index_of(0, 2), 5);
    DijkstraFinder dijkstra;
    Grid grid = board;
    ASSERT_TRUE(dijkstra.search(grid));
    const RunReport report = dijkstra.report();
    EXPECT_EQ(report.algorithm, "Dijkstra");
    EXPECT_EQ(report.outcome, RunOutcome::Found);
    EXPECT_EQ(report.moves, 5);  // down round the wall: (1,0), (2,0), (2,1), (2,2), (2,3)
    EXPECT_DOUBLE_EQ(report.cost, 5.0);

    PathFinder bfs;
    grid = board;
    ASSERT_TRUE(bfs.search(grid));
    EXPECT_EQ(bfs.report().moves, 5);
    EXPECT_DOUBLE_EQ(bfs.report().cost, bfs.path_cost());
    EXPECT_GE(bfs.path_cost(), 5.0);

    bfs.set_options({Moves::EightAlways});
    grid = board;
    ASSERT_TRUE(bfs.search(grid));
    EXPECT_EQ(bfs.report().moves_rule, Moves::EightAlways);
    EXPECT_LT(bfs.report().moves, 5) << "diagonals cut the way short";
}

}  // namespace
