// The order in which each search colours the board, frame by frame, and the path it
// draws: what the user watches. Breadth-first colours a cell when it discovers it;
// greedy and A* when it leaves their queue, in the queue's exact tie order.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SearchFixture.h"

namespace {

const std::string OPEN_FROM_CORNER = "S..../...../...../...../....E";
const std::string OPEN_FROM_CENTRE = "...../...../..S../...../....E";
const std::string WALLED = "S..../.###./.#E#./.#.#./.....";

// The board once the path is drawn: every path cell but the end turned Path.
std::string with_path(std::string board, const Path& path, int cols) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        board[static_cast<std::size_t>(path[i][0] * (cols + 1) + path[i][1])] = '*';
    }
    return board;
}

std::vector<CellPos> without(std::vector<CellPos> cells, const Path& path) {
    std::erase_if(cells, [&](const CellPos& cell) {
        return std::find(path.begin(), path.end(), std::vector<int>{cell.first, cell.second}) !=
               path.end();
    });
    return cells;
}

struct OrderCase {
    std::string name;
    std::function<std::unique_ptr<PathfinderBase>()> make;
    std::string board;
    std::vector<CellPos> coloured;  // in the order the frames show them
    Path path;
};

std::unique_ptr<PathfinderBase> bfs() { return std::make_unique<PathFinder>(); }
std::unique_ptr<PathfinderBase> greedy() { return std::make_unique<GreedyFinder>(); }
std::unique_ptr<PathfinderBase> astar() { return std::make_unique<ASTARFinder>(); }

const std::vector<OrderCase>& order_cases() {
    static const std::vector<OrderCase> cases = {
        {"BFS, open board from the corner", bfs, OPEN_FROM_CORNER,
         {{1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {3, 0}, {2, 1}, {1, 2}, {0, 3}, {4, 0}, {3, 1}, {2, 2},
          {1, 3}, {0, 4}, {4, 1}, {3, 2}, {2, 3}, {1, 4}, {4, 2}, {3, 3}, {2, 4}, {4, 3}, {3, 4}},
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {"BFS, open board from the centre", bfs, OPEN_FROM_CENTRE,
         {{1, 2}, {3, 2}, {2, 1}, {2, 3}, {0, 2}, {1, 1}, {1, 3}, {4, 2}, {3, 1}, {3, 3}, {2, 0}, {2, 4},
          {0, 1}, {0, 3}, {1, 0}, {1, 4}, {4, 1}, {4, 3}, {3, 0}, {3, 4}, {0, 0}, {0, 4}, {4, 0}},
         {{3, 2}, {4, 2}, {4, 3}, {4, 4}}},
        {"Greedy, open board from the corner", greedy, OPEN_FROM_CORNER,
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}},
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {"Greedy, open board from the centre", greedy, OPEN_FROM_CENTRE,
         {{3, 2}, {4, 2}, {4, 3}},
         {{3, 2}, {4, 2}, {4, 3}, {4, 4}}},
        {"Greedy, end inside a wall ring", greedy, WALLED,
         {{1, 0}, {2, 0}, {0, 1}, {0, 2}, {3, 0}, {0, 3}, {4, 0}, {4, 1}, {4, 2}, {3, 2}},
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {3, 2}, {2, 2}}},
        // Every entry costs 8 here, so the order is the queue's tie order alone.
        {"A*, open board from the corner", astar, OPEN_FROM_CORNER,
         {{1, 0}, {0, 1}, {2, 0}, {1, 1}, {3, 0}, {2, 1}, {1, 2}, {3, 1}, {2, 2}, {1, 3}, {3, 2},
          {2, 3}, {1, 4}, {4, 2}, {3, 3}, {2, 4}, {4, 3}},
         {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {4, 2}, {4, 3}, {4, 4}}},
        {"A*, open board from the centre", astar, OPEN_FROM_CENTRE,
         {{3, 2}, {2, 3}, {3, 3}, {2, 4}, {4, 3}},
         {{3, 2}, {3, 3}, {4, 3}, {4, 4}}},
    };
    return cases;
}

TEST_F(SearchTest, ColoursInOrderThenDrawsThePathStepByStep) {
    for (const OrderCase& c : order_cases()) {
        SCOPED_TRACE(c.name);
        const auto finder = c.make();
        Grid grid = board_from_text(c.board);
        watch(grid);

        ASSERT_TRUE(finder->find_path(grid, *win));
        EXPECT_EQ(newly_marked(c.board, frames, 'v'), c.coloured);
        EXPECT_EQ(finder->get_final_path(), c.path);
        // One frame per coloured cell, one per path cell but the end.
        EXPECT_EQ(frames.size(), c.coloured.size() + c.path.size() - 1);
        expect_path_drawn_step_by_step(frames, c.path, 5);
        EXPECT_EQ(board_to_text(grid), with_path(c.board, c.path, 5));
    }
}

TEST_F(SearchTest, SecondRunOverTheFirstRunsPath) {
    // Breadth-first recolours every Path cell it reaches, so it shows the same frames as
    // on a clean board; greedy and A* expand such cells without colouring them.
    struct Case {
        std::string name;
        bool recolours_path;
    };
    const std::vector<Case> kinds = {{"BFS", true}, {"Greedy", false}, {"A*", false}};
    for (const OrderCase& c : order_cases()) {
        const auto finder = c.make();
        const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                       [&](const Case& k) { return k.name == finder->name(); });
        ASSERT_NE(kind, kinds.end());
        SCOPED_TRACE(c.name);
        Grid grid = board_from_text(c.board);
        ASSERT_TRUE(finder->find_path(grid, *win));
        const std::string after_first = board_to_text(grid);
        watch(grid);

        ASSERT_TRUE(finder->find_path(grid, *win));
        const std::vector<CellPos> expected =
            kind->recolours_path ? c.coloured : without(c.coloured, c.path);
        EXPECT_EQ(newly_marked(after_first, frames, 'v'), expected);
        EXPECT_EQ(frames.size(), expected.size() + c.path.size() - 1);
        EXPECT_EQ(finder->get_final_path(), c.path);
        EXPECT_EQ(board_to_text(grid), after_first);
    }
}

TEST_F(SearchTest, SecondBreadthFirstRunClearsTheFirstPathWhereItLeads) {
    // The first path runs down the left edge and along the bottom; with the end moved to
    // the top-right corner the second run reaches the left-edge Path cells, colours them
    // and, on success, empties them, draws its own path along the top edge and leaves
    // the Path cells it never reached as they were.
    Grid grid = board_from_text(OPEN_FROM_CORNER);
    PathFinder finder;
    ASSERT_TRUE(finder.find_path(grid, *win));
    grid.set_cell(4, 4, CellState::Empty);
    grid.set_cell(0, 4, CellState::End);
    const std::string before = board_to_text(grid);
    ASSERT_EQ(before, "S...E/*..../*..../*..../****.");
    watch(grid);

    ASSERT_TRUE(finder.find_path(grid, *win));
    const std::vector<CellPos> coloured = newly_marked(before, frames, 'v');
    EXPECT_NE(std::find(coloured.begin(), coloured.end(), CellPos{1, 0}), coloured.end());
    EXPECT_EQ(finder.get_final_path(), (Path{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(board_to_text(grid), "S***E/...../...../...../.***.");
}

}  // namespace
