// What every search shares: the pacing of the animation, the distance estimate, runs that
// cannot start, runs that find nothing, and the end found at once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SearchFixture.h"

namespace {

// Exposes the protected distance estimate.
struct Estimator : PathFinder {
    using PathFinder::heuristic;
};

TEST(Heuristic, IsTheManhattanDistance) {
    struct Case {
        int r, c, end_r, end_c, expected;
    };
    const Case cases[] = {
        {0, 0, 3, 4, 7}, {5, 2, 1, 6, 8}, {4, 4, 4, 4, 0}, {2, 9, 2, 1, 8}, {69, 0, 0, 69, 138},
    };
    const Estimator estimator;
    for (const Case& c : cases) {
        EXPECT_EQ(estimator.heuristic(c.r, c.c, c.end_r, c.end_c), c.expected)
            << "(" << c.r << "," << c.c << ") to (" << c.end_r << "," << c.end_c << ")";
    }
}

using WaitTest = SearchTest;

TEST_F(WaitTest, ShowsOneFrameOfTheBoardPerStepUnlessInstant) {
    Grid grid = board_from_text("S..../.###./.#E#./.#.#./.....");
    watch(grid);
    PathFinder finder;

    finder.wait(grid, *win);
    grid.set_cell(0, 1, CellState::Visited);
    finder.wait(grid, *win);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], "S..../.###./.#E#./.#.#./.....");
    EXPECT_EQ(frames[1], "Sv.../.###./.#E#./.#.#./.....");

    // Instant: no frame and no pause; were the hour-long pause made, the test would hang.
    instant = true;
    animation_step = 3600;
    finder.wait(grid, *win);
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(WaitTest, InstantTickedDuringARunShowsNoFurtherFrame) {
    // The open 5 x 5 breadth-first run shows 23 exploration frames, then 7 path frames.
    for (const std::size_t ticked_after : {1u, 3u, 22u, 23u, 26u, 29u}) {
        SCOPED_TRACE("ticked after frame " + std::to_string(ticked_after));
        instant = false;
        Grid grid = board_from_text("S..../...../...../...../....E");
        watch(grid);
        after_frame = [&](std::size_t count) {
            if (count == ticked_after) instant = true;
        };
        PathFinder finder;
        EXPECT_TRUE(finder.find_path(grid, *win));
        EXPECT_EQ(frames.size(), ticked_after);
        EXPECT_EQ(board_to_text(grid), "S..../*..../*..../*..../****E");
    }
}

TEST_F(SearchTest, InstantRunShowsNoFrameAndLeavesTheFinishedBoard) {
    instant = true;
    for (const auto& finder : all_finders()) {
        SCOPED_TRACE(finder->name());
        Grid grid = board_from_text("S.#../..#../....#/.##../...#E");
        const Grid before = grid;
        watch(grid);
        ASSERT_TRUE(finder->find_path(grid, *win));
        EXPECT_TRUE(frames.empty());
        expect_sound_path(before, grid, finder->get_final_path());
    }
}

TEST_F(SearchTest, RunWithoutStartOrEndChangesNothing) {
    // First a successful run, so that there is a path and a parent table to keep.
    struct Case {
        const char* missing;
        CellPos removed;
    };
    const Case cases[] = {{"end", {4, 4}}, {"start", {0, 0}}};
    for (const Case& c : cases) {
        for (const auto& finder : all_finders()) {
            SCOPED_TRACE(finder->name() + std::string(" without ") + c.missing);
            Grid grid = board_from_text("S.###/#.###/#...#/###.#/###.E");
            ASSERT_TRUE(finder->find_path(grid, *win));
            const Path path = finder->get_final_path();
            const auto parent = ParentTable::of(*finder);
            grid.set_cell(c.removed.first, c.removed.second, CellState::Empty);
            const std::string board = board_to_text(grid);
            watch(grid);

            EXPECT_FALSE(finder->find_path(grid, *win));
            EXPECT_EQ(board_to_text(grid), board);
            EXPECT_EQ(finder->get_final_path(), path);
            EXPECT_EQ(ParentTable::of(*finder), parent);
            EXPECT_TRUE(frames.empty());
        }
    }
}

TEST_F(SearchTest, EnclosedStartFailsWithoutColouringOrFrames) {
    for (const auto& finder : all_finders()) {
        SCOPED_TRACE(finder->name());
        Grid earlier = board_from_text("SE.");
        ASSERT_TRUE(finder->find_path(earlier, *win));

        // Walls left, right and below, the border above.
        Grid grid = board_from_text("#S#../.#.../...../...../....E");
        const std::string board = board_to_text(grid);
        watch(grid);
        EXPECT_FALSE(finder->find_path(grid, *win));
        EXPECT_EQ(board_to_text(grid), board);
        EXPECT_TRUE(frames.empty());
        EXPECT_TRUE(finder->get_final_path().empty()) << "the earlier run's path is still there";
        const std::vector<std::vector<CellPos>> unreached(5, std::vector<CellPos>(5, {-1, -1}));
        EXPECT_EQ(ParentTable::of(*finder), unreached);
    }
}

TEST_F(SearchTest, EndBesideTheStartIsTakenBeforeAnyStep) {
    struct Case {
        const char* board;
        bool random_too;  // the random walk takes the end at once only when it is the
                          // start's one open neighbour
    };
    const Case cases[] = {
        {"...../..E../..S../...../.....", false},
        {"...../..E../.#S#./..#../.....", true},
    };
    for (const Case& c : cases) {
        for (const auto& finder : all_finders()) {
            if (finder->name() == "Random" && !c.random_too) continue;
            SCOPED_TRACE(finder->name() + std::string(" on ") + c.board);
            Grid grid = board_from_text(c.board);
            watch(grid);
            EXPECT_TRUE(finder->find_path(grid, *win));
            EXPECT_EQ(finder->get_final_path(), (Path{{1, 2}}));
            EXPECT_EQ(board_to_text(grid), c.board);
            EXPECT_TRUE(frames.empty());
            EXPECT_EQ(ParentTable::of(*finder)[1][2], (CellPos{2, 2}));
            EXPECT_EQ(ParentTable::of(*finder)[2][2], (CellPos{-1, -1}));
        }
    }
}

TEST_F(SearchTest, FailedRunLeavesEveryReachableCellVisited) {
    // The end is walled into the bottom-right corner.
    const std::string board = "S..../...../..###/..#E./..#..";
    // Those that search from both ends give up once either side has nothing left, and
    // jump point search colours its jump points alone.
    const std::set<std::string> not_exhaustive{"Bidirectional BFS", "Bidirectional Dijkstra", "JPS", "JPS+"};
    for (const auto& finder : all_finders()) {
        if (not_exhaustive.count(finder->name()) != 0) continue;
        SCOPED_TRACE(finder->name());
        std::srand(7);
        Grid grid = board_from_text(board);
        watch(grid);
        EXPECT_FALSE(finder->find_path(grid, *win));
        EXPECT_EQ(board_to_text(grid), "Svvvv/vvvvv/vv###/vv#E./vv#..");
        EXPECT_TRUE(finder->get_final_path().empty());
        // One frame per coloured cell.
        EXPECT_EQ(frames.size(), 15u);
        EXPECT_EQ(ParentTable::of(*finder)[0][0], (CellPos{-1, -1}));
        EXPECT_EQ(ParentTable::of(*finder)[3][4], (CellPos{-1, -1}));
    }
}

}  // namespace
