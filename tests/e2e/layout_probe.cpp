// Prints where the program's widgets are, where each option of its two lists appears
// when the list is open, and how the error box the kit draws inside the window shows, as
// computed by the program's own window kit (headless). The end-to-end tests click and
// look there, so they follow the layout instead of restating it.
//   layout_probe   ->   lines "<name> <x> <y>" (centres, in the design's coordinates: the
//                        window's pixels while it has its design size), and
//                        "error_title_bar <x> <y> <r>,<g>,<b>": a point of the error box's
//                        title bar and its colour
//   layout_probe --first-frame <file.png>
//                   ->   writes the program's first frames as the same build draws them at
//                        its design size, headless, as a PNG

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/Application.h"
#include "ui/Picture.h"
#include "Utils.h"
#include "search/Registry.h"

namespace {

void print(const std::string& name, kit::Point p) {
    std::cout << name << ' ' << p.x << ' ' << p.y << '\n';
}

// A click as a person makes it: the press in one pass, the release in the next.
void click(Application& app, kit::Point at) {
    kit::AnimationWindow& win = app.window();
    win.inject_mouse_motion(at);
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    win.inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
}

// Opens the list with a click and reads where its options are shown.
void print_options(Application& app, const std::string& name, const kit::DropdownList& list,
                   std::size_t count) {
    click(app, list.center());
    for (int i = 0; i < 3; ++i) app.pass();
    for (std::size_t i = 0; i < count; ++i) {
        const auto at = list.option_center(i);
        if (!at) {
            std::cerr << "layout_probe: the list " << name << " did not open\n";
            std::exit(1);
        }
        print(name + "_option_" + std::to_string(i), *at);
    }
    // Close it again with a click beside it.
    click(app, {5, 5});
    for (int i = 0; i < 2; ++i) app.pass();
}

// Opens the error box through the missing fifth demo maze. Headless the box is drawn, with
// nothing queued to answer it, in the frame the click's release is taken in; the message
// also goes to the standard error.
void print_error_box(Application& app, const kit::DropdownList& demo_list) {
    kit::AnimationWindow& win = app.window();
    click(app, demo_list.center());
    for (int i = 0; i < 3; ++i) app.pass();
    win.set_frame_capture(true);
    click(app, *demo_list.option_center(4));
    for (const kit::DrawnText& text : win.last_frame_texts()) {
        if (text.text != "Error") continue;
        // Left of the title and above its letters: the bar alone.
        const kit::Point bar{text.position.x - 6, text.position.y + 1};
        const kit::Color colour = win.last_frame().at(bar.x, bar.y);
        std::cout << "error_title_bar " << bar.x << ' ' << bar.y << ' ' << +colour.red << ','
                  << +colour.green << ',' << +colour.blue << '\n';
        return;
    }
    std::cerr << "layout_probe: no error box for the fifth demo maze\n";
    std::exit(1);
}

}  // namespace

// The frame a user sees once the window is up and nothing has been touched.
int write_first_frame(Application& app, const char* path) {
    app.window().set_frame_capture(true);
    for (int i = 0; i < 3; ++i) app.pass();
    std::ofstream out(path, std::ios::binary);
    out << png_bytes(app.window().last_frame());
    out.close();
    if (out.fail()) {
        std::cerr << "layout_probe: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    kit::use_headless_display();
    Application app;
    if (argc == 3 && std::strcmp(argv[1], "--first-frame") == 0) {
        return write_first_frame(app, argv[2]);
    }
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
    // Near the slider's left end: where its grab sits at the lowest value.
    print("slider_low", {p.anim_time.position().x + 5, p.anim_time.center().y});
    print("pause", p.pause_btn.center());
    print("step", p.step_btn.center());
    print("stop", p.stop_btn.center());
    print("steps_list", p.steps_list.center());
    print("help", p.help_btn.center());
    print_options(app, "algo_list", p.algo_list, algorithms().size());
    print_options(app, "dem_mazes", p.dem_mazes, 5);
    print_options(app, "steps_list", p.steps_list, 4);
    print_error_box(app, p.dem_mazes);
    return 0;
}
