// What a run reports to its step observer, and how it obeys a stop: the observer sees the
// very boards the window would show, a stop ends the run at once with no path, and a run
// without an observer draws nothing and ends as an instant one does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SearchFixture.h"

namespace {

struct Board {
    const char* name;
    std::string text;
};

// The boards of the order tests, a failing one and two random ones with a way through.
std::vector<Board> boards() {
    return {
        {"open from the corner", "S..../...../...../...../....E"},
        {"open from the centre", "...../...../..S../...../....E"},
        {"end inside a wall ring", "S..../.###./.#E#./.#.#./....."},
        {"end walled off", "S..../...../..###/..#E./..#.."},
        {"random 10 x 12", board_to_text(random_board(3, 10, 12, 0.25))},
        {"random 14 x 9", board_to_text(random_board(8, 14, 9, 0.3))},
    };
}

TEST_F(SearchTest, TheObserverSeesEveryBoardTheWindowShows) {
    for (const Board& b : boards()) {
        for (const auto& finder : all_finders()) {
            SCOPED_TRACE(finder->name() + std::string(" on ") + b.name);
            std::srand(11);
            Grid shown = board_from_text(b.text);
            watch(shown);
            const bool found = finder->find_path(shown, *win);

            std::srand(11);
            Grid observed = board_from_text(b.text);
            StepRecorder recorder;
            EXPECT_EQ(finder->search(observed, &recorder), found);
            EXPECT_EQ(recorder.starts, 1);
            EXPECT_EQ(recorder.board_at_start, b.text);
            EXPECT_EQ(recorder.steps, frames);
            EXPECT_EQ(recorder.outcome, found ? RunOutcome::Found : RunOutcome::NotFound);
            EXPECT_EQ(board_to_text(observed), board_to_text(shown));
        }
    }
}

TEST_F(SearchTest, ExploredCountsTheCellsTheRunColoured) {
    for (const Board& b : boards()) {
        for (const auto& finder : all_finders()) {
            SCOPED_TRACE(finder->name() + std::string(" on ") + b.name);
            std::srand(5);
            Grid grid = board_from_text(b.text);
            StepRecorder recorder;
            finder->search(grid, &recorder);
            EXPECT_EQ(finder->explored_cells(),
                      static_cast<int>(newly_marked(b.text, recorder.steps, 'v').size()));
        }
    }
}

TEST_F(SearchTest, AStopEndsTheRunAtOnceAndReportsNoPath) {
    // Stops at the first step, amid the exploration, at the last cell coloured, at the
    // first path cell and at the last one: whatever the moment, no further step, no
    // path, and the board as the stopping step showed it.
    for (const Board& b : boards()) {
        for (const auto& finder : all_finders()) {
            std::srand(2);
            Grid whole_run = board_from_text(b.text);
            StepRecorder full;
            const bool found = finder->search(whole_run, &full);
            const std::size_t coloured = static_cast<std::size_t>(finder->explored_cells());
            std::vector<std::size_t> stops = {1, (coloured + 1) / 2, coloured};
            if (found && full.steps.size() > coloured) {
                stops.push_back(coloured + 1);
                stops.push_back(full.steps.size());
            }
            for (const std::size_t stop : stops) {
                if (stop == 0 || stop > full.steps.size()) continue;
                SCOPED_TRACE(finder->name() + std::string(" on ") + b.name + ", stopped at step " +
                             std::to_string(stop));
                std::srand(2);
                Grid grid = board_from_text(b.text);
                StepRecorder recorder;
                recorder.stop_at_step = stop;

                EXPECT_FALSE(finder->search(grid, &recorder));
                EXPECT_EQ(recorder.steps.size(), stop);
                EXPECT_EQ(recorder.outcome, RunOutcome::Stopped);
                EXPECT_TRUE(finder->get_final_path().empty());
                EXPECT_EQ(board_to_text(grid), full.steps[stop - 1]);
                EXPECT_EQ(finder->explored_cells(), static_cast<int>(std::min(stop, coloured)));
            }
            // Nothing of a stopped run lingers: the next run is whole.
            std::srand(2);
            Grid again = board_from_text(b.text);
            EXPECT_EQ(finder->search(again), found);
            EXPECT_EQ(board_to_text(again), board_to_text(whole_run));
        }
    }
}

TEST_F(SearchTest, AnObserverCanStopARunBeforeItsFirstStep) {
    for (const auto& finder : all_finders()) {
        SCOPED_TRACE(finder->name());
        const std::string board = "S..../.###./.#E#./.#.#./.....";
        Grid grid = board_from_text(board);
        StepRecorder recorder;
        recorder.refuse_start = true;
        EXPECT_FALSE(finder->search(grid, &recorder));
        EXPECT_TRUE(recorder.steps.empty());
        EXPECT_EQ(recorder.outcome, RunOutcome::Stopped);
        EXPECT_EQ(board_to_text(grid), board);

        // A board without an end is no run at all: nobody is told of one.
        Grid no_end = board_from_text("S..../.....");
        StepRecorder untold;
        EXPECT_FALSE(finder->search(no_end, &untold));
        EXPECT_EQ(untold.starts, 0);
        EXPECT_FALSE(untold.outcome.has_value());
    }
}

TEST_F(SearchTest, ARunThatFailsStillEndsForItsObserver) {
    for (const auto& finder : all_finders()) {
        SCOPED_TRACE(finder->name());
        Grid grid = board_from_text("S..../...../...../...../....E");
        StepRecorder recorder;
        recorder.fail_at_step = 3;
        EXPECT_THROW(finder->search(grid, &recorder), std::runtime_error);
        EXPECT_EQ(recorder.outcome, RunOutcome::Stopped);
        EXPECT_TRUE(finder->get_final_path().empty());
    }
}

TEST_F(SearchTest, WithoutAnObserverARunDrawsNothingAndEndsAsAnInstantOne) {
    for (const Board& b : boards()) {
        for (const auto& finder : all_finders()) {
            SCOPED_TRACE(finder->name() + std::string(" on ") + b.name);
            instant = true;
            std::srand(9);
            Grid instant_run = board_from_text(b.text);
            const bool found = finder->find_path(instant_run, *win);
            const Path path = finder->get_final_path();
            const int explored = finder->explored_cells();

            instant = false;
            std::srand(9);
            Grid grid = board_from_text(b.text);
            watch(grid);
            EXPECT_EQ(finder->search(grid), found);
            EXPECT_TRUE(frames.empty());
            EXPECT_EQ(board_to_text(grid), board_to_text(instant_run));
            EXPECT_EQ(finder->get_final_path(), path);
            EXPECT_EQ(finder->explored_cells(), explored);
        }
    }
}

}  // namespace
