// Makes the README's picture of the program during a search: the real program, drawn by
// its own renderer headless, with "Demo Maze: 3" loaded and a breadth-first search under
// way; the frame is written as a PNG.
//   screenshot <output.png> [frame of the search, default 700]

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "Application.h"

namespace {

// Writes the frame the window showed last when the search reaches the chosen frame.
class FrameGrabber : public kit::Widget {
public:
    FrameGrabber(kit::AnimationWindow& win, int frame, std::string path)
        : kit::Widget({0, 0}, 0, 0), win_(win), frame_(frame), path_(std::move(path)) {}
    bool written() const { return written_; }

private:
    bool update() override {
        if (++seen_ != frame_) return false;
        const kit::Image& image = win_.last_frame();
        std::vector<unsigned char> rgba;
        rgba.reserve(image.pixels.size() * 4);
        for (const kit::Color& c : image.pixels) rgba.insert(rgba.end(), {c.red, c.green, c.blue, 255});
        written_ = stbi_write_png(path_.c_str(), image.width, image.height, 4, rgba.data(),
                                  image.width * 4) != 0;
        return false;
    }

    kit::AnimationWindow& win_;
    int frame_;
    std::string path_;
    int seen_ = 0;
    bool written_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: screenshot <output.png> [frame]\n";
        return 2;
    }
    kit::use_headless_display();
    Application app;
    kit::AnimationWindow& win = app.window();
    win.set_frame_capture(true);

    // The session a user would have: choose the demo maze in its list, click RUN, and
    // move the pointer off the button while the search runs.
    const auto click = [&](kit::Point at) {
        win.inject_mouse_motion(at);
        win.inject_mouse_button(kit::MouseButton::left, true);
        app.pass();
        win.inject_mouse_button(kit::MouseButton::left, false);
        app.pass();
        app.pass();
    };
    const ControlPanel& panel = app.panel();
    click(panel.dem_mazes.center());
    click(*panel.dem_mazes.option_center(2));

    FrameGrabber grabber(win, argc > 2 ? std::atoi(argv[2]) : 700, argv[1]);
    win.add(grabber);
    win.inject_mouse_motion(panel.run_btn.center());
    win.inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    win.inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    win.inject_mouse_motion({1300, 420});
    for (int i = 0; i < 3 && !grabber.written(); ++i) app.pass();

    if (!grabber.written()) {
        std::cerr << "screenshot: no frame written\n";
        return 1;
    }
    return 0;
}
