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

#include "References.h"
#include "SearchFixture.h"
#include "search/DijkstraFinder.h"

namespace {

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

// Boards as narrow as a map may be: on two columns a diagonal step and a step sideways
// lie one index apart alike, and the path's cost must still tell them apart.
TEST(CheapestCost, CountsTheDiagonalsOnNarrowBoards) {
    for (const char* text : {"S/./E", "S./../.E", "S./.#/E.", ".S/../E.", "S../.../..E", "S.#/.#./#.E"}) {
        const Grid board = board_from_text(text);
        for (const Moves moves : ALL_MOVES) {
            SCOPED_TRACE(std::string(text) + ", " + moves_name(moves));
            const std::optional<double> expected = reference_cost(board, moves);
            const std::optional<double> found = cheapest_path_cost(board, moves);
            ASSERT_EQ(found.has_value(), expected.has_value());
            if (expected) {
                EXPECT_NEAR(*found, *expected, 1e-9);
            }
        }
    }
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
