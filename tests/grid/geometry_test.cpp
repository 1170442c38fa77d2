#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Boards.h"
#include "FrameCompare.h"
#include "Grid.h"
#include "Utils.h"

namespace {

std::string describe(kit::Color color) {
    std::ostringstream text;
    text << '(' << +color.red << ", " << +color.green << ", " << +color.blue << ", "
         << +color.alpha << ')';
    return text.str();
}

TEST(CellSize, LargestSquaresThatFitTheArea) {
    struct Case {
        int rows;
        int cols;
        int cell_size;
    };
    const std::vector<Case> cases{
        {5, 5, 166}, {20, 20, 41}, {30, 30, 27}, {50, 50, 16},
        {70, 70, 11}, {85, 85, 9},  {10, 40, 24}, {40, 10, 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grid(c.rows, c.cols).get_cell_size(), c.cell_size) << c.rows << "x" << c.cols;
    }
}

TEST(CellAtPos, MapsPixelsOfTheBoardAndNothingElse) {
    struct Case {
        int rows;
        int cols;
        int x;
        int y;
        std::optional<CellPos> cell;
    };
    const std::vector<Case> cases{
        {20, 20, 20, 20, CellPos{0, 0}},
        {20, 20, 60, 20, CellPos{0, 0}},
        {20, 20, 61, 20, CellPos{0, 1}},
        {20, 20, 839, 100, CellPos{1, 19}},
        {20, 20, 100, 839, CellPos{19, 1}},
        {20, 20, 840, 100, std::nullopt},
        {20, 20, 100, 840, std::nullopt},
        {20, 20, 19, 100, std::nullopt},
        {20, 20, 100, 19, std::nullopt},
        {20, 20, 5, 5, std::nullopt},  // both quotients truncate to 0
        {20, 20, -30, 100, std::nullopt},
        {20, 20, 1499, 869, std::nullopt},
        {5, 5, 849, 849, CellPos{4, 4}},
        {5, 5, 850, 849, std::nullopt},
        {10, 40, 979, 259, CellPos{9, 39}},
        {10, 40, 980, 100, std::nullopt},
        {10, 40, 100, 260, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grid(c.rows, c.cols).cell_at_pos(c.x, c.y), c.cell)
            << c.rows << "x" << c.cols << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(CellAtPos, FollowsTheNewScaleAfterAResize) {
    Grid grid(20, 20);
    grid.resize(5);  // 25 by 25: cell size 33
    EXPECT_EQ(grid.cell_at_pos(53, 20), std::optional<CellPos>({0, 1}));
    EXPECT_EQ(grid.cell_at_pos(844, 844), std::optional<CellPos>({24, 24}));
    EXPECT_EQ(grid.cell_at_pos(845, 100), std::nullopt);
}

// Draws the board into a captured frame and reads the pixels back.
class DrawnBoard : public ::testing::Test {
protected:
    const kit::Image& draw(Grid& grid) {
        window = make_test_window();
        window->set_frame_capture(true);
        // Anything drawn before the board in the same frame must be lost.
        window->draw_rectangle({0, 0}, WINDOW_WIDTH, WINDOW_HEIGHT, COLOR_PATH);
        grid.draw(*window);
        window->next_frame();
        return window->last_frame();
    }

    std::unique_ptr<kit::AnimationWindow> window;
};

TEST_F(DrawnBoard, EachCellIsAnOutlinedSquareOfItsColourInsetFromItsOwnSquare) {
    // 20 by 20, cell size 41: cell (r, c) owns the square at (20 + 41c, 20 + 41r); its
    // drawn square of 37 pixels starts 2 pixels in.
    Grid grid(20, 20);
    grid.set_cell(1, 0, CellState::Start);
    grid.set_cell(1, 1, CellState::Empty);
    grid.set_cell(1, 2, CellState::Wall);
    grid.set_cell(1, 3, CellState::Visited);
    grid.set_cell(1, 4, CellState::Path);
    grid.set_cell(1, 5, CellState::End);
    ASSERT_EQ(grid.get_cell_size(), 41);

    const kit::Image& frame = draw(grid);
    ASSERT_EQ(frame.width, WINDOW_WIDTH);
    ASSERT_EQ(frame.height, WINDOW_HEIGHT);

    const std::vector<kit::Color> fills{COLOR_START, COLOR_EMPTY, COLOR_WALL,
                                        COLOR_VISITED, COLOR_PATH, COLOR_END};
    for (int c = 0; c < static_cast<int>(fills.size()); ++c) {
        const int x = 20 + 41 * c;
        const int y = 20 + 41;
        struct Probe {
            int dx;
            int dy;
            kit::Color color;
            const char* what;
        };
        const std::vector<Probe> probes{
            {0, 0, COLOR_BG, "corner of the owned square"},
            {1, 1, COLOR_BG, "inset"},
            {2, 2, COLOR_GRID_LINE, "outline, top-left"},
            {38, 2, COLOR_GRID_LINE, "outline, top-right"},
            {2, 38, COLOR_GRID_LINE, "outline, bottom-left"},
            {38, 38, COLOR_GRID_LINE, "outline, bottom-right"},
            {20, 2, COLOR_GRID_LINE, "outline, top edge"},
            {3, 3, fills[c], "fill, first pixel"},
            {37, 37, fills[c], "fill, last pixel"},
            {20, 20, fills[c], "fill, centre"},
            {39, 20, COLOR_BG, "gap on the right"},
            {40, 40, COLOR_BG, "last pixel of the owned square"},
        };
        for (const auto& p : probes) {
            EXPECT_EQ(describe(frame.at(x + p.dx, y + p.dy)), describe(p.color))
                << "cell (1, " << c << "): " << p.what;
        }
    }
}

TEST_F(DrawnBoard, OnlyBackgroundAroundTheBoard) {
    Grid grid(10, 40);  // cell size 24: 960 wide, 240 high
    const kit::Image& frame = draw(grid);
    ASSERT_EQ(frame.width, WINDOW_WIDTH);
    ASSERT_EQ(frame.height, WINDOW_HEIGHT);

    EXPECT_EQ(describe(frame.at(20 + 24 * 39 + 12, 20 + 12)), describe(COLOR_EMPTY));
    for (const kit::Point& p : {kit::Point{5, 5}, kit::Point{19, 100}, kit::Point{980, 30},
                               kit::Point{995, 400}, kit::Point{100, 260}, kit::Point{500, 845}}) {
        EXPECT_EQ(describe(frame.at(p.x, p.y)), describe(COLOR_BG)) << p.x << ", " << p.y;
    }
}

TEST_F(DrawnBoard, OpenCellsThatCostMoreShowTerrainDarkeningWithTheCostAndTheirNumber) {
    Grid grid(20, 20);  // cell size 41: room for the numbers
    for (int cost = 2; cost <= MAX_COST; ++cost) grid.set_cost(grid.index_of(0, cost), cost);
    // A search's colours and a wall cover the terrain; the number stays on open ground.
    grid.set_cost(grid.index_of(2, 0), 5);
    grid.set_cell(2, 0, CellState::Visited);
    grid.set_cost(grid.index_of(2, 1), 5);
    grid.set_cell(2, 1, CellState::Wall);
    const kit::Image& frame = draw(grid);

    const auto fill_of = [&](int r, int c) { return frame.at(20 + 41 * c + 6, 20 + 41 * r + 6); };
    EXPECT_EQ(describe(fill_of(0, 1)), describe(COLOR_EMPTY));
    EXPECT_EQ(describe(fill_of(0, 2)), describe(COLOR_TERRAIN_LIGHT));
    EXPECT_EQ(describe(fill_of(0, MAX_COST)), describe(COLOR_TERRAIN_DARK));
    for (int cost = 3; cost <= MAX_COST; ++cost) {
        const kit::Color lighter = fill_of(0, cost - 1);
        const kit::Color darker = fill_of(0, cost);
        EXPECT_LT(darker.red + darker.green + darker.blue, lighter.red + lighter.green + lighter.blue) << cost;
    }
    EXPECT_EQ(describe(fill_of(2, 0)), describe(COLOR_VISITED));
    EXPECT_EQ(describe(fill_of(2, 1)), describe(COLOR_WALL));

    std::vector<std::string> numbers;
    for (const kit::DrawnText& text : window->last_frame_texts()) numbers.push_back(text.text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "5"}));
}

TEST_F(DrawnBoard, SmallCellsShowTheirCostAsTerrainWithoutTheNumber) {
    Grid grid(70, 70);
    ASSERT_LT(grid.get_cell_size(), COST_NUMBER_MIN_CELL);
    grid.set_cost(grid.index_of(3, 3), 9);
    const kit::Image& frame = draw(grid);
    const int cell = grid.get_cell_size();
    EXPECT_EQ(describe(frame.at(20 + cell * 3 + cell / 2, 20 + cell * 3 + cell / 2)), describe(COLOR_TERRAIN_DARK));
    EXPECT_TRUE(window->last_frame_texts().empty());
}

TEST_F(DrawnBoard, TinyCellsUseAOnePixelInset) {
    Grid grid(166, 196);  // cell size 5: a 3-pixel square one pixel in from its corner
    ASSERT_EQ(grid.get_cell_size(), 5);
    grid.set_cell(0, 0, CellState::Wall);
    const kit::Image& frame = draw(grid);
    ASSERT_EQ(frame.width, WINDOW_WIDTH);

    EXPECT_EQ(describe(frame.at(20, 20)), describe(COLOR_BG));
    EXPECT_EQ(describe(frame.at(21, 21)), describe(COLOR_GRID_LINE));
    EXPECT_EQ(describe(frame.at(22, 22)), describe(COLOR_WALL));
    EXPECT_EQ(describe(frame.at(23, 23)), describe(COLOR_GRID_LINE));
    EXPECT_EQ(describe(frame.at(24, 24)), describe(COLOR_BG));
}

// The frame a board must show, worked out pixel by pixel from the drawing rules alone:
// background everywhere but in each cell's own square, which holds a square of the cell's
// colour inset from it, with a one-pixel outline.
kit::Image expected_frame(const Grid& grid) {
    const std::pair<CellState, kit::Color> fills[] = {
        {CellState::Empty, COLOR_EMPTY},     {CellState::Wall, COLOR_WALL},
        {CellState::Start, COLOR_START},     {CellState::End, COLOR_END},
        {CellState::Visited, COLOR_VISITED}, {CellState::Path, COLOR_PATH},
    };
    kit::Image image{WINDOW_WIDTH, WINDOW_HEIGHT,
                     std::vector<kit::Color>(std::size_t{WINDOW_WIDTH} * WINDOW_HEIGHT, COLOR_BG)};
    const int size = grid.get_cell_size();
    const int inset = size > 5 ? 2 : 1;
    const int edge = size - 2 * inset;
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) {
            kit::Color fill{};
            for (const auto& [state, color] : fills) {
                if (grid.get_cell(r, c) == state) fill = color;
            }
            for (int dy = 0; dy < edge; ++dy) {
                for (int dx = 0; dx < edge; ++dx) {
                    const bool outline = dx == 0 || dy == 0 || dx == edge - 1 || dy == edge - 1;
                    const int x = 20 + c * size + inset + dx;
                    const int y = 20 + r * size + inset + dy;
                    image.pixels[static_cast<std::size_t>(y) * WINDOW_WIDTH + x] =
                        outline ? COLOR_GRID_LINE : fill;
                }
            }
        }
    }
    return image;
}

// Every pixel, on boards from the largest cells to the smallest and up to tens of thousands
// of cells: whatever the frame's rectangles are batched into, each cell shows exactly
// its square.
TEST_F(DrawnBoard, EveryPixelOfTheFrameIsThatOfTheCellItBelongsTo) {
    const std::pair<int, int> sizes[] = {{5, 5}, {20, 20}, {85, 85}, {10, 40}, {166, 196}};
    for (const auto& [rows, cols] : sizes) {
        Grid grid(rows, cols);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                grid.set_cell(r, c, static_cast<CellState>((r * 7 + c * 3 + r * c) % 6));
            }
        }
        SCOPED_TRACE(::testing::Message() << rows << " by " << cols);
        EXPECT_TRUE(frames_equal(expected_frame(grid), draw(grid)));
    }
}

// One window draws the board frame after frame and paints again only where the board
// changed: each frame must still show exactly the board as it is then.
TEST_F(DrawnBoard, EachFrameOfOneWindowShowsTheBoardAsItIsThen) {
    const auto vary = [](Grid& g) {
        for (int r = 0; r < g.get_rows(); ++r) {
            for (int c = 0; c < g.get_cols(); ++c) {
                g.set_cell(r, c, static_cast<CellState>((r + 2 * c) % 6));
            }
        }
    };
    struct Step {
        const char* what;
        std::function<void(Grid&)> change;
    };
    const std::vector<Step> steps = {
        {"a board of every state", vary},
        {"the same board again", [](Grid&) {}},
        {"one cell visited", [](Grid& g) { g.set_cell(35, 12, CellState::Visited); }},
        {"the first and the last cell changed",
         [](Grid& g) {
             g.set_cell(0, 0, CellState::Wall);
             g.set_cell(69, 69, CellState::Empty);
         }},
        {"the first frame after the board shrank", [](Grid& g) { g.resize(-50); }},
        {"the first frame after the board grew",
         [&](Grid& g) {
             g.resize(45);
             vary(g);
         }},
        {"a demo maze loaded", [](Grid& g) { g.load_demo_maze(demo_mazes[3]); }},
        {"a wide, low board after a square one",
         [&](Grid& g) {
             g = Grid(10, 40);
             vary(g);
         }},
    };
    window = make_test_window();
    window->set_frame_capture(true);
    Grid grid(70, 70);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(grid);
        grid.draw(*window);
        window->next_frame();
        EXPECT_TRUE(frames_equal(expected_frame(grid), window->last_frame()));
    }
}

}  // namespace

namespace {

// Boards drawn side by side in one frame, each fitted into an area of its own (a race's
// panes): each area shows its own board, also where cells are too small for outlines and
// the boards are painted as images, which must not share their texels.
TEST_F(DrawnBoard, BoardsDrawnIntoAreasOfTheirOwnEachShowTheirCells) {
    const BoardArea left{20, 20, 485, 410};
    const BoardArea right{515, 20, 485, 410};
    for (const int side : {20, 50, 300}) {
        SCOPED_TRACE(::testing::Message() << side << " by " << side);
        Grid walls(side, side);
        Grid visited(side, side);
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                walls.set_cell(r, c, CellState::Wall);
                visited.set_cell(r, c, CellState::Visited);
            }
        }
        window = make_test_window();
        window->set_frame_capture(true);
        window->setBackgroundColor(COLOR_BG);
        walls.draw_in(*window, left, 1);
        visited.draw_in(*window, right, 2);
        window->next_frame();
        const kit::Image& frame = window->last_frame();
        // Fitted, in whole pixels where a cell has one: 20 cells of 20 in 410 pixels, 50
        // of 8, 300 of 1; those of 8 and 1 drawn as images.
        const BoardGeometry at = walls.geometry_in(left);
        EXPECT_EQ(at.cell, side == 20 ? 20.0 : side == 50 ? 8.0 : 1.0);
        for (const auto& [area, colour] : {std::pair{left, COLOR_WALL}, std::pair{right, COLOR_VISITED}}) {
            // The middle of the first cell and of the last.
            const BoardGeometry cells = walls.geometry_in(area);
            const int first = static_cast<int>(cells.cell / 2);
            const int last = static_cast<int>((side - 0.5) * cells.cell);
            EXPECT_EQ(frame.at(area.left + first, area.top + first), colour);
            EXPECT_EQ(frame.at(area.left + last, area.top + last), colour);
            // An image has no gaps between cells: its first pixel is a cell's already.
            if (side != 20) {
                EXPECT_EQ(frame.at(area.left, area.top), colour);
            }
        }
        // Nothing beyond the areas' boards: below them, the background.
        EXPECT_EQ(frame.at(left.left + 5, left.top + left.height + 5), COLOR_BG);
    }
}

}  // namespace
