// The benchmarks set each search beside a floor (bench/SearchFloor.h): the same algorithm
// written as plainly as it can be. The comparison is fair only while both explore in the
// same order; the length of the path each finds shows it, since greedy search and the
// random walk find paths whose length follows from the order they explored in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "SearchBoards.h"
#include "SearchFixture.h"
#include "SearchFloor.h"

namespace {

// The moves of the path `finder` finds on a copy of `board`, -1 for none, and its
// floor's, both with the process-wide generator seeded alike.
template <class Finder, class Floor>
void expect_same_moves(const Grid& board, unsigned seed, const std::string& where) {
    Finder finder;
    Floor floor;
    Grid grid = board;
    std::srand(seed);
    const int found = finder.search(grid) ? finder.path_length() : -1;
    std::srand(seed);
    EXPECT_EQ(floor.run(board), found) << finder.name() << " on " << where;
}

void expect_every_floor_agrees(const Grid& board, unsigned seed, const std::string& where) {
    expect_same_moves<PathFinder, floor_search::BreadthFirst>(board, seed, where);
    expect_same_moves<GreedyFinder, floor_search::Greedy>(board, seed, where);
    expect_same_moves<ASTARFinder, floor_search::AStar>(board, seed, where);
    expect_same_moves<RandomFinder, floor_search::RandomWalk>(board, seed, where);
}

TEST(Floor, FindsWhatTheSearchFindsOnTheBenchmarkBoards) {
    for (std::size_t which = 0; which < std::size(SEARCH_BOARDS); ++which) {
        expect_every_floor_agrees(search_board(which), 1, SEARCH_BOARDS[which].name);
    }
}

TEST(Floor, FindsWhatTheSearchFindsOnRandomBoards) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const int rows = 2 + static_cast<int>(seed % 29);
        const int cols = 2 + static_cast<int>((seed * 5) % 31);
        const Grid board = random_board(seed, rows, cols, 0.07 * (seed % 6));
        expect_every_floor_agrees(board, seed, "board " + std::to_string(seed) + ": " + board_to_text(board));
    }
}

}  // namespace
