// The algorithms beyond the first four, and A* and greedy with their heuristics, each
// against a reference written from its rules: the costs of the searches that promise a
// cheapest path, under every moves rule and with costs where they count them; the moves
// of bidirectional breadth-first; depth-first's order.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/Heuristics.h"
#include "References.h"
#include "SearchFixture.h"
#include "search/BidirectionalBfsFinder.h"
#include "search/BidirectionalDijkstraFinder.h"
#include "search/DepthFirstFinder.h"
#include "search/JumpPointFinder.h"
#include "search/Registry.h"

namespace {

struct Searched {
    bool found = false;
    int moves = 0;
    double cost = 0;  // as the finder reports it
};

Searched run_on(PathfinderBase& finder, const Grid& board, const SearchOptions& options) {
    finder.set_options(options);
    Grid grid = board;
    Searched result;
    result.found = finder.search(grid);
    if (!result.found) return result;
    const double walked = checked_path_cost(board, finder.get_final_path(), options.moves);
    result.moves = finder.path_length();
    result.cost = finder.path_cost();
    EXPECT_NEAR(result.cost, walked, 1e-9) << "the reported cost is the path's";
    return result;
}

// Every board of the tests below: random walls, sparse to dense, with or without random
// costs, of many shapes; some have no way through.
template <class Check>
void on_random_boards(bool with_costs, Check check) {
    for (unsigned seed = 1; seed <= 80; ++seed) {
        const int rows = 3 + static_cast<int>(seed % 29);
        const int cols = 2 + static_cast<int>((seed * 7) % 31);
        const double walls = 0.05 * static_cast<double>(seed % 7);
        const Grid board = with_costs ? costly_board(seed, rows, cols) : random_board(seed, rows, cols, walls);
        for (const Moves moves : ALL_MOVES) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + moves_name(moves));
            check(board, moves);
        }
    }
}

TEST(CheapestPaths, EachSearchThatPromisesOneFindsItUnderEveryRule) {
    for (const bool with_costs : {false, true}) {
        SCOPED_TRACE(with_costs ? "with costs" : "every cell costs one");
        for (const Algorithm& entry : algorithms()) {
            if (!entry.supports.cheapest || (with_costs && !entry.supports.costs)) continue;
            SCOPED_TRACE(entry.name);
            const std::unique_ptr<PathfinderBase> finder = entry.make();
            on_random_boards(with_costs, [&](const Grid& board, Moves moves) {
                const std::optional<double> expected = reference_cost(board, moves);
                const Searched found = run_on(*finder, board, {moves, default_heuristic(moves), 1.0});
                ASSERT_EQ(found.found, expected.has_value());
                if (expected) {
                    EXPECT_NEAR(found.cost, *expected, 1e-9);
                }
            });
        }
    }
}

TEST(CheapestPaths, AStarStaysCheapestWithEveryAdmissibleHeuristic) {
    ASTARFinder astar;
    on_random_boards(true, [&](const Grid& board, Moves moves) {
        const std::optional<double> expected = reference_cost(board, moves);
        for (const Heuristic heuristic : ALL_HEURISTICS) {
            SCOPED_TRACE(heuristic_name(heuristic));
            const Searched found = run_on(astar, board, {moves, heuristic, 1.0});
            ASSERT_EQ(found.found, expected.has_value());
            if (!expected) continue;
            EXPECT_GE(found.cost, *expected - 1e-9);
            if (admissible(heuristic, moves)) {
                EXPECT_NEAR(found.cost, *expected, 1e-9);
            }
        }
    });
}

TEST(CheapestPaths, WeightedAStarTradesCostForCellsAndNeverBeatsTheCheapest) {
    ASTARFinder astar;
    int costlier = 0;
    int fewer_explored = 0;
    on_random_boards(true, [&](const Grid& board, Moves moves) {
        const std::optional<double> expected = reference_cost(board, moves);
        const Searched plain = run_on(astar, board, {moves, default_heuristic(moves), 1.0});
        const int plain_explored = astar.explored_cells();
        const Searched weighted = run_on(astar, board, {moves, default_heuristic(moves), 3.0});
        ASSERT_EQ(weighted.found, expected.has_value());
        if (!expected) return;
        EXPECT_GE(weighted.cost, *expected - 1e-9);
        costlier += weighted.cost > plain.cost + 1e-9;
        fewer_explored += astar.explored_cells() < plain_explored;
    });
    EXPECT_GT(costlier, 0) << "a weight above one gives up the cheapest path somewhere";
    EXPECT_GT(fewer_explored, 100) << "and explores less for it";
}

// On open ground every cell between the start and the end along a shortest route ties on
// A*'s priority; taking the entry further along its route first walks straight to the end
// instead of expanding the whole region of ties.
TEST(CheapestPaths, AStarOnOpenGroundExpandsLittleMoreThanItsPath) {
    struct Case {
        int rows;
        int cols;
        CellPos start;
        CellPos end;
    };
    const std::vector<Case> cases{{40, 40, {0, 0}, {39, 39}}, {40, 40, {0, 0}, {10, 39}},
                                  {30, 60, {29, 0}, {0, 59}}, {50, 50, {25, 3}, {20, 47}}};
    ASTARFinder astar;
    for (const Case& c : cases) {
        Grid board(c.rows, c.cols);
        board.set_cell(c.start.first, c.start.second, CellState::Start);
        board.set_cell(c.end.first, c.end.second, CellState::End);
        for (const Moves moves : {Moves::EightNoCornerCutting, Moves::EightAlways}) {
            SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols) + ", " + moves_name(moves));
            const Searched found = run_on(astar, board, {moves, Heuristic::Octile, 1.0});
            ASSERT_TRUE(found.found);
            EXPECT_LE(astar.explored_cells(), 2 * found.moves);
        }
    }
}

TEST(OtherSearches, FindAPathWheneverThereIsOne) {
    for (const Algorithm& entry : algorithms()) {
        if (!entry.supports.finds_path_when_one_exists) continue;
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        for (const Heuristic heuristic : ALL_HEURISTICS) {
            if (!entry.supports.heuristic && heuristic != Heuristic::Manhattan) continue;
            SCOPED_TRACE(heuristic_name(heuristic));
            on_random_boards(false, [&](const Grid& board, Moves moves) {
                std::srand(3);
                EXPECT_EQ(run_on(*finder, board, {moves, heuristic, 1.0}).found, reference_cost(board, moves).has_value());
            });
        }
    }
}

TEST(BidirectionalBfs, FindsAsFewMovesAsBreadthFirst) {
    PathFinder bfs;
    BidirectionalBfsFinder both_ways;
    on_random_boards(false, [&](const Grid& board, Moves moves) {
        const Searched one_way = run_on(bfs, board, {moves});
        const Searched two_ways = run_on(both_ways, board, {moves});
        ASSERT_EQ(two_ways.found, one_way.found);
        EXPECT_EQ(two_ways.moves, one_way.moves);
    });
}

TEST(BidirectionalBfs, GrowsBothFrontiersAndMeetsBetween) {
    // An open corridor: the two sides meet in the middle, each having coloured its half.
    const Grid board = board_from_text("S.........E");
    BidirectionalBfsFinder both_ways;
    Grid grid = board;
    StepRecorder recorder;
    ASSERT_TRUE(both_ways.search(grid, &recorder));
    ASSERT_GE(recorder.steps.size(), 4u);
    EXPECT_EQ(recorder.steps[0], "Sv........E");
    EXPECT_EQ(recorder.steps[1], "Sv.......vE");
    EXPECT_EQ(recorder.steps[2], "Svv......vE");
    EXPECT_EQ(both_ways.path_length(), 10);
}

// Depth-first by its rule: from the newest cell to its first open neighbour in the order
// up, down, left, right, then up-left, up-right, down-left, down-right (the last four
// only as the moves rule allows); back one cell where none is open.
std::vector<CellPos> depth_first_by_the_rules(const Grid& board, Moves moves) {
    std::vector<std::vector<bool>> taken(static_cast<std::size_t>(board.get_rows()),
                                         std::vector<bool>(static_cast<std::size_t>(board.get_cols())));
    const CellPos start = *board.find_start();
    const CellPos end = *board.find_end();
    const std::vector<CellPos> order{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    std::vector<CellPos> route{start};
    std::vector<CellPos> coloured;
    taken[static_cast<std::size_t>(start.first)][static_cast<std::size_t>(start.second)] = true;
    while (!route.empty()) {
        const CellPos here = route.back();
        bool moved = false;
        for (const auto& [dr, dc] : order) {
            const CellPos next{here.first + dr, here.second + dc};
            if (!rule_allows(board, moves, here, next)) continue;
            if (taken[static_cast<std::size_t>(next.first)][static_cast<std::size_t>(next.second)]) continue;
            if (next == end) return coloured;
            taken[static_cast<std::size_t>(next.first)][static_cast<std::size_t>(next.second)] = true;
            coloured.push_back(next);
            route.push_back(next);
            moved = true;
            break;
        }
        if (!moved) route.pop_back();
    }
    return coloured;
}

TEST(DepthFirst, ColoursInTheOrderOfItsRule) {
    DepthFirstFinder dfs;
    on_random_boards(false, [&](const Grid& board, Moves moves) {
        dfs.set_options({moves});
        Grid grid = board;
        StepRecorder recorder;
        const bool found = dfs.search(grid, &recorder);
        const std::vector<CellPos> expected = depth_first_by_the_rules(board, moves);
        const std::string before = board_to_text(board);
        // Each step is one cell coloured, until the path is drawn.
        std::vector<std::string> exploring = recorder.steps;
        if (found) exploring.resize(exploring.size() - static_cast<std::size_t>(dfs.path_length() - 1));
        EXPECT_EQ(newly_marked(before, exploring, 'v'), expected);
    });
}

TEST(JumpPoints, ColourOnlyTheJumpPointsAndFillTheLinesBetween) {
    // A straight open corridor has no jump point but the end: nothing is coloured and
    // the path is the whole corridor.
    JumpPointFinder jps;
    for (const Moves moves : ALL_MOVES) {
        jps.set_options({moves});
        Grid grid = board_from_text("S......E");
        ASSERT_TRUE(jps.search(grid));
        EXPECT_EQ(jps.explored_cells(), 0);
        EXPECT_EQ(jps.path_length(), 7);
        EXPECT_EQ(board_to_text(grid), "S******E");
    }
}

}  // namespace
