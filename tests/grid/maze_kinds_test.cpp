// The generated boards beyond the perfect maze: what defines each kind, that every kind
// works on every board size with its start and end joined, and that a recipe makes the
// same board again whatever the board held before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Boards.h"
#include "Grid.h"
#include "GridException.h"
#include "GridTestSupport.h"
#include "mazes/BraidedMaze.h"
#include "mazes/Mazes.h"

namespace {

MazeRecipe recipe(MazeKind kind, std::uint32_t seed, int share = -1) {
    MazeStyle style = default_style(kind);
    if (share >= 0) style.share = share;
    return {style, seed};
}

Grid board_with_ends(int rows, int cols, CellPos start, CellPos end) {
    Grid grid(rows, cols);
    grid.set_cell(start.first, start.second, CellState::Start);
    grid.set_cell(end.first, end.second, CellState::End);
    return grid;
}

Grid generated(const MazeRecipe& made, int side, CellPos start = {0, 0}, std::optional<CellPos> end = {}) {
    Grid grid = board_with_ends(side, side, start, end.value_or(CellPos{side - 1, side - 1}));
    generate_maze(grid, made);
    return grid;
}

std::vector<int> costs_of(const Grid& grid) {
    std::vector<int> costs;
    for (int i = 0; i < grid.get_rows() * grid.get_cols(); ++i) costs.push_back(grid.get_cost(i));
    return costs;
}

int count_dead_ends(const Grid& grid) {
    int count = 0;
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) count += is_dead_end(grid, r, c) ? 1 : 0;
    }
    return count;
}

// Independent cycles of the open cells' four-way graph: edges - cells + areas. A tree of
// passages has none; each loop opened adds one.
int loops(const Grid& grid) {
    int cells = 0;
    int edges = 0;
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) {
            if (grid.get_cell(r, c) == CellState::Wall) continue;
            ++cells;
            if (r + 1 < grid.get_rows() && grid.get_cell(r + 1, c) != CellState::Wall) ++edges;
            if (c + 1 < grid.get_cols() && grid.get_cell(r, c + 1) != CellState::Wall) ++edges;
        }
    }
    return edges - cells + static_cast<int>(area_sizes(grid).size());
}

std::string kind_label(MazeKind kind) { return maze_kind_word(kind); }

TEST(MazeKinds, EveryKindOnEveryBoardSizeKeepsItsEndsJoinedAndComesBackFromItsSeed) {
    // Sizes a user can reach (5 to 70, and the demo mazes' 85), a board that is not square,
    // and the start and end in corners, inside, off each other's parities and side by side.
    struct Shape {
        int rows;
        int cols;
    };
    std::vector<Shape> shapes;
    for (int side = GRID_MIN_SIDE; side <= GRID_MAX_SIDE; ++side) shapes.push_back({side, side});
    shapes.push_back({85, 85});
    shapes.push_back({12, 31});
    for (const Shape& shape : shapes) {
        const std::vector<std::pair<CellPos, CellPos>> placements{
            {{0, 0}, {shape.rows - 1, shape.cols - 1}},
            {{1, 2}, {shape.rows - 2, shape.cols / 2}},
            {{shape.rows / 2, shape.cols / 2}, {shape.rows / 2, shape.cols / 2 + 1}},
        };
        for (MazeKind kind : ALL_MAZE_KINDS) {
            for (const auto& [start, end] : placements) {
                const std::uint32_t seed = static_cast<std::uint32_t>(shape.rows * 131 + shape.cols + start.first);
                const std::string label = kind_label(kind) + " " + std::to_string(shape.rows) + "x" +
                                          std::to_string(shape.cols) + " seed " + std::to_string(seed) + " start (" +
                                          std::to_string(start.first) + ", " + std::to_string(start.second) + ")";
                Grid grid = board_with_ends(shape.rows, shape.cols, start, end);
                generate_maze(grid, recipe(kind, seed));
                EXPECT_EQ(grid.get_cell(start.first, start.second), CellState::Start) << label;
                EXPECT_EQ(grid.get_cell(end.first, end.second), CellState::End) << label;
                EXPECT_EQ(grid.count_state(CellState::Start), 1) << label;
                EXPECT_EQ(grid.count_state(CellState::End), 1) << label;
                EXPECT_EQ(grid.count_state(CellState::Visited) + grid.count_state(CellState::Path), 0) << label;
                EXPECT_TRUE(shortest_route(grid, start, end).has_value()) << label << ": the end is cut off";
                EXPECT_EQ(grid.get_maze_recipe(), recipe(kind, seed)) << label;

                // The same recipe over a board full of leftovers (walls, marks, costs).
                Grid again = board_with_ends(shape.rows, shape.cols, start, end);
                for (int i = 0; i < shape.rows * shape.cols; ++i) {
                    if (again.get_cell_at(i) != CellState::Empty) continue;
                    again.set_cell_at(i, i % 3 == 0 ? CellState::Wall : i % 3 == 1 ? CellState::Visited : CellState::Empty);
                    again.set_cost(i, i % 4 == 0 ? 5 : UNIT_COST);
                }
                generate_maze(again, recipe(kind, seed));
                EXPECT_EQ(board_to_text(again), board_to_text(grid)) << label;
                EXPECT_EQ(costs_of(again), costs_of(grid)) << label;
            }
        }
    }
}

TEST(MazeKinds, AnotherSeedMakesAnotherBoard) {
    for (MazeKind kind : ALL_MAZE_KINDS) {
        const Grid one = generated(recipe(kind, 1), 30);
        const Grid two = generated(recipe(kind, 2), 30);
        EXPECT_TRUE(board_to_text(one) != board_to_text(two) || costs_of(one) != costs_of(two)) << kind_label(kind);
    }
}

TEST(MazeKinds, EachRefusesABoardWithoutStartOrEndAndLeavesItAsItWas) {
    for (MazeKind kind : ALL_MAZE_KINDS) {
        for (const std::string& text : {std::string("...../.#.../..S../...../....."), std::string("E..../...../...../...../.....")}) {
            Grid grid = board_from_text(text);
            grid.set_cost(grid.index_of(4, 4), 9);
            try {
                generate_maze(grid, recipe(kind, 7));
                ADD_FAILURE() << kind_label(kind) << " generated without a start or an end";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), MSG_NEED_START_AND_END);
            }
            EXPECT_EQ(board_to_text(grid), text) << kind_label(kind);
            EXPECT_EQ(grid.get_cost(grid.index_of(4, 4)), 9) << kind_label(kind);
            EXPECT_FALSE(grid.get_maze_recipe().has_value());
        }
    }
}

TEST(PerfectFromASeed, IsTheDefaultMazeWithItsChoicesFromTheSeed) {
    // The same carving as GENERATE's (a tree on the start's lattice): no loops away from
    // the end, whose opened neighbours may close one.
    for (std::uint32_t seed : {1u, 2u, 99u}) {
        const Grid grid = generated(recipe(MazeKind::Perfect, seed), 41);
        EXPECT_LE(loops(grid), 1) << seed;
        EXPECT_EQ(grid.get_cell(2, 2), CellState::Empty);
        EXPECT_EQ(grid.get_cell(1, 1), CellState::Wall);
        EXPECT_EQ(grid.get_cell(39, 39), CellState::Wall);
    }
}

TEST(Braided, OpensTheShareOfDeadEndsAskedIntoLoops) {
    for (int side : {9, 20, 45, 70}) {
        for (std::uint32_t seed : {3u, 4u, 5u}) {
            const Grid perfect = generated(recipe(MazeKind::Perfect, seed), side);
            const int dead_ends = count_dead_ends(perfect);
            for (int share : {0, 25, 50, 75, 100}) {
                const std::string label =
                    std::to_string(side) + " seed " + std::to_string(seed) + " share " + std::to_string(share);
                const Grid braided = generated(recipe(MazeKind::Braided, seed, share), side);
                const int opened = dead_ends - count_dead_ends(braided);
                const int asked = static_cast<int>(std::lround(dead_ends * share / 100.0));
                if (share == 0) {
                    EXPECT_EQ(board_to_text(braided), board_to_text(perfect)) << label;
                    continue;
                }
                // At least the share asked; one wall taken down may end two dead ends.
                // Only a dead end with no passage behind any wall beside it (next to the
                // end, off the lattice) can be left over.
                EXPECT_GE(opened, std::min(asked, dead_ends - 2)) << label;
                EXPECT_LE(opened, asked + 1) << label;
                EXPECT_GT(loops(braided), loops(perfect)) << label;
            }
        }
    }
}

TEST(Braided, LeavesRoutesOfDifferentLengthsWhereThePerfectMazeHasOne) {
    // From the start, a cell of a perfect maze is reached one way; in a braided one, a cell
    // beside a wall taken down is reached from both sides of it, and the two ways differ.
    const Grid perfect = generated(recipe(MazeKind::Perfect, 11), 31);
    const Grid braided = generated(recipe(MazeKind::Braided, 11, 50), 31);
    const auto through_perfect = distances_from(perfect, {0, 0});
    const auto through_braided = distances_from(braided, {0, 0});
    int shortened = 0;
    for (int r = 0; r < 31; ++r) {
        for (int c = 0; c < 31; ++c) {
            if (perfect.get_cell(r, c) == CellState::Wall) continue;
            EXPECT_LE(through_braided[r][c], through_perfect[r][c]);
            if (through_braided[r][c] < through_perfect[r][c]) ++shortened;
        }
    }
    EXPECT_GT(shortened, 31 * 31 / 20) << "a loop shortens the way to many cells";
}

TEST(Rooms, EveryRoomIsReachedThroughItsDoors) {
    for (int side : {5, 7, 10, 20, 33, 70, 85}) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const std::string label = std::to_string(side) + " seed " + std::to_string(seed);
            const Grid grid = generated(recipe(MazeKind::Rooms, seed), side);
            // One area of open cells: no room is shut off.
            EXPECT_EQ(area_sizes(grid).size(), 1u) << label;
            // Walls only along odd rows and columns, whole but for their doors: every
            // cell with an even row and column is open.
            int walls = 0;
            for (int r = 0; r < side; ++r) {
                for (int c = 0; c < side; ++c) {
                    if (grid.get_cell(r, c) != CellState::Wall) continue;
                    ++walls;
                    EXPECT_TRUE(r % 2 == 1 || c % 2 == 1) << label << " (" << r << ", " << c << ")";
                }
            }
            if (side >= 7) {
                EXPECT_GT(walls, 0) << label << ": no rooms";
            } else {
                EXPECT_EQ(walls, 0) << label << ": no room for two rooms";
            }
            EXPECT_FALSE(grid.has_costs());
        }
    }
}

TEST(Rooms, RoomsAreAtLeastThreeCellsAcross) {
    // A row or column of even number crosses walls only (doors lie on even lines), so
    // each of its stretches of open cells is a room's width or more.
    for (std::uint32_t seed : {8u, 9u}) {
        const Grid grid = generated(recipe(MazeKind::Rooms, seed), 70);
        for (int line = 0; line < 70; line += 2) {
            for (const bool along_row : {true, false}) {
                int run = 0;
                for (int i = 0; i <= 70; ++i) {
                    const bool open = i < 70 && (along_row ? grid.get_cell(line, i) : grid.get_cell(i, line)) != CellState::Wall;
                    if (open) {
                        ++run;
                        continue;
                    }
                    if (run > 0) {
                        EXPECT_GE(run, 3) << (along_row ? "row " : "column ") << line << " at " << i;
                    }
                    run = 0;
                }
            }
        }
    }
}

TEST(RandomWalls, WallsTheDensityAskedAndKeepTheEndsJoined) {
    for (int density : {0, 20, 30, 40, 60}) {
        for (std::uint32_t seed : {1u, 2u}) {
            const std::string label = std::to_string(density) + "% seed " + std::to_string(seed);
            const Grid grid = generated(recipe(MazeKind::RandomWalls, seed, density), 70);
            const double walled = grid.count_state(CellState::Wall) / (70.0 * 70.0 - 2);
            // 4,898 draws: three standard deviations are under two points; the route
            // opened takes down a few walls more at high densities.
            EXPECT_NEAR(walled * 100, density, density >= 60 ? 5.0 : 2.5) << label;
            EXPECT_TRUE(shortest_route(grid, {0, 0}, {69, 69}).has_value()) << label;
            EXPECT_FALSE(grid.has_costs());
        }
    }
    // Every cell walled but a route: the start and the end are still joined.
    const Grid full = generated(recipe(MazeKind::RandomWalls, 3, 100), 20);
    EXPECT_EQ(shortest_route(full, {0, 0}, {19, 19}), 38);
    EXPECT_EQ(full.count_state(CellState::Empty), 37);
}

TEST(Terrain, MakesTheShareAskedDearerWithTheBrushesCostsOnly) {
    const std::set<int> allowed{UNIT_COST, TERRAIN_COSTS[0], TERRAIN_COSTS[1], TERRAIN_COSTS[2], TERRAIN_COSTS[3]};
    for (int side : {5, 20, 70}) {
        for (int share : {0, 25, 50, 75, 100}) {
            const std::string label = std::to_string(side) + " share " + std::to_string(share);
            const CellPos start{1, 1};
            const CellPos end{side - 2, side - 3};
            const Grid grid = generated(recipe(MazeKind::Terrain, 5, share), side, start, end);
            EXPECT_EQ(grid.count_state(CellState::Wall), 0) << label;
            std::set<int> seen;
            int dear = 0;
            for (int cost : costs_of(grid)) {
                EXPECT_TRUE(allowed.count(cost) == 1) << label << ": cost " << cost;
                seen.insert(cost);
                dear += cost != UNIT_COST ? 1 : 0;
            }
            EXPECT_EQ(dear, std::lround((side * side - 2) * share / 100.0)) << label;
            EXPECT_EQ(grid.get_cost(grid.index_of(start.first, start.second)), UNIT_COST) << label;
            EXPECT_EQ(grid.get_cost(grid.index_of(end.first, end.second)), UNIT_COST) << label;
            if (side == 70 && share >= 50) {
                EXPECT_EQ(seen, allowed) << label << ": every cost among the patches";
            }
        }
    }
}

TEST(Terrain, CostsComeInPatches) {
    // A cell made dearer mostly has a neighbour of its own cost: patches, not noise.
    const Grid grid = generated(recipe(MazeKind::Terrain, 6, 25), 70);
    int dear = 0;
    int beside_same = 0;
    for (int r = 0; r < 70; ++r) {
        for (int c = 0; c < 70; ++c) {
            const int cost = grid.get_cost(grid.index_of(r, c));
            if (cost == UNIT_COST) continue;
            ++dear;
            for (const auto& [dr, dc] : direc) {
                if (grid.in_bounds(r + dr, c + dc) && grid.get_cost(grid.index_of(r + dr, c + dc)) == cost) {
                    ++beside_same;
                    break;
                }
            }
        }
    }
    EXPECT_GT(beside_same, dear * 8 / 10);
}

}  // namespace
