// A soak under random input: presses and drags over the board and its margins (the
// timeline's strip among them; drags of the start and the end too), every key the program polls (the help's, the comparison
// page's, the frontier view's and the race's among them), clicks on every widget and list option,
// while searches run with and (sometimes) without animation, and the run controls and
// their keys used during the searches. After every frame, the searches' own included,
// the board must keep its invariants, and a race its panes in step.
//
// Seeded and replayable: PV_SOAK_SEED picks the seed (printed on failure) and
// PV_SOAK_FRAMES the number of frames (a short run by default; 20000 or more on demand).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"

namespace {

using kit::KeyboardKey;
using kit::MouseButton;

int env_int(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// Messages the program may show under random input; anything else is a fault.
const std::vector<std::string> EXPECTED_MESSAGES = {
    "Demo-labyrint 5 finnes ikke",
    "Må velge start punkt og endepunkt",
    "Kan ikke åpne filen: grid_save.txt",
    "Filen inneholder dimensjoner utenfor tillatt område: 85x85",
};

class Soak {
public:
    Soak(unsigned seed, int frames)
        : rng_(seed), target_frames_(frames), probe_([this] { on_frame(); }) {
        app_.window().add(probe_);
        std::srand(seed);
    }

    void run() {
        // Fast animation, so that animated searches stay affordable.
        const kit::Slider& slider = app_.panel().anim_time;
        click_at(app_, {slider.position().x + 1, slider.center().y});
        while (frames_ < target_frames_ && !::testing::Test::HasFatalFailure()) gesture();
    }

    int frames() const { return frames_; }
    int searches() const { return searches_; }
    int search_frames() const { return search_frames_; }
    int paused_frames() const { return paused_frames_; }
    int help_frames() const { return help_frames_; }
    int comparison_frames() const { return comparison_frames_; }
    int endpoint_drag_frames() const { return endpoint_drag_frames_; }
    int race_frames() const { return race_frames_; }
    const DialogRecorder& dialogs() const { return dialogs_; }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Any point of the window, with the board and its margins much more likely.
    kit::Point random_point() {
        const Grid& g = app_.board();
        const int board_w = g.get_cols() * g.get_cell_size();
        const int board_h = g.get_rows() * g.get_cell_size();
        if (chance(0.85)) {
            return {std::uniform_int_distribution<int>(0, board_w + 40)(rng_),
                    std::uniform_int_distribution<int>(0, board_h + 40)(rng_)};
        }
        return {pick(WINDOW_WIDTH), pick(WINDOW_HEIGHT)};
    }

    void on_frame() {
        ++frames_;
        if (app_.help().is_open()) ++help_frames_;
        if (app_.comparison_page().is_open()) ++comparison_frames_;
        ASSERT_FALSE(app_.help().is_open() && app_.comparison_page().is_open()) << "two pages over the board";
        check_board();
        check_run_control();
        check_race();
        const bool in_search = app_.run_control().running();
        if (in_search) {
            // The board belongs to the search: nothing may change its size meanwhile.
            if (!was_in_search_) {
                search_rows_ = app_.board().get_rows();
                search_cols_ = app_.board().get_cols();
            }
            ++search_frames_;
            ASSERT_EQ(app_.board().get_rows(), search_rows_);
            ASSERT_EQ(app_.board().get_cols(), search_cols_);
        }
        was_in_search_ = in_search;
        // During a search, sometimes a run key, pressed for one frame.
        if (run_key_down_) {
            app_.window().inject_key(*run_key_down_, false);
            run_key_down_.reset();
        } else if (in_search && chance(0.02)) {
            run_key_down_ = run_keys[static_cast<std::size_t>(pick(static_cast<int>(run_keys.size())))];
            app_.window().inject_key(*run_key_down_, true);
        }
        // During a search, sometimes operate a widget: its action must wait for the end.
        if (in_search && chance(0.05)) {
            kit::AnimationWindow& win = app_.window();
            win.inject_mouse_motion(random_widget().center());
            win.inject_mouse_button(MouseButton::left, true);
            release_pending_ = true;
        } else if (release_pending_) {
            app_.window().inject_mouse_button(MouseButton::left, false);
            release_pending_ = false;
        }
    }

    void check_board() {
        const Grid& g = app_.board();
        const int rows = g.get_rows(), cols = g.get_cols();
        ASSERT_TRUE(rows >= GRID_MIN_SIDE && cols >= GRID_MIN_SIDE) << rows << "x" << cols;
        ASSERT_TRUE((rows <= GRID_MAX_SIDE && cols <= GRID_MAX_SIDE) || (rows == 85 && cols == 85))
            << rows << "x" << cols;
        ASSERT_EQ(g.get_cell_size(), std::min(GRID_AREA_WIDTH / cols, GRID_AREA_HEIGHT / rows));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int s = static_cast<int>(g.get_cell(r, c));
                ASSERT_TRUE(s >= 0 && s <= max_state) << "cell " << r << "," << c << " = " << s;
            }
        }
    }

    // While a run is paused the board changes only by the steps the user grants: one cell
    // at a time, or all the search marks cleared at once for the path. Outside a run
    // nothing waits for one.
    void check_run_control() {
        const RunControl& control = app_.run_control();
        const std::string board = board_to_text(app_.board());
        if (control.paused() && was_paused_ && board.size() == paused_board_.size()) {
            const auto changed = std::inner_product(board.begin(), board.end(),
                                                    paused_board_.begin(), 0, std::plus<>(),
                                                    std::not_equal_to<>());
            ASSERT_TRUE(changed <= 1 || board.find('v') == std::string::npos)
                << changed << " cells changed in one frame while paused";
        }
        was_paused_ = control.paused();
        if (was_paused_) ++paused_frames_;
        paused_board_ = board;
        if (!control.running()) {
            ASSERT_EQ(app_.waiting_actions(), 0u);
        }
    }

    // Every pane of a race shows the race's step, or its run's last once that ended, and
    // all of them race the same board.
    void check_race() {
        const Race* race = app_.race_shown();
        if (race == nullptr) return;
        ++race_frames_;
        const std::string raced = board_to_text(race->shown(0).recording().board_before());
        for (std::size_t pane = 0; pane < race->panes(); ++pane) {
            const RunCursor& run = race->shown(pane);
            ASSERT_EQ(run.step(), std::min(race->step(), run.recording().steps())) << race->algorithm(pane);
            ASSERT_EQ(board_to_text(run.recording().board_before()), raced) << race->algorithm(pane);
        }
    }

    const kit::Widget& random_widget() {
        const ControlPanel& p = app_.panel();
        const kit::Widget* all[] = {&p.algo_list, &p.dem_mazes,  &p.generate_btn, &p.undo_btn,
                                    &p.reset_btn, &p.run_btn,    &p.save_btn,     &p.load_btn,
                                    &p.minus_btn, &p.plus_btn,   &p.instant_anim, &p.pause_btn,
                                    &p.step_btn,  &p.stop_btn,   &p.steps_list,   &p.help_btn};
        return *all[pick(static_cast<int>(std::size(all)))];
    }

    // A list that a random click left open closes at the next click elsewhere, which then
    // opens nothing: a click beside the lists first.
    void choose_in(const kit::DropdownList& list, std::size_t option) {
        click_at(app_, {5, 5});
        choose(app_, list, option);
    }

    // Most searches run instantly, some animated.
    void choose_animation() {
        const bool want_instant = chance(0.85);
        if (instant != want_instant) click(app_, app_.panel().instant_anim);
    }

    // The centre of the start or the end, when the board has it.
    std::optional<kit::Point> endpoint_point() {
        const Grid& g = app_.board();
        const std::optional<CellPos> cell = chance(0.5) ? g.find_start() : g.find_end();
        if (!cell) return std::nullopt;
        const int size = g.get_cell_size();
        return kit::Point{GRID_ORIGIN + cell->second * size + size / 2, GRID_ORIGIN + cell->first * size + size / 2};
    }

    // Right clicks on random cells until the board has a start and an end, mostly: a
    // search without them ends at once.
    void place_start_and_end() {
        if (chance(0.2)) return;
        for (int tries = 0; tries < 4 && !(app_.board().find_start() && app_.board().find_end());
             ++tries) {
            const Grid& g = app_.board();
            const int size = g.get_cell_size();
            app_.window().inject_mouse_motion({GRID_ORIGIN + pick(g.get_cols()) * size + size / 2,
                                               GRID_ORIGIN + pick(g.get_rows()) * size + size / 2});
            app_.window().inject_mouse_button(MouseButton::right, true);
            app_.pass();
            app_.window().inject_mouse_button(MouseButton::right, false);
            app_.pass();
        }
    }


    void gesture() {
        // The help and the comparison page keep the board from the mouse and the keys:
        // mostly closed again at once, so that the board's gestures keep their share.
        const bool help = app_.help().is_open();
        if ((help || app_.comparison_page().is_open()) && chance(0.6)) {
            const KeyboardKey k = chance(0.5) ? (help ? KeyboardKey::F1 : KeyboardKey::C) : KeyboardKey::ESCAPE;
            app_.window().inject_key(k, true);
            app_.pass();
            app_.window().inject_key(k, false);
            app_.pass();
            return;
        }
        switch (pick(10)) {
            case 0:
            case 1: {  // right click
                app_.window().inject_mouse_motion(random_point());
                app_.window().inject_mouse_button(MouseButton::right, true);
                app_.pass();
                app_.window().inject_mouse_button(MouseButton::right, false);
                app_.pass();
                break;
            }
            case 2:
            case 3: {  // left drag, sometimes with the right button joining in
                // Sometimes begun on the start or the end, which it then moves: over
                // open ground only, so the walls stay as they were.
                const std::optional<kit::Point> endpoint = chance(0.3) ? endpoint_point() : std::nullopt;
                const std::vector<CellPos> walls_before = cells_in_state(app_.board(), CellState::Wall);
                app_.window().inject_mouse_motion(endpoint ? *endpoint : random_point());
                app_.window().inject_mouse_button(MouseButton::left, true);
                app_.pass();
                const int steps = 1 + pick(12);
                for (int i = 0; i < steps; ++i) {
                    app_.window().inject_mouse_motion(random_point());
                    if (chance(0.05)) app_.window().inject_mouse_button(MouseButton::right, chance(0.5));
                    app_.pass();
                    if (endpoint) {
                        ++endpoint_drag_frames_;
                        ASSERT_EQ(cells_in_state(app_.board(), CellState::Wall), walls_before)
                            << "a dragged endpoint changed the walls";
                    }
                }
                app_.window().inject_mouse_button(MouseButton::left, false);
                app_.window().inject_mouse_button(MouseButton::right, false);
                app_.pass();
                break;
            }
            case 4: {  // a key, sometimes two at once
                const KeyboardKey all_keys[] = {KeyboardKey::R, KeyboardKey::BACKSPACE,
                                                KeyboardKey::ENTER, KeyboardKey::NUMPAD_PLUS,
                                                KeyboardKey::NUMPAD_MINUS, KeyboardKey::ESCAPE,
                                                KeyboardKey::NUMPAD_ENTER, KeyboardKey::PLUS,
                                                KeyboardKey::SPACE, KeyboardKey::RIGHT,
                                                KeyboardKey::F1, KeyboardKey::M,
                                                KeyboardKey::H, KeyboardKey::W,
                                                KeyboardKey::B, KeyboardKey::G,
                                                KeyboardKey::D, KeyboardKey::LEFT,
                                                KeyboardKey::V, KeyboardKey::C,
                                                KeyboardKey::K, KeyboardKey::A};
                const KeyboardKey k = all_keys[pick(static_cast<int>(std::size(all_keys)))];
                const KeyboardKey other = all_keys[pick(static_cast<int>(std::size(all_keys)))];
                const bool two = chance(0.2);
                if (k == KeyboardKey::ENTER || k == KeyboardKey::RIGHT || k == KeyboardKey::A) {
                    place_start_and_end();
                    choose_animation();
                }
                app_.window().inject_key(k, true);
                if (two) app_.window().inject_key(other, true);
                ++searches_;
                app_.pass();
                app_.window().inject_key(k, false);
                if (two) app_.window().inject_key(other, false);
                app_.pass();
                break;
            }
            case 5: {  // RUN
                place_start_and_end();
                choose_animation();
                ++searches_;
                press_run(app_);
                break;
            }
            case 6:
                choose_in(app_.panel().algo_list, pick(4));
                break;
            case 7:
                // The large demo maze is expensive to animate: choose it rarely.
                choose_in(app_.panel().dem_mazes, chance(0.1) ? 2 + pick(3) : pick(2));
                break;
            case 8: {  // slider: anywhere, then (mostly) back to a fast pace
                const kit::Slider& s = app_.panel().anim_time;
                click_at(app_, {s.position().x + pick(static_cast<int>(s.width())), s.center().y});
                if (chance(0.9)) click_at(app_, {s.position().x + 1, s.center().y});
                break;
            }
            default:
                click(app_, random_widget());
                break;
        }
    }

    std::mt19937 rng_;
    int target_frames_;
    DialogRecorder dialogs_;
    Application app_;
    FrameProbe probe_;
    int frames_ = 0;
    int searches_ = 0;
    bool was_in_search_ = false;
    int search_rows_ = 0;
    int search_cols_ = 0;
    int search_frames_ = 0;
    bool release_pending_ = false;
    std::optional<KeyboardKey> run_key_down_;
    bool was_paused_ = false;
    int paused_frames_ = 0;
    int help_frames_ = 0;
    int comparison_frames_ = 0;
    int endpoint_drag_frames_ = 0;
    int race_frames_ = 0;
    std::string paused_board_;
};

TEST_F(ProgramTest, SoakUnderRandomInput) {
    const unsigned seed = static_cast<unsigned>(env_int("PV_SOAK_SEED", 20261215));
    const int frames = env_int("PV_SOAK_FRAMES", 3000);
    SCOPED_TRACE(testing::Message() << "replay with PV_SOAK_SEED=" << seed
                                    << " PV_SOAK_FRAMES=" << frames);

    Soak soak(seed, frames);
    soak.run();

    EXPECT_GE(soak.frames(), frames);
    EXPECT_GT(soak.searches(), 0);
    for (const std::string& message : soak.dialogs().messages()) {
        EXPECT_NE(std::find(EXPECTED_MESSAGES.begin(), EXPECTED_MESSAGES.end(), message),
                  EXPECTED_MESSAGES.end())
            << "unexpected message: " << message;
    }
    std::cout << "soak: " << soak.frames() << " frames (" << soak.search_frames()
              << " inside animated searches, " << soak.paused_frames() << " of them paused), "
              << soak.searches() << " searches started, " << soak.help_frames()
              << " frames with the help open, " << soak.comparison_frames()
              << " with the comparison page, " << soak.endpoint_drag_frames()
              << " dragging the start or the end, " << soak.race_frames() << " showing a race, "
              << soak.dialogs().messages().size() << " error dialogs\n";
}

}  // namespace
