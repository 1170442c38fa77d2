// The control panel through clicks on the real kit, and what the main loop makes of them,
// during a search as well as between searches.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"

namespace {

const std::vector<int> NO_LENGTHS = {-1, -1, -1, -1};

void place_start_and_end(Grid& grid, CellPos start, CellPos end) {
    grid.set_cell(start.first, start.second, CellState::Start);
    grid.set_cell(end.first, end.second, CellState::End);
}

TEST_F(ProgramTest, StartsWithAnEmptyBoardAndDefaultSettings) {
    Application app;
    EXPECT_EQ(app.panel().algo_list.getSelectedValue(), "BFS");
    EXPECT_EQ(app.panel().dem_mazes.getSelectedValue(), "Demo Maze: 1");
    EXPECT_EQ(app.panel().anim_time.getValue(), 10);
    EXPECT_EQ(g_algo_names, (std::vector<std::string>{"BFS", "Greedy", "A*", "Random"}));
    EXPECT_EQ(g_path_lengths, NO_LENGTHS);
    EXPECT_EQ(app.board().get_rows(), 20);
    EXPECT_EQ(app.board().count_state(CellState::Empty), 400);
    EXPECT_EQ(app.board().get_current_demo(), -1);
}

TEST_F(ProgramTest, RunRecordsTheLengthOfTheChosenAlgorithm) {
    Application app;
    click(app, app.panel().instant_anim);
    ASSERT_TRUE(instant);
    const Grid board = board_from_text("S......./.######./.......#/.......#/......E#/........");

    for (std::size_t algo = 0; algo < g_algo_names.size(); ++algo) {
        SCOPED_TRACE(g_algo_names[algo]);
        choose(app, app.panel().algo_list, algo);
        EXPECT_EQ(app.panel().algo_list.getSelectedValue(), g_algo_names[algo]);
        app.board() = board;
        press_run(app);
        EXPECT_EQ(g_path_lengths[algo], app.board().count_state(CellState::Path) + 1);
        for (std::size_t later = algo + 1; later < g_algo_names.size(); ++later) {
            EXPECT_EQ(g_path_lengths[later], -1);
        }
    }
    // The shortest route goes down the left column and along the bottom: 10 moves.
    EXPECT_EQ(g_path_lengths[0], 10);
    EXPECT_EQ(g_path_lengths[2], 10);

    app.board() = board_from_text("S.#../..#../###../....E");
    press_run(app);  // Random is still chosen; no route this time
    EXPECT_EQ(g_path_lengths[3], -1);
    EXPECT_EQ(app.board().count_state(CellState::Visited), 3);
}

TEST_F(ProgramTest, RunWithoutStartOrEndStoresThePreviousLengthAgain) {
    Application app;
    instant = true;
    app.board() = board_from_text("S..../...../....E");
    press_run(app);
    ASSERT_EQ(g_path_lengths[0], 6);
    app.board().set_cell(2, 4, CellState::Empty);
    press_run(app);
    EXPECT_EQ(g_path_lengths[0], 6);
}

TEST_F(ProgramTest, DemoMazeListLoadsTheMazeOrReportsTheMissingOne) {
    Application app;
    choose(app, app.panel().dem_mazes, 0);
    EXPECT_EQ(app.board().get_rows(), 5);
    EXPECT_EQ(app.board().get_current_demo(), 0);
    EXPECT_EQ(board_to_text(app.undo_copy()), board_to_text(app.board()));

    app.board().set_cell(1, 0, CellState::Wall);
    choose(app, app.panel().dem_mazes, 0);  // choosing it again reloads it
    EXPECT_EQ(app.board().get_cell(1, 0), CellState::Empty);

    DialogRecorder dialogs;
    const std::string before = board_to_text(app.board());
    choose(app, app.panel().dem_mazes, 4);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Demo-labyrint 5 finnes ikke"});
    EXPECT_EQ(app.panel().dem_mazes.getSelectedValue(), "Demo Maze: 5");
    EXPECT_EQ(board_to_text(app.board()), before);
    EXPECT_EQ(board_to_text(app.undo_copy()), before);
    EXPECT_EQ(app.board().get_current_demo(), 0);

    choose(app, app.panel().dem_mazes, 3);
    EXPECT_EQ(app.board().get_rows(), 85);
    EXPECT_EQ(app.board().get_current_demo(), 3);
}

TEST_F(ProgramTest, EachActionButtonCarriesOutItsAction) {
    Application app;
    const auto& p = app.panel();
    place_start_and_end(app.board(), {0, 0}, {19, 19});

    click(app, p.generate_btn);
    const int walls = app.board().count_state(CellState::Wall);
    EXPECT_GT(walls, 100);

    click(app, p.save_btn);
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "grid_save.txt"));

    click(app, p.plus_btn);
    EXPECT_EQ(app.board().get_rows(), 25);
    click(app, p.minus_btn);
    click(app, p.minus_btn);
    EXPECT_EQ(app.board().get_rows(), 15);

    click(app, p.load_btn);
    EXPECT_EQ(app.board().get_rows(), 20);
    EXPECT_EQ(app.board().count_state(CellState::Wall), walls);

    click(app, p.reset_btn);
    EXPECT_EQ(app.board().count_state(CellState::Empty), 400);
    click(app, p.undo_btn);
    EXPECT_EQ(app.board().count_state(CellState::Wall), walls);
}

TEST_F(ProgramTest, SliderEndsAndTheInstantBox) {
    Application app;
    const kit::Slider& slider = app.panel().anim_time;
    click_at(app, {slider.position().x + 1, slider.center().y});
    EXPECT_EQ(slider.getValue(), 0);
    EXPECT_EQ(animation_step, 0.0);
    click_at(app, {slider.position().x + static_cast<int>(slider.width()) - 2,
                   slider.center().y});
    EXPECT_EQ(slider.getValue(), 100);
    EXPECT_DOUBLE_EQ(animation_step, 0.1);

    click(app, app.panel().instant_anim);
    EXPECT_TRUE(instant);
    click(app, app.panel().instant_anim);
    EXPECT_FALSE(instant);
}

// ---- While a search animates ----

// Clicks widgets from inside the frames of a running search, one after the other, from
// the first frame that shows the search's marks on.
class ClickDuringRun {
public:
    ClickDuringRun(Application& app, std::vector<std::function<kit::Point()>> targets)
        : app_(app), targets_(std::move(targets)), probe_([this] { on_frame(); }) {
        app_.window().add(probe_);
    }
    // The board sizes of the frames that showed the search's marks.
    const std::vector<int>& sizes_seen() const { return sizes_; }

private:
    void on_frame() {
        if (frames_ == 0 && app_.board().count_state(CellState::Visited) == 0) return;
        ++frames_;
        const Grid& board = app_.board();
        if (board.count_state(CellState::Visited) + board.count_state(CellState::Path) > 0) {
            sizes_.push_back(board.get_rows());
        }
        // Each target gets four frames: move and press, release, and two for the widget
        // (and a list's pop-up) to follow.
        const int slot = (frames_ - 1) / 4;
        const int step = (frames_ - 1) % 4;
        if (slot >= static_cast<int>(targets_.size())) return;
        kit::AnimationWindow& win = app_.window();
        if (step == 0) {
            win.inject_mouse_motion(targets_[slot]());
            win.inject_mouse_button(kit::MouseButton::left, true);
        } else if (step == 1) {
            win.inject_mouse_button(kit::MouseButton::left, false);
        }
    }

    Application& app_;
    std::vector<std::function<kit::Point()>> targets_;
    FrameProbe probe_;
    int frames_ = 0;
    std::vector<int> sizes_;
};

// Passes until the condition holds (a search runs within one pass); false if it never does.
bool pass_until(Application& app, const std::function<bool()>& condition) {
    for (int i = 0; i < 10 && !condition(); ++i) {
        app.pass();
        play_run_out(app);
    }
    return condition();
}

TEST_F(ProgramTest, GridActionsDuringARunWaitForItsEnd) {
    Application app;
    animation_step = 0;
    place_start_and_end(app.board(), {0, 0}, {19, 19});
    const auto& p = app.panel();
    ClickDuringRun clicks(app, {[&] { return p.minus_btn.center(); },
                                [&] { return p.plus_btn.center(); },
                                [&] { return p.plus_btn.center(); }});
    click(app, p.run_btn);  // the run, with the three clicks made during it
    ASSERT_TRUE(pass_until(app, [] { return g_path_lengths[0] != -1; }));

    ASSERT_GT(clicks.sizes_seen().size(), 100u);
    for (int size : clicks.sizes_seen()) ASSERT_EQ(size, 20);
    EXPECT_EQ(g_path_lengths[0], 38);
    // Both resizes came after the run, in order, each with its undo copy; the second
    // GRID + found one waiting already and was not held back again.
    EXPECT_EQ(app.board().get_rows(), 20);
    EXPECT_EQ(app.undo_copy().get_rows(), 15);
}

TEST_F(ProgramTest, DemoMazeChosenDuringARunLoadsAfterIt) {
    Application app;
    animation_step = 0;
    place_start_and_end(app.board(), {0, 0}, {19, 19});
    const auto& p = app.panel();
    ClickDuringRun clicks(app, {[&] { return p.dem_mazes.center(); },
                                [&] { return *p.dem_mazes.option_center(1); }});
    click(app, p.run_btn);
    ASSERT_TRUE(pass_until(app, [] { return g_path_lengths[0] != -1; }));

    for (int size : clicks.sizes_seen()) ASSERT_EQ(size, 20);
    EXPECT_EQ(g_path_lengths[0], 38);
    EXPECT_EQ(app.board().get_rows(), 30);
    EXPECT_EQ(app.board().get_current_demo(), 1);
}

TEST_F(ProgramTest, LengthGoesToTheAlgorithmThatRanAndRunDuringARunQueuesAnother) {
    Application app;
    animation_step = 0;
    place_start_and_end(app.board(), {0, 0}, {19, 19});
    const auto& p = app.panel();
    ClickDuringRun clicks(app, {[&] { return p.algo_list.center(); },
                                [&] { return *p.algo_list.option_center(2); },
                                [&] { return p.run_btn.center(); }});
    click(app, p.run_btn);
    ASSERT_TRUE(pass_until(app, [] { return g_path_lengths[0] != -1; }));

    EXPECT_EQ(p.algo_list.getSelectedValue(), "A*");
    EXPECT_EQ(g_path_lengths, (std::vector<int>{38, -1, -1, -1}));
    // The click on RUN during the run queued another, now with A*.
    ASSERT_TRUE(pass_until(app, [] { return g_path_lengths[2] != -1; }));
    EXPECT_EQ(g_path_lengths, (std::vector<int>{38, -1, 38, -1}));
}

}  // namespace
