// Frame times and the pace of an animated search in a real window, on the renderer SDL
// picks by default: the program's own main loop, driven through the kit's input seams,
// on whatever display the environment names. bench/window_frames.sh runs it under Xvfb.
//   window_frames [frames per board, default 200] [--no-search] [MAP.map or SCENARIO.scen]
//
// Reports the median time of one whole pass of the main loop (board, side panel, widgets,
// present) on the boards of the headless frame benchmark, then the steps per second of
// an animated breadth-first search of "Demo Maze: 4" with the slider at 0, started with
// RUN as a user starts it. Given a map or a scenario file, it then drops that on the
// window as a user would and measures its frame fitted whole and zoomed in with the wheel
// until cells are drawn outlined, and an animated breadth-first search at 64 steps a
// frame across it: from the scenario's last problem's start to its goal (its longest),
// or on a map from its first open cell to its last.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "FrameBoards.h"
#include "files/ScenarioFile.h"
#include "ui/Zoom.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WARM_UP_FRAMES = 30;
constexpr std::size_t BFS_INDEX = 0;
constexpr std::size_t LARGEST_DEMO_OPTION = 3;
// The "Per frame" list's last option: 64 steps a frame.
constexpr std::size_t MOST_STEPS_OPTION = 3;
// Wheel steps from a map fitted whole (under a pixel a cell on the widest map) to cells of
// 5 pixels or more, which are drawn outlined.
constexpr int ZOOM_IN_STEPS = 10;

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

// The start and the end of the run across the opened map: see the file's head.
std::pair<CellPos, CellPos> far_ends(const std::string& file, const Grid& board) {
    if (is_scenario_file_name(file)) {
        const ScenarioProblem last = read_scenario_file(file).back();
        return {{last.start_y, last.start_x}, {last.goal_y, last.goal_x}};
    }
    std::vector<int> open;
    for (int cell = 0; cell < board.get_rows() * board.get_cols(); ++cell) {
        if (Grid::enterable(board.get_cell_at(cell))) open.push_back(cell);
    }
    if (open.size() < 2) give_up("the map has fewer than two open cells");
    const int cols = board.get_cols();
    return {{open.front() / cols, open.front() % cols}, {open.back() / cols, open.back() % cols}};
}

// `largest_board_ms` is the frame of the largest board above, which the map's is held to.
void measure_map(Application& app, FrameCounter& frames, const std::string& file, int frame_count,
                 double largest_board_ms, bool search) {
    app.window().inject_file_drop(file);
    pass(app);
    pass(app);
    Grid& board = app.board();
    if (board.get_board_file().empty()) give_up("the dropped file did not open");
    const std::string size = std::to_string(board.get_cols()) + " x " + std::to_string(board.get_rows());
    const int largest = FRAME_BOARD_SIDES[std::size(FRAME_BOARD_SIDES) - 1];

    const double fitted = median_frame_ms(app, frame_count);
    std::printf("frame %s, fitted whole: median %.2f ms over %d frames (%.2f times the %d x %d frame)\n",
                size.c_str(), fitted, frame_count, fitted / largest_board_ms, largest, largest);
    app.window().inject_mouse_motion(app.window().window_point_of(
        {GRID_ORIGIN + GRID_AREA_WIDTH / 2, GRID_ORIGIN + GRID_AREA_HEIGHT / 2}));
    for (int i = 0; i < ZOOM_IN_STEPS; ++i) {
        app.window().inject_mouse_wheel(1);
        pass(app);
    }
    const double zoomed = median_frame_ms(app, frame_count);
    std::printf("frame %s, zoomed %.1f times: median %.2f ms over %d frames (%.2f times the %d x %d frame)\n",
                size.c_str(), board_zoom.factor, zoomed, frame_count, zoomed / largest_board_ms, largest, largest);
    std::fflush(stdout);
    fit_board();
    if (!search) return;

    const auto [start, end] = far_ends(file, board);
    for (const auto& at : {board.find_start(), board.find_end()}) {
        if (at) board.set_cell(at->first, at->second, CellState::Empty);
    }
    board.set_cell(start.first, start.second, CellState::Start);
    board.set_cell(end.first, end.second, CellState::End);
    const ControlPanel& panel = app.panel();
    click_at(app, panel.steps_list.center());
    const auto most = panel.steps_list.option_center(MOST_STEPS_OPTION);
    if (!most) give_up("the \"Per frame\" list did not open");
    click_at(app, *most);

    app.window().inject_mouse_motion(app.window().window_point_of(panel.run_btn.center()));
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    pass(app);
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    frames.count = 0;
    const auto begin = Clock::now();
    pass(app);
    app.window().inject_mouse_motion({5, 5});
    while (app.run_control().running() || app.run_control().recorded_steps() == 0) pass(app);
    const double seconds = milliseconds(Clock::now() - begin) / 1000.0;
    const auto steps = static_cast<double>(app.run_control().recorded_steps());
    std::printf("animated BFS across %s at %s a frame, slider at 0: %.0f steps in %ld frames and %.1f s, "
                "%.1f frames and %.0f steps per second\n",
                size.c_str(), panel.steps_list.getSelectedValue().c_str(), steps, frames.count, seconds,
                static_cast<double>(frames.count) / seconds, steps / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    bool search = true;
    std::string map_file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-search") {
            search = false;
        } else if (const int n = std::atoi(arg.c_str()); n > 0) {
            frames = n;
        } else if (map_file.empty() && arg[0] != '-') {
            map_file = arg;
        } else {
            give_up("usage: window_frames [frames per board] [--no-search] [MAP.map or SCENARIO.scen]");
        }
    }

    Application app;
    FrameCounter counter;
    app.window().add(counter);
    std::printf("graphics: %s\n", app.window().graphics_backend().c_str());

    double smallest = 0;
    double largest = 0;
    for (const int side : FRAME_BOARD_SIDES) {
        app.board() = frame_board(side);
        const double ms = median_frame_ms(app, frames);
        if (smallest == 0) smallest = ms;
        largest = ms;
        std::printf("frame %d x %d: median %.2f ms over %d frames (%.2f times the %d x %d frame)\n",
                    side, side, ms, frames, ms / smallest, FRAME_BOARD_SIDES[0],
                    FRAME_BOARD_SIDES[0]);
        std::fflush(stdout);
    }
    if (search) measure_animated_search(app, counter);
    if (!map_file.empty()) measure_map(app, counter, map_file, frames, largest, search);
    return EXIT_SUCCESS;
}
