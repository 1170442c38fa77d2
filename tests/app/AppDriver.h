#pragma once

// Drives the whole program headless: passes of the real main loop, with the user's
// clicks injected as events at the widgets' own places.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "Boards.h"
#include "FrameProbe.h"
#include "Scratch.h"
#include "Utils.h"
#include "search/Recording.h"
#include "search/Registry.h"

// Runs in a fresh working directory (where the save file lives) and puts the
// process-wide settings back afterwards.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { restore_settings(); }
    void TearDown() override { restore_settings(); }
    static void restore_settings() {
        animation_step = 0.01;
        instant = false;
        clear_marks_before_run = false;
        search_choices = {};
        maze_style = {};
        board_zoom = {};
    }

    TempDir scratch;
    WorkingDirectory in_scratch{scratch.path()};
};

// The passes of a run that plays, up to the one it ended in: each shows a frame of it,
// as the user would watch it to its end.
inline void play_run_out(Application& app) {
    for (int frames = 0; app.run_control().running(); ++frames) {
        ASSERT_LT(frames, 200000) << "the run never ended (paused, with nobody to resume it?)";
        app.pass();
    }
}

// A left click as a user makes it: press in one frame, release in the next (the widget
// reports it there), and one more pass to serve what the click asked for (RUN's search),
// then the frames of a run it started, to its end.
inline void click_at(Application& app, kit::Point p) {
    app.window().inject_mouse_motion(p);
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    app.pass();
    play_run_out(app);
}

inline void click(Application& app, const kit::Widget& w) { click_at(app, w.center()); }

// A key pressed in one pass and released in the next, with a modifier (Ctrl) held around
// it where one is given; then the frames of a run it started, to its end.
inline void press_key(Application& app, kit::KeyboardKey key, std::optional<kit::KeyboardKey> held = std::nullopt) {
    kit::AnimationWindow& win = app.window();
    if (held) win.inject_key(*held, true);
    win.inject_key(key, true);
    app.pass();
    win.inject_key(key, false);
    if (held) win.inject_key(*held, false);
    app.pass();
    play_run_out(app);
}

// Opens the list and clicks the option shown with that text.
inline void choose(Application& app, const kit::DropdownList& list, std::size_t option) {
    click(app, list);
    const std::optional<kit::Point> at = list.option_center(option);
    ASSERT_TRUE(at.has_value()) << "the list did not open";
    click_at(app, *at);
}

// RUN, and the pass that serves the request.
inline void press_run(Application& app) {
    click(app, app.panel().run_btn);
    app.pass();
}

// Whether the frame last shown wrote `text` somewhere.
inline bool shows_text(Application& app, const std::string& text) {
    const std::vector<kit::DrawnText>& texts = app.window().last_frame_texts();
    return std::any_of(texts.begin(), texts.end(), [&](const kit::DrawnText& t) { return t.text == text; });
}

// Where the algorithm stands in the window's list.
inline std::size_t list_index(const std::string& name) {
    const std::vector<std::string> names = algorithm_names();
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The run the window makes of `algorithm` on `board`, made apart from it: what each step
// did, the reference for every step a test looks at.
inline Recording reference_run(const std::string& algorithm, const Grid& board) {
    const std::unique_ptr<PathfinderBase> finder = registered_algorithm(algorithm).make();
    Grid grid = board;
    return Recording::of(*finder, grid);
}

// Acts in the frames of a run: one action a frame, in order, while the run goes on.
class RunScript {
public:
    explicit RunScript(Application& app) : probe_([this, &app] {
        if (!app.run_control().running() || actions_.empty()) return;
        const std::function<void()> next = std::move(actions_.front());
        actions_.pop_front();
        next();
    }) {
        app.window().add(probe_);
    }
    void then(std::function<void()> action) { actions_.push_back(std::move(action)); }
    // A key pressed and let go, and a frame for the run to answer it.
    void tap(kit::AnimationWindow& win, kit::KeyboardKey key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            then([&win, key] { win.inject_key(key, true); });
            then([&win, key] { win.inject_key(key, false); });
            then([] {});
        }
    }
    bool done() const { return actions_.empty(); }

private:
    std::deque<std::function<void()>> actions_;
    FrameProbe probe_;
};
