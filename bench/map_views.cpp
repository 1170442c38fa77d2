// The program's memory and frames on the largest map it opens, with the views over a run
// on, driven pass by pass through the kit's input seams as a user drives it:
//   map_views run  [MAP.map]   a breadth-first run at 64 steps a frame, slider at 0: its
//                              first frames, then paused, the first step back, the frontier
//                              view (V), the numbers (N) and the code card (K) turned on,
//                              the paused run left alone for twelve seconds (its CPU time),
//                              the run resumed with all of them on, the first step back
//                              once it ended, and V off and on again then
//   map_views race [MAP.map]   a race of four (A) on the same map, played to its end
// Without a map it writes an open 2048 by 2048 one into the temporary folder and opens
// that. Each line gives the time of the passes a user's action took (from the press to
// the frame that shows it), wall and CPU, and the process's resident memory: now, and its
// peak (VmRSS and VmHWM, where the system reports them). bench/map_views.sh runs both in
// a real window under Xvfb; SDL_VIDEODRIVER=dummy runs them headless.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "ui/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MAP_SIDE = 2048;
// The "Per frame" list's last option: 64 steps a frame.
constexpr std::size_t MOST_STEPS_OPTION = 3;

[[noreturn]] void give_up(const char* why) {
    std::fprintf(stderr, "map_views: %s\n", why);
    std::exit(EXIT_FAILURE);
}

// The resident memory the system reports for this process, in MiB: now and at its peak.
struct Resident {
    double now = -1;
    double peak = -1;
};
Resident resident() {
    Resident found;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb) found.now = kb / 1024;
        if (key == "VmHWM:" && status >> kb) found.peak = kb / 1024;
    }
    return found;
}

// Wall and CPU time of what a user's action took, and the memory after it.
class Measured {
public:
    explicit Measured(const char* what) : what_(what), wall_(Clock::now()), cpu_(std::clock()) {}
    ~Measured() {
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - wall_).count();
        const double cpu = 1000.0 * static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC;
        const Resident memory = resident();
        std::printf("%-52s %9.1f ms wall %9.1f ms CPU   RSS %7.1f MiB, peak %7.1f MiB\n", what_, wall, cpu,
                    memory.now, memory.peak);
        std::fflush(stdout);
    }
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;

private:
    const char* what_;
    Clock::time_point wall_;
    std::clock_t cpu_;
};

void pass(Application& app) {
    app.pass();
    if (app.window().should_close()) give_up("the window was closed");
}

// A key as a user presses it: down in one pass, up in the next, which shows what it did.
void press(Application& app, kit::KeyboardKey key) {
    app.window().inject_key(key, true);
    pass(app);
    app.window().inject_key(key, false);
    pass(app);
}

// A press, measured as the label says.
void timed_press(Application& app, const char* what, kit::KeyboardKey key) {
    const Measured m(what);
    press(app, key);
}

void click_at(Application& app, kit::Point at) {
    app.window().inject_mouse_motion(app.window().window_point_of(at));
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    pass(app);
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    pass(app);
    app.window().inject_mouse_motion({5, 5});
    pass(app);
}

std::string open_map_written() {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "map_views_open_2048.map";
    std::ofstream out(file, std::ios::binary);
    out << "type octile\nheight " << MAP_SIDE << "\nwidth " << MAP_SIDE << "\nmap\n";
    const std::string row = std::string(MAP_SIDE, '.') + "\n";
    for (int r = 0; r < MAP_SIDE; ++r) out << row;
    if (!out) give_up("the map could not be written");
    return file.string();
}

// The passes a played run or race takes, each timed: their median and dearest, and how
// many there were in how long.
struct Frames {
    std::vector<double> ms;
    double cpu_ms = 0;  // all of them together
    void report(const char* what, double steps) const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        double total = 0;
        for (const double m : ms) total += m;
        const auto frames = static_cast<double>(ms.size());
        std::printf("%-52s %zu frames: median %.2f ms, 99th %.2f ms, dearest %.2f ms, %.2f ms of CPU on average; "
                    "%.1f frames and %.0f steps a second\n",
                    what, ms.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(),
                    cpu_ms / frames, 1000.0 * frames / total, 1000.0 * steps / total);
        std::fflush(stdout);
    }
};

template <typename Going>
Frames timed_frames(Application& app, int at_most, Going going) {
    Frames frames;
    const std::clock_t cpu = std::clock();
    for (int i = 0; i < at_most && going(); ++i) {
        const Clock::time_point began = Clock::now();
        pass(app);
        frames.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    frames.cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    return frames;
}

// The paused run left alone for a while, its frames passed as the main loop passes them
// (resting until input, here woken every two seconds to see the time: the program itself
// rests until input).
void paused_cpu(Application& app) {
    constexpr double SECONDS = 12;
    const Clock::time_point began = Clock::now();
    const std::clock_t cpu = std::clock();
    while (std::chrono::duration<double>(Clock::now() - began).count() < SECONDS) {
        app.pass(2.0);
        if (app.window().should_close()) give_up("the window was closed");
    }
    const double cpu_seconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("%-52s %.2f s CPU in %.1f s: %.2f%% of a core\n", "the run paused, every view on, left alone",
                cpu_seconds, wall, 100 * cpu_seconds / wall);
    std::fflush(stdout);
}

void choose_most_steps_a_frame(Application& app) {
    const ControlPanel& panel = app.panel();
    click_at(app, panel.steps_list.center());
    const auto most = panel.steps_list.option_center(MOST_STEPS_OPTION);
    if (!most) give_up("the \"Per frame\" list did not open");
    click_at(app, *most);
}

void measure_run(Application& app) {
    const RunControl& control = app.run_control();
    timed_press(app, "Return: the run searched whole, its first frame", kit::KeyboardKey::ENTER);
    if (!control.running()) give_up("the run did not begin");
    timed_frames(app, 120, [&] { return control.running(); }).report("the run played, no view", 120.0 * 64);
    timed_press(app, "Space: paused", kit::KeyboardKey::SPACE);
    timed_press(app, "Left: the first step back", kit::KeyboardKey::LEFT);
    timed_press(app, "V: the frontier view", kit::KeyboardKey::V);
    timed_press(app, "N: the numbers", kit::KeyboardKey::N);
    timed_press(app, "K: the code card", kit::KeyboardKey::K);
    timed_press(app, "Left again, every view on", kit::KeyboardKey::LEFT);
    paused_cpu(app);
    timed_press(app, "Space: resumed", kit::KeyboardKey::SPACE);
    const std::size_t before = control.recorded_steps();
    const Frames playing = timed_frames(app, 600, [&] { return control.running(); });
    playing.report("the run played, every view on", static_cast<double>(control.recorded_steps() - before));
    {
        const Measured m("Instant ticked: the run to its end");
        instant = true;
        pass(app);
        pass(app);
        instant = false;
    }
    if (control.running()) give_up("the run did not end");
    timed_press(app, "Left: the first step back after the run", kit::KeyboardKey::LEFT);
    timed_press(app, "Left: the next step back", kit::KeyboardKey::LEFT);
    timed_press(app, "V: the frontier view off, every cell reached", kit::KeyboardKey::V);
    timed_press(app, "V: on again", kit::KeyboardKey::V);
}

void measure_race(Application& app) {
    timed_press(app, "A: a race of four, each run searched whole", kit::KeyboardKey::A);
    const Race* race = app.race_shown();
    if (race == nullptr) give_up("the race did not open");
    const std::size_t before = race->step();
    const Frames playing = timed_frames(app, 600, [&] { return !race->finished(); });
    playing.report("the race played at 64 steps a frame", static_cast<double>(race->step() - before));
    timed_press(app, "Left: the race a step back", kit::KeyboardKey::LEFT);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (std::string(argv[1]) != "run" && std::string(argv[1]) != "race")) {
        give_up("usage: map_views run|race [MAP.map]");
    }
    const bool race = std::string(argv[1]) == "race";
    const std::string map = argc == 3 ? argv[2] : open_map_written();

    Application app;
    animation_step = 0;
    for (int i = 0; i < 10; ++i) pass(app);
    {
        const Measured m("the program started, idle");
    }
    {
        const Measured m("the map opened");
        app.window().inject_file_drop(map);
        pass(app);
        pass(app);
    }
    Grid& board = app.board();
    if (board.get_board_file().empty()) give_up("the map did not open");
    // A map has no ends: they go to its corners, as a user would place them for the
    // longest run (an open corner is assumed, as on the map written here).
    board.set_cell(0, 0, CellState::Start);
    board.set_cell(board.get_rows() - 1, board.get_cols() - 1, CellState::End);
    for (int i = 0; i < 10; ++i) pass(app);
    {
        const Measured m("the map opened, ten frames later");
    }
    choose_most_steps_a_frame(app);
    if (race) {
        measure_race(app);
    } else {
        measure_run(app);
    }
    return EXIT_SUCCESS;
}
