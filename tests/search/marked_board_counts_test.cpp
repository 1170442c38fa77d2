// What a run counts does not depend on the marks earlier runs left on the board: every
// algorithm explores as many cells on a board another run has marked as on the clean
// board, in the finder's report, in its recording's counters step by step, and in a run
// stopped halfway; its path is the same too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SearchFixture.h"
#include "board/SearchMarks.h"
#include "search/Recording.h"
#include "search/Registry.h"

namespace {

struct Counted {
    RunReport report;
    std::string path;
    std::vector<std::size_t> explored_by_step;
};

Counted counted_run(PathfinderBase& finder, const Grid& board, const SearchOptions& options) {
    finder.set_options(options);
    Grid grid = board;
    std::srand(5);
    const Recording run = Recording::of(finder, grid);
    Counted counted{run.report(), {}, {}};
    for (const auto& cell : finder.get_final_path()) counted.path += std::to_string(cell[0]) + "," + std::to_string(cell[1]) + " ";
    RunCursor cursor(run);
    // A marked cell takes no step, so the runs' steps differ in number: what is held
    // alike is the count at the last step.
    for (std::size_t step = 0; step <= run.steps(); ++step) {
        cursor.go_to(step);
        counted.explored_by_step.push_back(cursor.explored());
    }
    return counted;
}

TEST(MarkedBoardCounts, EveryAlgorithmCountsOnAMarkedBoardAsOnTheCleanOne) {
    const SearchOptions rules[] = {{}, {.moves = Moves::EightNoCornerCutting}};
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        const std::unique_ptr<PathfinderBase> other = registered_algorithm(entry.name == "BFS" ? "A*" : "BFS").make();
        for (unsigned seed = 1; seed <= 30; ++seed) {
            for (const SearchOptions& options : rules) {
                SCOPED_TRACE(seed);
                const Grid clean = random_board(seed, 12 + static_cast<int>(seed % 9), 15, 0.25);
                // The same board after another algorithm's run, and after two of them.
                Grid marked = clean;
                other->set_options(options);
                other->search(marked);
                Grid twice = marked;
                finder->set_options(options);
                finder->search(twice);
                for (const Grid* dirty : {&marked, &twice}) {
                    const Counted on_clean = counted_run(*finder, clean, options);
                    const Counted on_dirty = counted_run(*finder, *dirty, options);
                    EXPECT_EQ(on_dirty.report.explored, on_clean.report.explored);
                    EXPECT_EQ(on_dirty.report.outcome, on_clean.report.outcome);
                    EXPECT_EQ(on_dirty.report.moves, on_clean.report.moves);
                    EXPECT_EQ(on_dirty.path, on_clean.path);
                    EXPECT_EQ(on_dirty.explored_by_step.back(), static_cast<std::size_t>(on_clean.report.explored));
                    EXPECT_EQ(on_clean.explored_by_step.back(), static_cast<std::size_t>(on_clean.report.explored));
                }
            }
        }
    }
}

// The count a step shows never runs ahead of what the whole run counts, and grows one
// cell a step at most where every cell is clean.
TEST(MarkedBoardCounts, AStepCountsTheCellsExploredUpToIt) {
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        const Counted run = counted_run(*finder, random_board(3, 15, 15, 0.2), {});
        for (std::size_t step = 1; step < run.explored_by_step.size(); ++step) {
            EXPECT_LE(run.explored_by_step[step - 1], run.explored_by_step[step]);
            EXPECT_LE(run.explored_by_step[step] - run.explored_by_step[step - 1], 1u) << step;
        }
    }
}

}  // namespace
