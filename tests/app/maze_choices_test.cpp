// The maze GENERATE makes: G and D step the kind and its share, the column says what is
// chosen beside the "Maze" caption, and the information box gives the seed of a board so
// made, from which the same board comes again; the perfect maze stays exactly as ever.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "mazes/Mazes.h"
#include "ui/Layout.h"
#include "ui/MazeChoices.h"

namespace {

// Walks the cycle of kinds first, then the cycle of shares within each kind, calling the stepping
// functions directly with no window.
TEST(MazeChoices, GStepsTheKindsAndDTheSharesOfTheKindChosen) {
    MazeStyle style;
    std::vector<std::string> seen;
    // Each text is read before the step, so six readings cover the five kinds and the sixth, empty
    // again, proves the wrap back to the perfect maze.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(maze_style_text(style));
        next_maze_kind(style);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "Braided: 25% of dead ends opened", "Rooms",
                                              "Random walls: 20% of cells walled", "Terrain: 25% of cells dearer", ""}));

    const struct {
        MazeKind kind;
        std::vector<int> shares;
    } cases[] = {
        {MazeKind::Perfect, {0, 0}},
        {MazeKind::Braided, {25, 50, 75, 25}},
        {MazeKind::Rooms, {0, 0}},
        {MazeKind::RandomWalls, {20, 30, 40, 20}},
        {MazeKind::Terrain, {25, 50, 75, 25}},
    };
    for (const auto& c : cases) {
        MazeStyle chosen = default_style(c.kind);
        std::vector<int> shares;
        // The expected lists end on their first share to show the wrap: walls go 20, 30, 40, then
        // 20. A kind without shares must stay at 0 when stepped.
        for (std::size_t i = 0; i < c.shares.size(); ++i) {
            shares.push_back(chosen.share);
            next_maze_share(chosen);
        }
        EXPECT_EQ(shares, c.shares) << maze_kind_name(c.kind);
        EXPECT_EQ(chosen.kind, c.kind);
    }
    // A new kind starts at its own first share.
    MazeStyle walls = default_style(MazeKind::RandomWalls);
    // Moves walls from 20 to 30 first, so a share carried over into the next kind would show up as
    // 30 instead of Terrain's own 25.
    next_maze_share(walls);
    next_maze_kind(walls);
    EXPECT_EQ(walls, default_style(MazeKind::Terrain));
}

TEST(MazeChoices, TheSeedLineNamesTheRecipeAsTheCommandLineTakesIt) {
    EXPECT_EQ(maze_seed_line({{MazeKind::Braided, 50}, 48213}), "Seed:       48213 braided 50%");
    // A kind with no share is named alone, without a "0%".
    EXPECT_EQ(maze_seed_line({{MazeKind::Rooms, 0}, 7}), "Seed:       7 rooms");
    EXPECT_EQ(maze_seed_line({{MazeKind::RandomWalls, 40}, 999999}), "Seed:       999999 walls 40%");
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t seed = fresh_maze_seed();
        EXPECT_GE(seed, 1u);
        EXPECT_LE(seed, 999999u);
    }
}

class MazeKeys : public ProgramTest {
protected:
    // Capture is asked for before the pass, since the texts read back are those of the frame that
    // pass draws. Every call therefore also moves the program on by one pass.
    static std::vector<kit::DrawnText> texts(Application& app) {
        app.window().capture_next_frame();
        app.pass();
        return app.window().last_frame_texts();
    }
    static std::optional<kit::DrawnText> text_starting(Application& app, const std::string& beginning) {
        for (const kit::DrawnText& drawn : texts(app)) {
            // rfind with position 0 can match only at the very beginning, so this is a prefix
            // test. The match is returned by value and outlives the list it came from.
            if (drawn.text.rfind(beginning, 0) == 0) return drawn;
        }
        return std::nullopt;
    }
    static void place_ends(Grid& grid) {
        grid.set_cell(0, 0, CellState::Start);
        grid.set_cell(19, 19, CellState::End);
    }
};

TEST_F(MazeKeys, GenerateMakesTheKindChosenAndTheBoxGivesItsSeed) {
    Application app;
    // As at start: nothing beside the caption, no seed.
    EXPECT_FALSE(text_starting(app, "Seed:"));
    // Kept as the reference for the last check of this test, which expects the same texts at the
    // same positions.
    const std::vector<kit::DrawnText> at_start = texts(app);

    press_key(app, kit::KeyboardKey::G);
    press_key(app, kit::KeyboardKey::D);
    EXPECT_EQ(maze_style, (MazeStyle{MazeKind::Braided, 50}));
    const std::optional<kit::DrawnText> style = text_starting(app, "Braided: 50%");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->position, MAZE_STYLE_AT);

    place_ends(app.board());
    // Copied after the ends are placed and before the click, so that replaying the recipe starts
    // from the same board GENERATE had.
    const Grid before = app.board();
    click(app, app.panel().generate_btn);
    const std::optional<MazeRecipe> recipe = app.board().get_maze_recipe();
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->style, (MazeStyle{MazeKind::Braided, 50}));
    const std::optional<kit::DrawnText> seed_line = text_starting(app, "Seed:");
    ASSERT_TRUE(seed_line);
    EXPECT_EQ(seed_line->text, "Seed:       " + std::to_string(recipe->seed) + " braided 50%");
    EXPECT_EQ(seed_line->position.x, WX);

    // The seed shown makes the board again.
    Grid again = before;
    generate_maze(again, *recipe);
    EXPECT_EQ(board_to_text(app.board()), board_to_text(again));

    // The board keeps its seed through edits and undo; a reset forgets it.
    app.board().set_cell(5, 5, app.board().get_cell(5, 5) == CellState::Wall ? CellState::Empty : CellState::Wall);
    // The edit above flips the cell whatever the maze put there, so there is always a real change
    // for undo to take back.
    click(app, app.panel().undo_btn);
    EXPECT_EQ(board_to_text(app.board()), board_to_text(again));
    EXPECT_TRUE(text_starting(app, "Seed:"));
    click(app, app.panel().reset_btn);
    EXPECT_FALSE(text_starting(app, "Seed:"));
    // Undoing the reset must bring back the recipe along with the cells, or the seed line would
    // stay away.
    click(app, app.panel().undo_btn);
    EXPECT_TRUE(text_starting(app, "Seed:"));

    // Back at the perfect maze, the column is as at start once the board is too.
    for (int i = 0; i < 4; ++i) press_key(app, kit::KeyboardKey::G);
    // Four steps lead from Braided through Rooms, walls and Terrain to Perfect. Comparing whole
    // styles also checks that the 50 chosen earlier is gone.
    EXPECT_EQ(maze_style, MazeStyle{});
    click(app, app.panel().reset_btn);
    std::vector<kit::DrawnText> now = texts(app);
    EXPECT_EQ(now.size(), at_start.size());
    // A differing size does not stop the test, so the shorter list bounds the loop and keeps both
    // indexes in range.
    for (std::size_t i = 0; i < std::min(now.size(), at_start.size()); ++i) {
        EXPECT_EQ(now[i].text, at_start[i].text);
        EXPECT_EQ(now[i].position, at_start[i].position);
    }
}

TEST_F(MazeKeys, EveryKindFromTheWindowJoinsItsEnds) {
    Application app;
    // The number only counts the steps; the kind itself comes from pressing G, which starts from
    // Perfect and so reaches the other four in turn.
    for (int kind = 1; kind < 5; ++kind) {
        press_key(app, kit::KeyboardKey::G);
        place_ends(app.board());
        click(app, app.panel().generate_btn);
        SCOPED_TRACE(maze_kind_name(maze_style.kind));
        ASSERT_TRUE(app.board().get_maze_recipe());
        EXPECT_EQ(app.board().get_maze_recipe()->style, maze_style);
        // The ends sit in opposite corners, and a distance of 0 or more at the far one means a
        // path joins them.
        EXPECT_GE(distances_from(app.board(), {0, 0})[19][19], 0);
        EXPECT_EQ(app.board().has_costs(), maze_style.kind == MazeKind::Terrain);
        click(app, app.panel().reset_btn);
    }
}

TEST_F(MazeKeys, ThePerfectMazeDrawsFromTheProcesssSequenceAsEver) {
    Application app;
    place_ends(app.board());
    Grid expected = app.board();
    std::srand(2024);
    expected.generate_maze();
    // The number that follows the maze's own draws marks where the sequence must stand after
    // GENERATE.
    const int next_number = std::rand();

    // Seeding again replays the same sequence for the click; without it the two mazes would draw
    // different numbers.
    std::srand(2024);
    click(app, app.panel().generate_btn);
    EXPECT_EQ(board_to_text(app.board()), board_to_text(expected));
    EXPECT_FALSE(app.board().get_maze_recipe());
    // Even one extra draw during the click would shift the sequence and give a different number
    // here.
    EXPECT_EQ(std::rand(), next_number) << "GENERATE drew more numbers than the maze takes";
    EXPECT_FALSE(text_starting(app, "Seed:"));
}

}  // namespace
