// Algorithms raced side by side: each pane, at every step of the race, shows what the
// single run of its algorithm showed at that step (or as it ended, once it has), with that
// run's counters; the panes finish in the order of their runs' lengths; a pane given
// another algorithm, or the race other choices, shows the single run of those.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoMazes.h"
#include "search/Heuristics.h"
#include "SearchFixture.h"
#include "Utils.h"
#include "search/Race.h"
#include "search/Registry.h"

namespace {

// The board at every step of the single run of `name`, and the run's report: what the
// window shows when that algorithm runs alone.
struct SingleRun {
    std::vector<std::string> boards;  // boards[k]: after k steps; the last: as it ended
    RunReport report;
};
SingleRun single_run(const std::string& name, const Grid& board, const SearchOptions& options) {
    const auto finder = find_algorithm(name)->make();
    finder->set_options(options);
    Grid grid = board;
    StepRecorder recorder;
    finder->search(grid, &recorder);
    SingleRun run{{board_to_text(board)}, finder->report()};
    run.boards.insert(run.boards.end(), recorder.steps.begin(), recorder.steps.end());
    run.boards.push_back(board_to_text(grid));
    return run;
}

// A band of dear cells across the middle, so that the cheapest path and the shortest part.
Grid with_costs(Grid board) {
    for (int r = 0; r < board.get_rows(); ++r) board.set_cost(board.index_of(r, board.get_cols() / 2), 9);
    board.set_cost(board.index_of(0, 3), 3);
    return board;
}

const std::vector<std::string> FOUR = {"BFS", "Dijkstra", "A*", "Greedy"};

// Checks every pane of `race` at race steps 0, 1, ... against the single runs, its
// counters included.
void expect_panes_equal_single_runs(Race& race, const std::vector<SingleRun>& single) {
    for (std::size_t step = 0; step <= race.steps(); ++step) {
        race.go_to(step);
        for (std::size_t pane = 0; pane < race.panes(); ++pane) {
            const SingleRun& alone = single[pane];
            // boards[k] after k steps; once the run ended, the board as it ended.
            const std::size_t last = alone.boards.size() - 2;
            const std::size_t shown = step >= last ? last + 1 : step;
            ASSERT_EQ(board_to_text(race.shown(pane).board()), alone.boards[shown])
                << race.algorithm(pane) << " at race step " << step;
        }
    }
    for (std::size_t pane = 0; pane < race.panes(); ++pane) {
        const RunCursor& run = race.shown(pane);
        const RunReport& report = run.recording().report();
        EXPECT_EQ(report.outcome, single[pane].report.outcome) << race.algorithm(pane);
        EXPECT_EQ(report.moves, single[pane].report.moves) << race.algorithm(pane);
        EXPECT_DOUBLE_EQ(report.cost, single[pane].report.cost) << race.algorithm(pane);
        EXPECT_EQ(run.explored(), static_cast<std::size_t>(single[pane].report.explored)) << race.algorithm(pane);
    }
}

TEST(Race, EachPaneShowsTheSingleRunOfItsAlgorithmAtEveryStep) {
    struct Case {
        std::string what;
        Grid board;
        std::vector<std::string> algorithms;
        SearchOptions options;
    };
    Grid demo(1, 1);
    demo.load_demo_maze(demo_mazes[2]);
    std::vector<Case> cases{
        {"Demo Maze: 3", demo, FOUR, {}},
        {"costs, eight moves", with_costs(board_from_text("S........./.##.##..../.........E/..........")),
         FOUR, {Moves::EightNoCornerCutting, Heuristic::Octile, 1.0}},
        {"two panes, no way through", board_from_text("S.#..../..#..../..#...E"), {"A*", "BFS"}, {}},
    };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        cases.push_back({"random board " + std::to_string(seed), random_board(seed, 12, 17, 0.25),
                         {"DFS", "JPS", "Bidirectional BFS", "Bidirectional Dijkstra"},
                         {ALL_MOVES[seed % ALL_MOVES.size()], default_heuristic(ALL_MOVES[seed % ALL_MOVES.size()]), 1.0}});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SingleRun> single;
        for (const std::string& name : c.algorithms) {
            ASSERT_NE(find_algorithm(name), nullptr) << name;
            single.push_back(single_run(name, c.board, c.options));
        }
        Race race(c.board, c.algorithms, c.options);
        ASSERT_EQ(race.panes(), c.algorithms.size());
        std::size_t longest = 0;
        for (const SingleRun& run : single) longest = std::max(longest, run.boards.size() - 2);
        EXPECT_EQ(race.steps(), longest);
        expect_panes_equal_single_runs(race, single);
        // And back again, a step at a time, as a student stepping back sees it.
        for (std::size_t step = race.steps(); step-- > 0;) {
            race.go_to(step);
            for (std::size_t pane = 0; pane < race.panes(); ++pane) {
                const std::size_t last = single[pane].boards.size() - 2;
                ASSERT_EQ(board_to_text(race.shown(pane).board()),
                          single[pane].boards[step >= last ? single[pane].boards.size() - 1 : step])
                    << race.algorithm(pane) << " back at race step " << step;
            }
        }
    }
}

TEST(Race, PanesFinishInTheOrderOfTheirRunsLengthsEqualRunsSharingAPlace) {
    // On an open board greedy heads straight for the end; A* explores a band around the
    // straight line; breadth-first search floods the whole board.
    const Grid open = board_from_text("........../.S......../........../........../......E.../..........");
    Race race(open, {"BFS", "Greedy", "A*", "BFS"}, {});
    const std::size_t greedy = race.shown(1).recording().steps();
    const std::size_t astar = race.shown(2).recording().steps();
    const std::size_t bfs = race.shown(0).recording().steps();
    ASSERT_LT(greedy, astar);
    ASSERT_LT(astar, bfs);

    race.go_to(greedy - 1);
    for (std::size_t pane = 0; pane < race.panes(); ++pane) EXPECT_EQ(race.place(pane), 0) << "nobody finished yet";
    race.go_to(greedy);
    EXPECT_EQ(race.place(1), 1);
    EXPECT_EQ(race.place(2), 0);
    race.go_to(bfs);
    EXPECT_TRUE(race.finished());
    EXPECT_EQ(race.place(1), 1);
    EXPECT_EQ(race.place(2), 2);
    EXPECT_EQ(race.place(0), 3);
    EXPECT_EQ(race.place(3), 3) << "the same run, the same place";
    // Going back takes the places away again.
    race.go_to(astar - 1);
    EXPECT_EQ(race.place(2), 0);
    EXPECT_EQ(race.place(0), 0);
    race.go_to(race.steps() + 50);
    EXPECT_EQ(race.step(), race.steps()) << "no step past the longest run";
}

TEST(Race, AnotherAlgorithmOrOtherChoicesShowTheirSingleRunsAtTheSameStep) {
    const Grid board = board_from_text("S.....#.../.####.#.../......#.../.####...#./........#E");
    Race race(board, FOUR, {});
    race.go_to(9);
    const std::string bfs_at_9 = board_to_text(race.shown(0).board());

    race.set_algorithm(1, "JPS");
    EXPECT_EQ(race.algorithm(1), "JPS");
    EXPECT_EQ(race.step(), 9u);
    EXPECT_EQ(board_to_text(race.shown(0).board()), bfs_at_9) << "the other panes go on as they were";
    const SingleRun jps = single_run("JPS", board, {});
    const std::size_t last = jps.boards.size() - 2;
    EXPECT_EQ(board_to_text(race.shown(1).board()), jps.boards[9 >= last ? last + 1 : 9]);

    const SearchOptions eight{Moves::EightNoCornerCutting, Heuristic::Octile, 1.0};
    race.set_options(eight);
    std::vector<SingleRun> single;
    for (std::size_t pane = 0; pane < race.panes(); ++pane) single.push_back(single_run(race.algorithm(pane), board, eight));
    expect_panes_equal_single_runs(race, single);
}

}  // namespace
