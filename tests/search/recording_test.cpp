// A recorded run shown again: any step's board equals the board of a run stopped there,
// forward and back; the frontier at each step equals the queue of an independent
// breadth-first search; and keeping a run costs few bytes a step. A cursor moved about a
// recording, by any jumps forward and back, shows at each step what a walk forward from
// the start shows there, also on a run of a quarter of a million steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "search/Heuristics.h"
#include "SearchFixture.h"
#include "Utils.h"
#include "search/Recording.h"
#include "search/Registry.h"

namespace {

// The board at every step of a live run, as its observer saw it.
std::vector<std::string> live_steps(PathfinderBase& finder, const Grid& board, const SearchOptions& options) {
    finder.set_options(options);
    Grid grid = board;
    StepRecorder recorder;
    std::srand(11);
    finder.search(grid, &recorder);
    recorder.steps.push_back(board_to_text(grid));  // and as the run left it
    return recorder.steps;
}

TEST(Recording, ShowsEveryStepAsTheLiveRunDidForwardAndBack) {
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const Grid board = random_board(seed, 6 + static_cast<int>(seed % 9), 5 + static_cast<int>(seed % 11),
                                            0.05 * static_cast<double>(seed % 6));
            const Moves moves = ALL_MOVES[seed % ALL_MOVES.size()];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + moves_name(moves));
            const std::vector<std::string> live = live_steps(*finder, board, {moves, default_heuristic(moves), 1.0});

            finder->set_options({moves, default_heuristic(moves), 1.0});
            Grid grid = board;
            std::srand(11);
            const Recording recording = Recording::of(*finder, grid);
            ASSERT_EQ(recording.steps() + 1, live.size());
            EXPECT_EQ(board_to_text(grid), live.back());

            Grid shown = board;
            for (std::size_t step = 1; step <= recording.steps(); ++step) {
                recording.advance(step - 1, step, shown);
                ASSERT_EQ(board_to_text(shown), step == recording.steps() ? live.back() : live[step - 1])
                    << "forward to step " << step;
            }
            // Back, one step at a time, then forward again: the same boards.
            for (std::size_t step = recording.steps(); step-- > 0;) {
                recording.show(step, shown);
                ASSERT_EQ(board_to_text(shown), step == 0 ? board_to_text(board) : live[step - 1]) << "back to step " << step;
            }
        }
    }
}

TEST(Recording, AStepShownEqualsAFreshRunStoppedThere) {
    ASTARFinder astar;
    const Grid board = board_from_text(
        "S........./.######.../........#./.#######../.........#/..######.E");
    Grid grid = board;
    const Recording recording = Recording::of(astar, grid);
    for (std::size_t k = 1; k <= recording.steps(); k += 3) {
        Grid stopped_board = board;
        StepRecorder stopper;
        stopper.stop_at_step = k;
        astar.search(stopped_board, &stopper);
        Grid shown = board;
        recording.show(k, shown);
        EXPECT_EQ(board_to_text(shown), board_to_text(stopped_board)) << "step " << k;
    }
}

// Breadth-first's queue step by step, from its rule: cells join when discovered (each
// discovery is a step), leave when they are expanded.
std::vector<std::set<int>> breadth_first_queues(const Grid& board) {
    const int cols = board.get_cols();
    const CellPos start = *board.find_start();
    std::deque<int> queue{board.index_of(start.first, start.second)};
    std::set<int> seen{queue.front()};
    std::vector<std::set<int>> per_step;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        for (const auto& [dr, dc] : direc) {
            const int r = cell / cols + dr;
            const int c = cell % cols + dc;
            if (!board.in_bounds(r, c) || board.get_cell(r, c) == CellState::Wall) continue;
            const int next = board.index_of(r, c);
            if (!seen.insert(next).second) continue;
            if (board.get_cell(r, c) == CellState::End) return per_step;
            queue.push_back(next);
            per_step.emplace_back(queue.begin(), queue.end());
        }
    }
    return per_step;
}

TEST(Recording, TheFrontierIsBreadthFirstsQueueAtEveryStep) {
    std::size_t compared = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Grid board = random_board(seed, 12, 14, 0.25);
        PathFinder bfs;
        Grid grid = board;
        const Recording recording = Recording::of(bfs, grid);
        const std::vector<std::set<int>> expected = breadth_first_queues(board);
        // After its last step a run goes on to its end (a failed run empties its queue
        // without another cell coloured): the last step shows where the run ended.
        // A run that found the end then draws its path, step by step, its queue as it was.
        const std::size_t exploring = std::min(expected.size(), recording.steps() - 1);
        compared += exploring;
        for (std::size_t step = 1; step <= exploring; ++step) {
            const Recording::Frontier frontier = recording.frontier_at(step);
            std::set<int> shown;
            for (std::size_t i = 0; i < frontier.cells.size(); ++i) {
                if (frontier.cells[i].place == Recording::Place::Frontier) shown.insert(static_cast<int>(i));
            }
            ASSERT_EQ(shown, expected[step - 1]) << "step " << step;
            EXPECT_EQ(frontier.size[0], shown.size());
        }
    }
    EXPECT_GT(compared, 500u);
}

TEST(Recording, KeepsAtMostSixteenBytesAStep) {
    Grid board(1, 1);
    board.load_demo_maze(demo_mazes[3]);
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        Grid grid = board;
        std::srand(5);
        const Recording recording = Recording::of(*finder, grid);
        ASSERT_GT(recording.steps(), 0u);
        EXPECT_LE(recording.bytes_per_step(), 16.0);
    }
}

// What a cursor shows at its step, in a form that compares and prints.
struct Shown {
    std::string board;
    std::vector<std::string> places;  // per cell: place, side, parent, steps
    int last_expanded = -1;
    std::size_t frontier[2] = {0, 0};
    std::size_t closed = 0;
    std::size_t explored = 0;

    static Shown of(const RunCursor& cursor) {
        Shown shown;
        shown.board = board_to_text(cursor.board());
        const Recording::Frontier& known = cursor.frontier();
        for (const Recording::CellPlace& cell : known.cells) {
            shown.places.push_back(std::to_string(static_cast<int>(cell.place)) + "/" + std::to_string(cell.side) + "/" +
                                   std::to_string(cell.parent) + "/" + std::to_string(cell.reached_in) + "/" +
                                   std::to_string(cell.expanded_in));
        }
        shown.last_expanded = known.last_expanded;
        shown.frontier[0] = known.size[0];
        shown.frontier[1] = known.size[1];
        shown.closed = cursor.closed();
        shown.explored = cursor.explored();
        return shown;
    }
    friend bool operator==(const Shown& a, const Shown& b) {
        return a.board == b.board && a.places == b.places && a.last_expanded == b.last_expanded &&
               a.frontier[0] == b.frontier[0] && a.frontier[1] == b.frontier[1] && a.closed == b.closed &&
               a.explored == b.explored;
    }
};

// Every step as a cursor shows it walking forward from the start, one step at a time.
std::vector<Shown> walked_forward(const Recording& recording) {
    RunCursor cursor(recording);
    std::vector<Shown> steps{Shown::of(cursor)};
    for (std::size_t step = 1; step <= recording.steps(); ++step) {
        cursor.go_to(step);
        steps.push_back(Shown::of(cursor));
    }
    return steps;
}

TEST(RunCursor, AnyJumpForwardOrBackShowsWhatTheWalkFromTheStartShowsThere) {
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const Moves moves = ALL_MOVES[seed % ALL_MOVES.size()];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + moves_name(moves));
            finder->set_options({moves, default_heuristic(moves), 1.0});
            Grid grid = random_board(seed, 7 + static_cast<int>(seed % 7), 9, 0.2);
            std::srand(seed);
            const Recording recording = Recording::of(*finder, grid);
            const std::vector<Shown> expected = walked_forward(recording);
            EXPECT_EQ(expected.back().board, board_to_text(grid)) << "the last step is the board as the run left it";

            RunCursor cursor(recording);
            // Back one step at a time from the end: each step undone exactly.
            for (std::size_t step = recording.steps() + 1; step-- > 0;) {
                cursor.go_to(step);
                ASSERT_EQ(Shown::of(cursor), expected[step]) << "back to step " << step;
            }
            // Jumps anywhere, and n steps back then n forward.
            std::mt19937 gen(seed);
            std::uniform_int_distribution<std::size_t> any_step(0, recording.steps());
            for (int jump = 0; jump < 40; ++jump) {
                const std::size_t step = any_step(gen);
                cursor.go_to(step);
                ASSERT_EQ(Shown::of(cursor), expected[step]) << "jump to step " << step;
                const std::size_t back = std::min<std::size_t>(step, 1 + static_cast<std::size_t>(jump) % 5);
                for (std::size_t i = 1; i <= back; ++i) cursor.go_to(step - i);
                for (std::size_t i = back; i-- > 0;) cursor.go_to(step - i);
                ASSERT_EQ(Shown::of(cursor), expected[step]) << back << " back and forward again at step " << step;
            }
        }
    }
}

TEST(RunCursor, AScrubToAStepEqualsAFreshRunStoppedThere) {
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        finder->set_options({Moves::EightNoCornerCutting, Heuristic::Octile, 1.0});
        const Grid board = random_board(7, 11, 13, 0.2);
        Grid grid = board;
        std::srand(3);
        const Recording recording = Recording::of(*finder, grid);
        RunCursor cursor(recording);
        std::mt19937 gen(5);
        // The last step shows the run ended (its last path cell drawn after it), which the
        // walk test holds; every step before it is where a run could be stopped.
        std::uniform_int_distribution<std::size_t> any_step(1, recording.steps() - 1);
        for (int scrub = 0; scrub < 25; ++scrub) {
            const std::size_t step = any_step(gen);
            Grid stopped = board;
            StepRecorder stopper;
            stopper.stop_at_step = step;
            std::srand(3);
            finder->search(stopped, &stopper);
            cursor.go_to(step);
            ASSERT_EQ(board_to_text(cursor.board()), board_to_text(stopped)) << "step " << step;
        }
    }
}

TEST(RunCursor, ALongRunShowsItsStepsAfterJumpsAcrossIt) {
    // An open board of a quarter of a million cells: breadth-first search colours each.
    Grid board(500, 500);
    board.set_cell(0, 0, CellState::Start);
    board.set_cell(499, 499, CellState::End);
    PathFinder bfs;
    Grid grid = board;
    const Recording recording = Recording::of(bfs, grid);
    ASSERT_GT(recording.steps(), 250'000u);
    RunCursor cursor(recording);
    Grid shown = board;
    for (const std::size_t step : {recording.steps(), std::size_t{1}, recording.steps() / 2, recording.steps() / 2 - 1,
                                   recording.steps() - 600, std::size_t{0}, recording.steps() / 3}) {
        cursor.go_to(step);
        recording.show(step, shown);
        ASSERT_EQ(board_to_text(cursor.board()), board_to_text(shown)) << "step " << step;
        if (step == recording.steps()) {
            EXPECT_EQ(cursor.explored(), static_cast<std::size_t>(recording.report().explored));
        }
    }
}

}  // namespace
