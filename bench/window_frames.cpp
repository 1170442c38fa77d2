// Frame times and the pace of an animated search in a real window, on the renderer SDL
// picks by default: the program's own main loop, driven through the kit's input seams,
// on whatever display the environment names. bench/window_frames.sh runs it under Xvfb.
//   window_frames [frames per board, default 200] [--no-search]
//
// Reports the median time of one whole pass of the main loop (board, side panel, widgets,
// present) on the boards of the headless frame benchmark, then the steps per second of
// an animated breadth-first search of "Demo Maze: 4" with the slider at 0, started with
// RUN as a user starts it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Application.h"
#include "FrameBoards.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WARM_UP_FRAMES = 30;
constexpr std::size_t BFS_INDEX = 0;
constexpr std::size_t LARGEST_DEMO_OPTION = 3;

// Counts the frames the window shows; it never reports an interaction.
class FrameCounter : public kit::Widget {
public:
    FrameCounter() : kit::Widget({0, 0}, 0, 0) {}
    long count = 0;

private:
    bool update() override {
        ++count;
        return false;
    }
};

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

[[noreturn]] void give_up(const char* why) {
    std::fprintf(stderr, "window_frames: %s\n", why);
    std::exit(EXIT_FAILURE);
}

// One pass of the main loop; a close request (the window's, or SDL's on a terminating
// signal) ends the measurement.
void pass(Application& app) {
    app.pass();
    if (app.window().should_close()) give_up("the window was closed");
}

double median_frame_ms(Application& app, int frames) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i) pass(app);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto begin = Clock::now();
        pass(app);
        times.push_back(milliseconds(Clock::now() - begin));
    }
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    return times[static_cast<std::size_t>(frames / 2)];
}

// A click as a user makes it, where the window shows the design point: the press in one
// pass, the release in the next.
void click_at(Application& app, kit::Point at) {
    app.window().inject_mouse_motion(app.window().window_point_of(at));
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    pass(app);
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    pass(app);
    pass(app);
}

void measure_animated_search(Application& app, FrameCounter& frames) {
    const ControlPanel& panel = app.panel();
    click_at(app, panel.dem_mazes.center());
    const auto option = panel.dem_mazes.option_center(LARGEST_DEMO_OPTION);
    if (!option) give_up("the demo-maze list did not open");
    click_at(app, *option);
    click_at(app, {panel.anim_time.position().x + 1, panel.anim_time.center().y});
    if (panel.anim_time.getValue() != 0) give_up("the slider did not go to 0");
    if (app.panel().algo_list.getSelectedValue() != g_algo_names[BFS_INDEX]) {
        give_up("BFS is not the chosen algorithm");
    }

    // The click on RUN; then the pointer leaves the button, as a user's would. RUN
    // records the path length when the search has ended.
    app.window().inject_mouse_motion(app.window().window_point_of(panel.run_btn.center()));
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    pass(app);
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    pass(app);
    app.window().inject_mouse_motion({5, 5});
    // A search takes a frame per cell it colours at most, twice over with the path.
    const long most_frames = 2L * app.board().get_rows() * app.board().get_cols() + 10;
    frames.count = 0;
    const auto begin = Clock::now();
    while (g_path_lengths[BFS_INDEX] == -1) {
        if (frames.count > most_frames) give_up("the search recorded no path");
        pass(app);
    }
    const double seconds = milliseconds(Clock::now() - begin) / 1000.0;

    std::printf("animated BFS of %s, slider at 0: %ld frames in %.1f s, %.1f steps per second\n",
                panel.dem_mazes.getSelectedValue().c_str(), frames.count, seconds,
                static_cast<double>(frames.count) / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    bool search = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-search") {
            search = false;
        } else if (const int n = std::atoi(arg.c_str()); n > 0) {
            frames = n;
        } else {
            give_up("usage: window_frames [frames per board] [--no-search]");
        }
    }

    Application app;
    FrameCounter counter;
    app.window().add(counter);
    std::printf("graphics: %s\n", app.window().graphics_backend().c_str());

    double smallest = 0;
    for (const int side : FRAME_BOARD_SIDES) {
        app.board() = frame_board(side);
        const double ms = median_frame_ms(app, frames);
        if (smallest == 0) smallest = ms;
        std::printf("frame %d x %d: median %.2f ms over %d frames (%.2f times the %d x %d frame)\n",
                    side, side, ms, frames, ms / smallest, FRAME_BOARD_SIDES[0],
                    FRAME_BOARD_SIDES[0]);
        std::fflush(stdout);
    }
    if (search) measure_animated_search(app, counter);
    return EXIT_SUCCESS;
}
