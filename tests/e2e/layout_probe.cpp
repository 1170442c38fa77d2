// Prints where the program's widgets are, and where each option of its two lists appears
// when the list is open, as computed by the program's own window kit (headless). The
// end-to-end tests click there, so they follow the layout instead of restating it.
//   layout_probe   ->   lines "<name> <x> <y>" (centres, window pixels)

#include <cstdlib>
#include <iostream>
#include <string>

#include "Application.h"

namespace {

void print(const std::string& name, kit::Point p) {
    std::cout << name << ' ' << p.x << ' ' << p.y << '\n';
}

// Opens the list with a click and reads where its options are shown.
void print_options(Application& app, const std::string& name, const kit::DropdownList& list,
                   std::size_t count) {
    kit::AnimationWindow& win = app.window();
    win.inject_mouse_motion(list.center());
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    win.inject_mouse_button(kit::MouseButton::left, false);
    for (int i = 0; i < 4; ++i) app.pass();
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = list.option_center(i);
        if (!at) {
            std::cerr << "layout_probe: the list " << name << " did not open\n";
            std::exit(1);
        }
        print(name + "_option_" + std::to_string(i), *at);
    }
    // Close it again with a click beside it.
    win.inject_mouse_motion({5, 5});
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    win.inject_mouse_button(kit::MouseButton::left, false);
    for (int i = 0; i < 3; ++i) app.pass();
}

}  // namespace

int main() {
#ifndef _WIN32
    setenv("SDL_VIDEODRIVER", "dummy", 1);
#endif
    Application app;
    const ControlPanel& p = app.panel();
    print("algo_list", p.algo_list.center());
    print("dem_mazes", p.dem_mazes.center());
    print("generate", p.generate_btn.center());
    print("undo", p.undo_btn.center());
    print("reset", p.reset_btn.center());
    print("run", p.run_btn.center());
    print("save", p.save_btn.center());
    print("load", p.load_btn.center());
    print("grid_minus", p.minus_btn.center());
    print("grid_plus", p.plus_btn.center());
    print("instant", p.instant_anim.center());
    print("pause", p.pause_btn.center());
    print("step", p.step_btn.center());
    print("stop", p.stop_btn.center());
    print("steps_list", p.steps_list.center());
    print_options(app, "algo_list", p.algo_list, g_algo_names.size());
    print_options(app, "dem_mazes", p.dem_mazes, 5);
    print_options(app, "steps_list", p.steps_list, 4);
    return 0;
}
