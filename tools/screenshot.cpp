// Makes the documents' pictures: the real program, drawn by its own renderer headless, in
// the session a user would have; the frame is written as a PNG.
//   screenshot <output.png> [frame of the search, default 700]
//       "Demo Maze: 3" loaded and a breadth-first search under way;
//   screenshot --comparison <output.png>
//       "Demo Maze: 3" after all four algorithms ran on it, one after the other, and the
//       comparison table that sets them side by side;
//   screenshot --help-page <output.png>
//       the help, opened with F1 over "Demo Maze: 3".
//   screenshot --inside-view <output.png>
//       A* on "Demo Maze: 3", looked back over at a step two fifths into the run with the
//       frontier view on, the inspector's box on a cell of the frontier.
//   screenshot --comparison-page <output.png>
//       "Demo Maze: 3" after every algorithm ran on it, the comparison page opened with C.
//   screenshot --code-card <output.png>
//       A* on "Demo Maze: 3" with the frontier view and the pseudo-code card on, looked
//       back over at a step a third into the run.
//   screenshot --race <output.png>
//       a race of BFS, Dijkstra, A* and Greedy on "Demo Maze: 3" (A), held with its
//       timeline halfway between the second pane's finish and the third's.
//   screenshot --game-map <file.map.scen> <output.png> [problem, default 801]
//       the scenario file's map with that problem placed, searched by A* and then by Jump
//       Point Search, each run on the problem as placed: the board shows the second run,
//       the comparison both.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "ui/Picture.h"
#include "Utils.h"
#include "search/Registry.h"
#include "ui/Layout.h"

namespace {

// Clicks as a user does: press in one frame, release in the next, and a pass to serve it.
void click(Application& app, kit::Point at) {
    kit::AnimationWindow& win = app.window();
    win.inject_mouse_motion(at);
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    win.inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    app.pass();
}

void choose(Application& app, const kit::DropdownList& list, std::size_t option) {
    click(app, list.center());
    click(app, *list.option_center(option));
}

bool write_png(const kit::Image& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << png_bytes(image);
    out.close();
    return !out.fail();
}

// Writes the frame the window showed last when the frame counted from its start comes.
class FrameGrabber : public kit::Widget {
public:
    FrameGrabber(int frame, std::string path, const kit::AnimationWindow& win)
        : kit::Widget({0, 0}, 0, 0), win_(win), frame_(frame), path_(std::move(path)) {}
    bool written() const { return written_; }

private:
    bool update() override {
        if (++seen_ == frame_) written_ = write_png(win_.last_frame(), path_);
        return false;
    }

    const kit::AnimationWindow& win_;
    int frame_;
    std::string path_;
    int seen_ = 0;
    bool written_ = false;
};

// "Demo Maze: 3" searched by the first `algorithms` of the list in turn, each time on the
// maze as loaded (UNDO takes the previous run's marks away); the last run's path stays on
// the board.
void run_on_demo_maze(Application& app, std::size_t algorithms) {
    std::srand(2024);  // the random walk's choices
    const ControlPanel& panel = app.panel();
    choose(app, panel.dem_mazes, 2);
    click(app, panel.instant_anim.center());
    for (std::size_t algo = 0; algo < algorithms; ++algo) {
        if (algo > 0) click(app, panel.undo_btn.center());
        choose(app, panel.algo_list, algo);
        click(app, panel.run_btn.center());
        app.pass();
    }
    app.window().inject_mouse_motion({1300, 420});
    app.pass();
}

bool comparison_picture(Application& app, const std::string& path) {
    run_on_demo_maze(app, g_algo_names.size());
    return write_png(app.window().last_frame(), path);
}

// Every algorithm's row on the page C opens.
bool comparison_page_picture(Application& app, const std::string& path) {
    run_on_demo_maze(app, algorithms().size());
    kit::AnimationWindow& win = app.window();
    win.inject_key(kit::KeyboardKey::C, true);
    app.pass();
    win.inject_key(kit::KeyboardKey::C, false);
    app.pass();
    return write_png(win.last_frame(), path);
}

// The help as F1 opens it, over a demo maze: the page must hide the board well.
bool help_picture(Application& app, const std::string& path) {
    choose(app, app.panel().dem_mazes, 2);
    kit::AnimationWindow& win = app.window();
    win.inject_mouse_motion({1300, 420});
    win.inject_key(kit::KeyboardKey::F1, true);
    app.pass();
    win.inject_key(kit::KeyboardKey::F1, false);
    app.pass();
    return write_png(win.last_frame(), path);
}

// The search under way: the frame the window showed last when the search reaches the
// chosen frame.
bool search_picture(Application& app, int frame, const std::string& path) {
    const ControlPanel& panel = app.panel();
    choose(app, panel.dem_mazes, 2);

    FrameGrabber grabber(frame, path, app.window());
    app.window().add(grabber);
    // Click RUN and move the pointer off the button while the search runs.
    kit::AnimationWindow& win = app.window();
    win.inject_mouse_motion(panel.run_btn.center());
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    win.inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    win.inject_mouse_motion({1300, 420});
    // The run plays a frame a pass: as many passes as frames, and a few for the clicks.
    for (int i = 0; i < frame + 3 && !grabber.written(); ++i) app.pass();
    return grabber.written();
}

void tap(Application& app, kit::KeyboardKey key) {
    app.window().inject_key(key, true);
    app.pass();
    app.window().inject_key(key, false);
    app.pass();
}

bool inside_view_picture(Application& app, const std::string& path) {
    const ControlPanel& panel = app.panel();
    choose(app, panel.dem_mazes, 2);
    choose(app, panel.algo_list, 2);
    click(app, panel.instant_anim.center());
    click(app, panel.run_btn.center());
    app.pass();
    click(app, panel.instant_anim.center());
    kit::AnimationWindow& win = app.window();
    win.inject_mouse_motion({1300, 420});
    tap(app, kit::KeyboardKey::V);
    // The timeline dragged to two fifths of the run.
    click(app, {TIMELINE_AT.x + TIMELINE_WIDTH * 2 / 5, TIMELINE_AT.y + TIMELINE_HEIGHT / 2});
    const RunCursor* run = app.shown_run();
    if (run == nullptr) return false;
    // The pointer on a cell of the frontier, far enough from the window's edges.
    const Grid& board = app.board_shown();
    for (std::size_t i = run->frontier().cells.size(); i-- > 0;) {
        if (run->frontier().cells[i].place != Recording::Place::Frontier) continue;
        const int size = board.get_cell_size();
        const int index = static_cast<int>(i);
        win.inject_mouse_motion({GRID_ORIGIN + (index % board.get_cols()) * size + size / 2,
                                 GRID_ORIGIN + (index / board.get_cols()) * size + size / 2});
        break;
    }
    app.pass();
    app.pass();
    return write_png(win.last_frame(), path);
}

bool code_card_picture(Application& app, const std::string& path) {
    const ControlPanel& panel = app.panel();
    choose(app, panel.dem_mazes, 2);
    choose(app, panel.algo_list, 2);
    click(app, panel.instant_anim.center());
    click(app, panel.run_btn.center());
    app.pass();
    click(app, panel.instant_anim.center());
    kit::AnimationWindow& win = app.window();
    tap(app, kit::KeyboardKey::V);
    tap(app, kit::KeyboardKey::K);
    click(app, {TIMELINE_AT.x + TIMELINE_WIDTH / 3, TIMELINE_AT.y + TIMELINE_HEIGHT / 2});
    win.inject_mouse_motion({1300, 420});
    app.pass();
    app.pass();
    return write_png(win.last_frame(), path);
}

bool race_picture(Application& app, const std::string& path) {
    choose(app, app.panel().dem_mazes, 2);
    tap(app, kit::KeyboardKey::A);
    const Race* race = app.race_shown();
    if (race == nullptr) return false;
    // Halfway between the second pane's finish and the third's.
    std::vector<std::size_t> ends;
    for (std::size_t pane = 0; pane < race->panes(); ++pane) ends.push_back(race->shown(pane).recording().steps());
    std::sort(ends.begin(), ends.end());
    const std::size_t step = (ends[1] + ends[2]) / 2;
    const int room = TIMELINE_WIDTH - TIMELINE_KNOB_WIDTH;
    const int along = static_cast<int>(step * static_cast<std::size_t>(room) / race->steps());
    click(app, {TIMELINE_AT.x + TIMELINE_KNOB_WIDTH / 2 + along, TIMELINE_AT.y + TIMELINE_HEIGHT / 2});
    app.window().inject_mouse_motion({1300, 420});
    app.pass();
    app.pass();
    return write_png(app.window().last_frame(), path);
}

bool game_map_picture(Application& app, std::size_t problem, const std::string& path) {
    for (std::size_t shown = 1; shown < problem; ++shown) tap(app, kit::KeyboardKey::PAGE_DOWN);
    const ControlPanel& panel = app.panel();
    click(app, panel.instant_anim.center());
    const char* runs[] = {"A*", "JPS"};
    for (const char* name : runs) {
        if (name != runs[0]) click(app, panel.undo_btn.center());
        const std::vector<std::string> names = algorithm_names();
        choose(app, panel.algo_list, static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin()));
        click(app, panel.run_btn.center());
        app.pass();
    }
    app.window().inject_mouse_motion({1300, 420});
    app.pass();
    return write_png(app.window().last_frame(), path);
}

}  // namespace

int main(int argc, char** argv) {
    const bool comparison = argc > 1 && std::strcmp(argv[1], "--comparison") == 0;
    const bool help = argc > 1 && std::strcmp(argv[1], "--help-page") == 0;
    const bool inside = argc > 1 && std::strcmp(argv[1], "--inside-view") == 0;
    const bool comparison_page = argc > 1 && std::strcmp(argv[1], "--comparison-page") == 0;
    const bool code_card = argc > 1 && std::strcmp(argv[1], "--code-card") == 0;
    const bool game_map = argc > 1 && std::strcmp(argv[1], "--game-map") == 0;
    const bool race = argc > 1 && std::strcmp(argv[1], "--race") == 0;
    if (argc < (game_map ? 4 : comparison || help || inside || comparison_page || code_card || race ? 3 : 2)) {
        std::cerr << "usage: screenshot <output.png> [frame]\n"
                     "       screenshot --comparison <output.png>\n"
                     "       screenshot --help-page <output.png>\n"
                     "       screenshot --inside-view <output.png>\n"
                     "       screenshot --comparison-page <output.png>\n"
                     "       screenshot --code-card <output.png>\n"
                     "       screenshot --race <output.png>\n"
                     "       screenshot --game-map <file.map.scen> <output.png> [problem]\n";
        return 2;
    }
    kit::use_headless_display();
    Application app(game_map ? argv[2] : "");
    app.window().set_frame_capture(true);
    bool written = false;
    if (comparison) {
        written = comparison_picture(app, argv[2]);
    } else if (help) {
        written = help_picture(app, argv[2]);
    } else if (inside) {
        written = inside_view_picture(app, argv[2]);
    } else if (comparison_page) {
        written = comparison_page_picture(app, argv[2]);
    } else if (code_card) {
        written = code_card_picture(app, argv[2]);
    } else if (race) {
        written = race_picture(app, argv[2]);
    } else if (game_map) {
        written = game_map_picture(app, argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 801, argv[3]);
    } else {
        written = search_picture(app, argc > 2 ? std::atoi(argv[2]) : 700, argv[1]);
    }
    if (!written) {
        std::cerr << "screenshot: no frame written\n";
        return 1;
    }
    return 0;
}
