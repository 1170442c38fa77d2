// The random walk: whatever the random values, it finds a reachable end, reports the
// chain of steps that led there, and colours one cell per step; and for given random
// values it walks exactly as its rules say.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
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

// The walk as its rules state it, on a board and the generator as it stands.
struct Walk {
    std::vector<CellPos> coloured;  // in the order the walk stepped onto them
    Path path;
    bool found = false;
    int resumes_with_a_choice = 0;  // dead ends left with two or more cells queued
};

Walk walk_by_the_rules(const Grid& board) {
    const int rows = board.get_rows();
    const int cols = board.get_cols();
    const CellPos start = *board.find_start();
    std::vector<std::vector<bool>> visited(rows, std::vector<bool>(cols, false));
    std::vector<std::vector<CellPos>> parent(rows, std::vector<CellPos>(cols, {-1, -1}));
    // The open neighbours in the order up, down, left, right.
    const auto free_neighbors = [&](CellPos cell) {
        std::vector<CellPos> open;
        for (const auto& [dr, dc] : direc) {
            const int r = cell.first + dr;
            const int c = cell.second + dc;
            if (!board.in_bounds(r, c) || visited[r][c]) continue;
            if (board.get_cell(r, c) != CellState::Wall) open.emplace_back(r, c);
        }
        return open;
    };

    Walk walk;
    std::deque<CellPos> queue{start};
    visited[start.first][start.second] = true;
    CellPos current = start;
    const int max_steps = rows * cols * 10;
    for (int passes = 0; passes < max_steps; ++passes) {
        const std::vector<CellPos> candidates = free_neighbors(current);
        if (candidates.empty()) {
            // A dead end: the front of the queue, dropping cells that cannot branch out;
            // no random number is drawn.
            if (queue.size() >= 2) ++walk.resumes_with_a_choice;
            while (true) {
                if (queue.empty()) return walk;
                current = queue.front();
                queue.pop_front();
                if (!free_neighbors(current).empty()) break;
            }
            queue.push_back(current);
            continue;
        }
        const CellPos next = candidates[std::rand() % static_cast<int>(candidates.size())];
        parent[next.first][next.second] = current;
        if (board.get_cell(next.first, next.second) == CellState::End) {
            for (CellPos pos = next; pos != start; pos = parent[pos.first][pos.second]) {
                walk.path.insert(walk.path.begin(), {pos.first, pos.second});
            }
            walk.found = true;
            return walk;
        }
        visited[next.first][next.second] = true;
        walk.coloured.push_back(next);
        queue.push_back(next);
        current = next;
    }
    return walk;
}

TEST_F(SearchTest, RandomWalkTakesTheStepsItsRulesGiveForTheSameRandomNumbers) {
    // The same random numbers must give the same walk: the choice rand() % n among the
    // open neighbours in up-down-left-right order, the resumption from the front of the
    // queue, and no number drawn in a dead end, which the next number after the run shows.
    int resumes_with_a_choice = 0;
    for (unsigned board_seed = 1; board_seed <= 10; ++board_seed) {
        const Grid board = random_board(board_seed, 9 + static_cast<int>(board_seed % 4), 12,
                                        0.25 + 0.02 * (board_seed % 5));
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("board " + std::to_string(board_seed) + ", srand " + std::to_string(seed) +
                         ": " + board_to_text(board));
            std::srand(seed);
            const Walk expected = walk_by_the_rules(board);
            const int next_number_expected = std::rand();
            resumes_with_a_choice += expected.resumes_with_a_choice;

            std::srand(seed);
            Grid grid = board;
            StepRecorder recorder;
            RandomFinder finder;
            ASSERT_EQ(finder.search(grid, &recorder), expected.found);
            EXPECT_EQ(std::rand(), next_number_expected);
            EXPECT_EQ(newly_marked(board_to_text(board), recorder.steps, 'v'), expected.coloured);
            EXPECT_EQ(finder.get_final_path(), expected.path);
        }
    }
    // Front and back of the queue must have differed often enough to tell them apart.
    EXPECT_GT(resumes_with_a_choice, 20);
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
