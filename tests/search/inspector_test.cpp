// The cell inspector's numbers against references from the rules: g is the cheapest cost
// (or fewest moves) of reaching a cell, for every cell a search that promises cheapest
// routes has closed (for jump point search, the end); h is the heuristic's distance to the end; f is g plus the weighted h
// where the queue orders by that; and a cell the run never reached says so.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Boards.h"
#include "search/Heuristics.h"
#include "References.h"
#include "SearchFixture.h"
#include "search/Inspector.h"
#include "search/Recording.h"
#include "search/Registry.h"

namespace {

struct Inspected {
    Recording recording;
    Recording::Frontier known;
    Grid shown;
};

Inspected record(const Algorithm& entry, const Grid& board, const SearchOptions& options) {
    const std::unique_ptr<PathfinderBase> finder = entry.make();
    finder->set_options(options);
    Grid grid = board;
    Recording recording = Recording::of(*finder, grid);
    Recording::Frontier known = recording.frontier_at(recording.steps());
    return {std::move(recording), std::move(known), grid};
}

TEST(Inspector, GOfEveryClosedCellIsItsCheapestCostForSearchesThatPromiseIt) {
    struct Case {
        const char* algorithm;
        bool costly;  // a board with costs, which the algorithm counts
    };
    const Case cases[] = {{"Dijkstra", true}, {"A*", true}, {"JPS", false}, {"BFS", false}};
    std::size_t checked = 0;
    for (const Case& c : cases) {
        const Algorithm& entry = registered_algorithm(c.algorithm);
        for (const Moves moves : ALL_MOVES) {
            // Breadth-first counts moves: a diagonal is one, as a straight step is.
            if (std::string(c.algorithm) == "BFS" && moves != Moves::Four) continue;
            for (unsigned seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(std::string(c.algorithm) + ", " + moves_name(moves) + ", seed " + std::to_string(seed));
                const Grid board = c.costly ? costly_board(seed, 14, 17) : random_board(seed, 14, 17, 0.25);
                const Inspected run = record(entry, board, {moves, default_heuristic(moves), 1.0});
                const std::vector<double> expected = reference_distances(board, moves, !c.costly);
                const QueueOrder order = queue_order(entry, {moves, default_heuristic(moves), 1.0});
                // A jump point may lie on a cheaper route the search jumped along without
                // stopping there: only the end's g is the cheapest for jump point search.
                const bool end_only = std::string(c.algorithm) == "JPS";
                const CellPos end = *board.find_end();
                for (std::size_t i = 0; i < run.known.cells.size(); ++i) {
                    if (run.known.cells[i].place != Recording::Place::Expanded) continue;
                    if (end_only && static_cast<int>(i) != board.index_of(end.first, end.second)) continue;
                    const CellInspection cell = inspect(run.recording, run.known, run.shown, static_cast<int>(i), order);
                    ASSERT_NEAR(cell.g, expected[i], 1e-9) << "cell " << i;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1500u);
}

TEST(Inspector, HIsTheChosenEstimateToTheEndAndFWeighsItWhereTheQueueOrdersByBoth) {
    const Grid board = random_board(5, 12, 15, 0.2);
    const CellPos end = *board.find_end();
    for (const Heuristic heuristic : ALL_HEURISTICS) {
        for (const char* name : {"A*", "Greedy", "Dijkstra"}) {
            SCOPED_TRACE(std::string(name) + ", " + heuristic_name(heuristic));
            const Algorithm& entry = registered_algorithm(name);
            const SearchOptions options{Moves::EightNoCornerCutting, heuristic, 1.5};
            const Inspected run = record(entry, board, options);
            const QueueOrder order = queue_order(entry, options);
            for (std::size_t i = 0; i < run.known.cells.size(); ++i) {
                if (run.known.cells[i].place == Recording::Place::Unreached) continue;
                const CellInspection cell = inspect(run.recording, run.known, run.shown, static_cast<int>(i), order);
                const double dr = std::abs(cell.position.first - end.first);
                const double dc = std::abs(cell.position.second - end.second);
                const double longer = std::max(dr, dc);
                const double shorter = std::min(dr, dc);
                double h = longer;
                if (heuristic == Heuristic::Manhattan) h = dr + dc;
                if (heuristic == Heuristic::Octile) h = longer + (std::sqrt(2.0) - 1) * shorter;
                if (heuristic == Heuristic::Euclidean) h = std::sqrt(dr * dr + dc * dc);
                if (std::string(name) == "Dijkstra") {
                    EXPECT_FALSE(cell.h);
                    EXPECT_FALSE(cell.f);
                    continue;
                }
                ASSERT_TRUE(cell.h);
                EXPECT_NEAR(*cell.h, h, 1e-9);
                if (std::string(name) == "A*") {
                    ASSERT_TRUE(cell.f);
                    EXPECT_NEAR(*cell.f, cell.g + 1.5 * h, 1e-9);
                } else {
                    EXPECT_FALSE(cell.f);  // greedy orders by h alone
                }
            }
        }
    }
}

TEST(Inspector, TheBoxSaysWhereACellStandsAndWhenOrThatTheRunNeverReachedIt) {
    // Breadth-first on a corridor: (0, 2) is reached from (0, 1) in the second step.
    const Grid board = board_from_text("S...E/#####/.....");
    const Algorithm& bfs = registered_algorithm("BFS");
    const SearchOptions options{};
    const QueueOrder order = queue_order(bfs, options);
    const std::unique_ptr<PathfinderBase> finder = bfs.make();
    Grid grid = board;
    const Recording recording = Recording::of(*finder, grid);

    Grid shown = board;
    recording.show(2, shown);
    const Recording::Frontier known = recording.frontier_at(2);
    EXPECT_EQ(inspection_lines(inspect(recording, known, shown, board.index_of(0, 2), order)),
              (std::vector<std::string>{"Cell (0, 2): explored, costs 1", "In the frontier", "g 2",
                                        "Reached from (0, 1)", "Reached in step 2"}));
    EXPECT_EQ(inspection_lines(inspect(recording, known, shown, board.index_of(0, 1), order)),
              (std::vector<std::string>{"Cell (0, 1): explored, costs 1", "Closed (expanded)", "g 1",
                                        "Reached from (0, 0)", "Reached in step 1, expanded in step 2"}));
    EXPECT_EQ(inspection_lines(inspect(recording, known, shown, board.index_of(2, 2), order)),
              (std::vector<std::string>{"Cell (2, 2): open, costs 1", "Not reached by this run"}));
}

}  // namespace
