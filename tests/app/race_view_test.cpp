// A race in the window: A splits the board area into panes of BFS, Dijkstra, A* and
// Greedy on copies of the board, all moved by the same steps each frame; the run controls
// and their keys act on every pane; a click on a pane gives it the next algorithm; A again
// switches between four panes and two; Esc, STOP, RUN or any change of the board end it,
// and the window then shows exactly what it showed before.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameCompare.h"
#include "search/Race.h"
#include "search/Registry.h"
#include "ui/Layout.h"
#include "ui/RaceView.h"

namespace {

using kit::KeyboardKey;

class RaceViewTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        animation_step = 0;
        app.board() = board_from_text(
            "S.......#./"
            ".######.#./"
            "........#./"
            ".#######../"
            ".........E");
        app.window().set_frame_capture(true);
        app.pass();
        before = app.window().last_frame();
    }

    void tap(KeyboardKey key) { press_key(app, key); }

    const Race& race() {
        const Race* shown = app.race_shown();
        EXPECT_NE(shown, nullptr) << "no race shows";
        return *shown;
    }

    std::vector<std::string> pane_algorithms() {
        std::vector<std::string> names;
        for (std::size_t pane = 0; pane < race().panes(); ++pane) names.push_back(race().algorithm(pane));
        return names;
    }

    // The race held at its step, so that the passes of a key press do not move it.
    void hold() {
        if (!app.race_paused()) tap(KeyboardKey::SPACE);
        ASSERT_TRUE(app.race_paused());
    }

    Application app;
    kit::Image before;  // the frame before the race
};

TEST_F(RaceViewTest, TheFourPanesGoInLockstepToTheirEndsAndLeavingShowsTheBoardAsBefore) {
    const std::string board = board_to_text(app.board());
    const std::string undo = board_to_text(app.undo_copy());
    tap(KeyboardKey::A);
    ASSERT_NE(app.race_shown(), nullptr);
    EXPECT_EQ(pane_algorithms(), (std::vector<std::string>{"BFS", "Dijkstra", "A*", "Greedy"}));
    EXPECT_FALSE(app.race_paused()) << "a race goes as soon as it opens";

    std::size_t step = race().step();
    while (!race().finished()) {
        app.pass();
        ASSERT_EQ(race().step(), step + 1) << "one step per frame, as a run at one step per frame";
        step = race().step();
        for (std::size_t pane = 0; pane < race().panes(); ++pane) {
            const RunCursor& run = race().shown(pane);
            ASSERT_EQ(run.step(), std::min(step, run.recording().steps())) << race().algorithm(pane);
        }
    }
    app.pass();
    // Each pane's header: its place and its path's cost; the three that find a cheapest
    // path show the shortest distance, measured apart.
    const Grid& raced = app.board();
    const CellPos end = *raced.find_end();
    const int shortest = distances_from(raced, *raced.find_start())[static_cast<std::size_t>(end.first)]
                                       [static_cast<std::size_t>(end.second)];
    for (std::size_t pane = 0; pane < race().panes(); ++pane) {
        const std::vector<std::string> lines = race_pane_lines(race(), pane);
        EXPECT_TRUE(shows_text(app, lines[0])) << lines[0];
        EXPECT_TRUE(shows_text(app, lines[1])) << lines[1];
        EXPECT_NE(race().place(pane), 0);
        if (race().algorithm(pane) == "Greedy") continue;
        EXPECT_NE(lines[1].find("cost " + std::to_string(shortest)), std::string::npos) << lines[1];
    }
    EXPECT_EQ(board_to_text(app.board()), board) << "a race runs on copies";

    tap(KeyboardKey::ESCAPE);
    EXPECT_EQ(app.race_shown(), nullptr);
    EXPECT_FALSE(app.window().should_close()) << "Esc leaves the race, not the program";
    EXPECT_EQ(board_to_text(app.board()), board);
    EXPECT_EQ(board_to_text(app.undo_copy()), undo);
    EXPECT_TRUE(app.comparison().rows_in_order(algorithm_names()).empty()) << "a race is no run of the table's";
    app.pass();
    EXPECT_TRUE(frames_equal(before, app.window().last_frame()));
}

TEST_F(RaceViewTest, PauseStepStepBackFastForwardAndStopActOnEveryPane) {
    tap(KeyboardKey::A);
    hold();
    const std::size_t held_at = race().step();
    app.pass();
    app.pass();
    EXPECT_EQ(race().step(), held_at) << "held, the race stands still";

    tap(KeyboardKey::RIGHT);
    EXPECT_EQ(race().step(), held_at + 1);
    click(app, app.panel().step_btn);
    EXPECT_EQ(race().step(), held_at + 2);
    tap(KeyboardKey::LEFT);
    tap(KeyboardKey::LEFT);
    EXPECT_EQ(race().step(), held_at);
    for (std::size_t pane = 0; pane < race().panes(); ++pane) {
        EXPECT_EQ(race().shown(pane).step(), held_at) << "every pane went back";
    }

    // Sixteen steps a frame, once resumed.
    choose(app, app.panel().steps_list, 2);
    click(app, app.panel().pause_btn);
    ASSERT_FALSE(app.race_paused());
    const std::size_t resumed_at = race().step();
    app.pass();
    EXPECT_EQ(race().step(), std::min(resumed_at + 16, race().steps()));

    // "Instant" finishes it at once.
    tap(KeyboardKey::LEFT);
    tap(KeyboardKey::SPACE);
    click(app, app.panel().instant_anim);
    app.pass();
    EXPECT_TRUE(race().finished());

    click(app, app.panel().stop_btn);
    EXPECT_EQ(app.race_shown(), nullptr);
}

TEST_F(RaceViewTest, AClickOnAPaneGivesItTheNextAlgorithmAndATogglesTwoPanesAndFour) {
    tap(KeyboardKey::A);
    hold();
    const std::vector<std::string> names = algorithm_names();
    const auto dijkstra = std::find(names.begin(), names.end(), "Dijkstra");
    ASSERT_NE(dijkstra + 1, names.end());
    const ScreenBox pane = race_pane(1, 4);
    click_at(app, {pane.at.x + pane.width / 2, pane.at.y + pane.height / 2});
    EXPECT_EQ(race().algorithm(1), *(dijkstra + 1));
    EXPECT_EQ(race().algorithm(0), "BFS") << "the other panes keep theirs";
    EXPECT_TRUE(app.race_paused()) << "a new algorithm does not start a held race";

    tap(KeyboardKey::A);
    EXPECT_EQ(pane_algorithms(), (std::vector<std::string>{"BFS", *(dijkstra + 1)}));
    tap(KeyboardKey::A);
    EXPECT_EQ(pane_algorithms(), (std::vector<std::string>{"BFS", *(dijkstra + 1), "A*", "Greedy"}));

    // The last algorithm's next is the first.
    const ScreenBox last = race_pane(3, 4);
    for (std::size_t i = 0; race().algorithm(3) != names.back() && i < names.size(); ++i) {
        click_at(app, {last.at.x + 5, last.at.y + 5});
    }
    ASSERT_EQ(race().algorithm(3), names.back());
    click_at(app, {last.at.x + 5, last.at.y + 5});
    EXPECT_EQ(race().algorithm(3), names.front());
}

TEST_F(RaceViewTest, TheRaceFollowsTheChoicesAndEndsWithTheBoardsChangeOrARun) {
    tap(KeyboardKey::A);
    hold();
    tap(KeyboardKey::M);
    EXPECT_EQ(race().options(), search_choices.options) << "a race follows the moves rule as a run would";

    tap(KeyboardKey::R);
    EXPECT_EQ(app.race_shown(), nullptr) << "R empties the board, which ends the race";

    // Without a start or an end there is nothing to race.
    tap(KeyboardKey::A);
    EXPECT_EQ(app.race_shown(), nullptr);

    app.board() = board_from_text("S..../...../....E");
    tap(KeyboardKey::A);
    ASSERT_NE(app.race_shown(), nullptr);
    press_run(app);
    EXPECT_EQ(app.race_shown(), nullptr) << "RUN leaves the race and runs";
    EXPECT_TRUE(app.run_control().has_run());
}

}  // namespace
