// Properties of every path found on random boards, measured against a breadth-first
// distance computed here: each search finds a reachable end with a sound path, and
// breadth-first search and A* find a shortest one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SearchFixture.h"
#include "search/Registry.h"

namespace {

int distance_to_end(const Grid& board) {
    const CellPos end = *board.find_end();
    return distances_from(board, *board.find_start())[end.first][end.second];
}

TEST_F(SearchTest, EverySearchFindsASoundPathAndBreadthFirstAndAStarAShortestOne) {
    instant = true;
    int found = 0;
    for (unsigned board_seed = 1; board_seed <= 400; ++board_seed) {
        const int rows = 5 + static_cast<int>(board_seed % 16);
        const int cols = 5 + static_cast<int>((board_seed * 7) % 17);
        const Grid board = random_board(board_seed, rows, cols, 0.15 + 0.05 * (board_seed % 5));
        const int distance = distance_to_end(board);
        if (distance > 0) ++found;
        for (const Algorithm& entry : algorithms()) {
            const std::unique_ptr<PathfinderBase> finder = entry.make();
            SCOPED_TRACE(finder->name() + " on board " + std::to_string(board_seed) + ": " +
                         board_to_text(board));
            std::srand(board_seed);
            Grid grid = board;
            const bool found_one = finder->find_path(grid, *win);
            // One that may miss a path is held to a sound one where it finds it.
            if (entry.supports.finds_path_when_one_exists) {
                ASSERT_EQ(found_one, distance > 0);
            } else {
                ASSERT_TRUE(!found_one || distance > 0);
            }
            if (!found_one) continue;
            const Path& path = finder->get_final_path();
            expect_sound_path(board, grid, path);
            EXPECT_GE(static_cast<int>(path.size()), distance);
            if (finder->name() == "BFS" || finder->name() == "A*") {
                EXPECT_EQ(static_cast<int>(path.size()), distance);
            }
        }
    }
    EXPECT_GT(found, 150);
}

TEST_F(SearchTest, AStarFindsAShortestPathOnBoardsWithoutWalls) {
    // Without walls the estimate is exact, so no cell is ever first reached the long way.
    instant = true;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const int side = 5 + static_cast<int>(seed % 20);
        const Grid board = random_board(seed, side, side + static_cast<int>(seed % 3), 0.0);
        SCOPED_TRACE("board " + std::to_string(seed) + ": " + board_to_text(board));
        Grid grid = board;
        ASTARFinder finder;
        ASSERT_TRUE(finder.find_path(grid, *win));
        expect_sound_path(board, grid, finder.get_final_path());
        EXPECT_EQ(static_cast<int>(finder.get_final_path().size()), distance_to_end(board));
    }
}

TEST_F(SearchTest, AStarMovesAQueuedCellOntoAShorterRouteFoundLater) {
    // (2,3) is first reached from (2,2), five moves out on the left-hand detour, before
    // (1,3) on the three-move route is expanded. Keeping that first route would report 9
    // moves where 7 suffice; the shorter route must win.
    const std::string board = "..S.#/#.#../...../.##../#E...";
    instant = true;
    Grid grid = board_from_text(board);
    ASTARFinder finder;
    ASSERT_TRUE(finder.find_path(grid, *win));
    EXPECT_EQ(distance_to_end(board_from_text(board)), 7);
    EXPECT_EQ(finder.get_final_path(),
              (Path{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}}));
    EXPECT_EQ(ParentTable::of(finder)[2][3], (CellPos{1, 3}));
}

}  // namespace
