// The random walk: whatever the random values, it finds a reachable end, reports the
// chain of steps that led there, and colours one cell per step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SearchFixture.h"

namespace {

// The non-wall cells the start reaches, the start itself left out.
std::vector<CellPos> reachable_from_start(const Grid& grid) {
    const CellPos start = *grid.find_start();
    const auto dist = distances_from(grid, start);
    std::vector<CellPos> cells;
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) {
            if (dist[r][c] > 0) cells.emplace_back(r, c);
        }
    }
    return cells;
}

TEST_F(SearchTest, RandomWalkFindsTheEndExactlyWhenItIsReachable) {
    instant = true;
    int found = 0;
    int walled_off = 0;
    for (unsigned board_seed = 1; board_seed <= 12; ++board_seed) {
        const double wall_share = 0.2 + 0.05 * (board_seed % 5);
        const Grid board = random_board(board_seed, 10, 12, wall_share);
        const CellPos end = *board.find_end();
        const bool reachable = distances_from(board, *board.find_start())[end.first][end.second] > 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("board " + std::to_string(board_seed) + ", srand " + std::to_string(seed) +
                         ": " + board_to_text(board));
            std::srand(seed);
            Grid grid = board;
            RandomFinder finder;
            ASSERT_EQ(finder.find_path(grid, *win), reachable);
            if (reachable) {
                ++found;
                expect_sound_path(board, grid, finder.get_final_path());
            } else {
                ++walled_off;
                EXPECT_TRUE(finder.get_final_path().empty());
                EXPECT_EQ(cells_in_state(grid, CellState::Visited), reachable_from_start(board));
            }
        }
    }
    // The boards must exercise both outcomes for the check to mean anything.
    EXPECT_GT(found, 0);
    EXPECT_GT(walled_off, 0);
}

TEST_F(SearchTest, RandomWalkShowsOneFramePerStepAndNoneForDeadEnds) {
    // Open boards with pillars: the walk runs into dead ends and resumes elsewhere, which
    // must show nothing; every frame of the walk adds exactly one Visited cell.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("srand " + std::to_string(seed));
        const std::string board = "S.#..../.....#./#.#.#../..#...#/.#..#.E";
        Grid grid = board_from_text(board);
        watch(grid);
        std::srand(seed);
        RandomFinder finder;
        ASSERT_TRUE(finder.find_path(grid, *win));
        const Path& path = finder.get_final_path();
        ASSERT_GE(frames.size(), path.size() - 1);
        const std::size_t walk_frames = frames.size() - (path.size() - 1);
        std::string previous = board;
        for (std::size_t k = 0; k < walk_frames; ++k) {
            EXPECT_EQ(newly_marked(previous, {frames[k]}, 'v').size(), 1u) << "frame " << k;
            previous = frames[k];
        }
        expect_path_drawn_step_by_step(frames, path, 7);
        expect_sound_path(board_from_text(board), grid, path);
    }
}

TEST_F(SearchTest, RandomWalkFollowsAnUnbranchedCorridorInOrder) {
    // The walk has no choice here; a second run over the first one's Path cells steps on
    // them again, so it shows the same frames.
    const std::string board = "S.###/#.###/#...#/###.#/###.E";
    const std::vector<CellPos> corridor = {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 3}};
    const Path path = {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 3}, {4, 4}};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("srand " + std::to_string(seed));
        std::srand(seed);
        Grid grid = board_from_text(board);
        RandomFinder finder;
        for (const char* run : {"first run", "second run"}) {
            SCOPED_TRACE(run);
            const std::string before = board_to_text(grid);
            watch(grid);
            ASSERT_TRUE(finder.find_path(grid, *win));
            EXPECT_EQ(newly_marked(before, frames, 'v'), corridor);
            EXPECT_EQ(frames.size(), corridor.size() + path.size() - 1);
            EXPECT_EQ(finder.get_final_path(), path);
            EXPECT_EQ(board_to_text(grid), "S*###/#*###/#***#/###*#/###*E");
        }
    }
}

}  // namespace
