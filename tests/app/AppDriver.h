#pragma once

// Drives the whole program headless: passes of the real main loop, with the user's
// clicks injected as events at the widgets' own places.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Application.h"
#include "Utils.h"

// Runs in a fresh working directory (where the save file lives) and puts the
// process-wide settings back afterwards.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() /
              ("pv-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        previous_dir = fs::current_path();
        fs::current_path(dir);
        animation_step = 0.01;
        instant = false;
    }
    void TearDown() override {
        std::filesystem::current_path(previous_dir);
        std::filesystem::remove_all(dir);
        animation_step = 0.01;
        instant = false;
    }

    std::filesystem::path dir;
    std::filesystem::path previous_dir;
};

inline kit::Point center_of(const kit::Widget& w) {
    return {w.position().x + static_cast<int>(w.width()) / 2,
            w.position().y + static_cast<int>(w.height()) / 2};
}

// A left click as a user makes it: press in one frame, release in the next; a widget
// reports it in the frame after the release.
inline void click_at(Application& app, kit::Point p) {
    app.window().inject_mouse_motion(p);
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    app.pass();
}

inline void click(Application& app, const kit::Widget& w) { click_at(app, center_of(w)); }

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
