// What the board answers a search: which neighbours each moves rule allows, in which
// order, past walls and edges, and what a step costs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Boards.h"
#include "Grid.h"

namespace {

// The neighbours the rule offers from the cell marked 'S', as (row, column) pairs in the
// order the scan takes them; walls are offered too (entering is the searcher's question),
// but not diagonals the rule forbids.
template <Moves M>
std::vector<CellPos> offered(const Grid& grid) {
    const CellPos from = *grid.find_start();
    std::vector<CellPos> cells;
    grid.view().for_each_step<M>(from.first, from.second, [&](int, int next) {
        cells.push_back({next / grid.get_cols(), next % grid.get_cols()});
        return false;
    });
    return cells;
}

std::vector<CellPos> offered(const Grid& grid, Moves moves) {
    return with_moves(moves, [&](auto rule) { return offered<decltype(rule)::value>(grid); });
}

TEST(Neighbours, EachRuleOffersItsStepsInScanOrderWithinTheBoard) {
    struct Case {
        const char* what;
        const char* board;
        Moves moves;
        std::vector<CellPos> expected;
    };
    const Case cases[] = {
        {"four-way, open middle", ".../.S./...", Moves::Four, {{0, 1}, {2, 1}, {1, 0}, {1, 2}}},
        {"four-way, top-left corner", "S../.../...", Moves::Four, {{1, 0}, {0, 1}}},
        {"four-way, bottom-right corner", ".../.../..S", Moves::Four, {{1, 2}, {2, 1}}},
        {"four-way offers walls too", ".#./#S#/.#.", Moves::Four, {{0, 1}, {2, 1}, {1, 0}, {1, 2}}},
        {"eight, open middle", ".../.S./...", Moves::EightNoCornerCutting,
         {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}},
        // A diagonal step past the corner must stay inside in both directions: a step
        // up and left from the top row is no step at all.
        {"eight, top-left corner", "S../.../...", Moves::EightAlways, {{1, 0}, {0, 1}, {1, 1}}},
        {"eight, top-right corner", "..S/.../...", Moves::EightAlways, {{1, 2}, {0, 1}, {1, 1}}},
        {"eight, left edge", ".../S../...", Moves::EightAlways, {{0, 0}, {2, 0}, {1, 1}, {0, 1}, {2, 1}}},
        {"eight, single row", ".S.", Moves::EightAlways, {{0, 0}, {0, 2}}},
        // One wall beside the up-left diagonal (above the start) and one beside
        // down-right (right of the start).
        {"no corner cutting: a wall beside a diagonal closes it", ".#./.S#/...", Moves::EightNoCornerCutting,
         {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {2, 0}}},
        {"cut corners: one wall beside is passed, two are not", ".#./.S#/...", Moves::EightCutCorners,
         {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 0}, {2, 0}, {2, 2}}},
        {"cut corners: two walls beside are not", ".#./#S./...", Moves::EightCutCorners,
         {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 2}, {2, 0}, {2, 2}}},
        {"always: walls beside do not matter", "###/#S#/###", Moves::EightAlways,
         {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offered(board_from_text(c.board), c.moves), c.expected) << c.what;
    }
}

TEST(Neighbours, TheFirstFourStepsAreTheFourWayOnesInTheirOldOrder) {
    for (std::size_t i = 0; i < direc.size(); ++i) EXPECT_EQ(STEPS[i], direc[i]);
    for (std::size_t i = 0; i < STEPS.size(); ++i) {
        EXPECT_EQ(is_diagonal(static_cast<int>(i)), STEPS[i].first != 0 && STEPS[i].second != 0);
    }
}

TEST(Neighbours, InBoundsAndEnteringFollowTheBoard) {
    const Grid grid = board_from_text("S#/.E");
    EXPECT_TRUE(grid.in_bounds(0, 0));
    EXPECT_TRUE(grid.in_bounds(1, 1));
    for (const CellPos& outside : {CellPos{-1, 0}, CellPos{0, -1}, CellPos{2, 0}, CellPos{0, 2}}) {
        EXPECT_FALSE(grid.in_bounds(outside.first, outside.second));
    }
    EXPECT_FALSE(grid.can_enter(grid.index_of(0, 1)));
    for (const int index : {0, 2, 3}) EXPECT_TRUE(grid.can_enter(index));
}

TEST(Costs, AreKeptApartFromStatesAndTravelWithCopies) {
    Grid grid = board_from_text("S../.#./..E");
    EXPECT_FALSE(grid.has_costs());
    for (int i = 0; i < 9; ++i) EXPECT_EQ(grid.get_cost(i), UNIT_COST);

    grid.set_cost(grid.index_of(0, 1), 5);
    grid.set_cost(grid.index_of(2, 0), MAX_COST);
    EXPECT_TRUE(grid.has_costs());
    // A search's marks change states, never costs.
    grid.set_cell(0, 1, CellState::Visited);
    grid.clear_visited();
    EXPECT_EQ(grid.get_cost(grid.index_of(0, 1)), 5);

    const Grid copy = grid;
    grid.set_cost(grid.index_of(0, 1), UNIT_COST);
    EXPECT_EQ(copy.get_cost(copy.index_of(0, 1)), 5) << "an undo copy keeps its own costs";
    EXPECT_TRUE(grid.has_costs());
    grid.set_cost(grid.index_of(2, 0), UNIT_COST);
    EXPECT_FALSE(grid.has_costs()) << "every cell back at one: no costs";

    Grid resized = copy;
    resized.resize(5);
    EXPECT_FALSE(resized.has_costs()) << "a board made anew has no costs";
    Grid reset = copy;
    reset.reset();
    EXPECT_FALSE(reset.has_costs());
}

TEST(Costs, AStepCostsWhatItsCellCostsADiagonalSqrtTwoTimes) {
    Grid grid(2, 2);
    grid.set_cost(3, 4);
    const GridView view = grid.view();
    EXPECT_DOUBLE_EQ(view.step_cost(0, false), 1.0);
    EXPECT_DOUBLE_EQ(view.step_cost(0, true), 1.4142135623730951);
    EXPECT_DOUBLE_EQ(view.step_cost(3, false), 4.0);
    EXPECT_DOUBLE_EQ(view.step_cost(3, true), 4 * 1.4142135623730951);
}

}  // namespace
