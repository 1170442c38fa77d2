// The program's entry in a web browser. The page (page.js) has made the browser's storage
// the working directory before this runs, so that SAVE and LOAD keep the board there.

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

#include <emscripten.h>

#include "app/Application.h"
#include "board/Printable.h"
#include "WindowKitMain.h"

namespace {

// The program the page shows, for the page's Link control.
Application* page_program = nullptr;

// The text after '#' in the page's address: a board handed out as a link, or "".
std::string link_in_address() { return emscripten_run_script_string("location.hash.slice(1)"); }

// A link refused is taken out of the address once its message is due, so that a reload
// opens the empty board instead of the same message.
void clear_link_in_address() {
    emscripten_run_script("history.replaceState(null, '', location.pathname + location.search)");
}

}  // namespace

// The link text of the board shown now, with the algorithm, the choices and the views,
// for the page's Link control (page.js), which puts it into the address; and for the page
// to keep the board in the address should the program ever end. Called between two
// frames, while the program waits for the next.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pv_setup_link() {
    static std::string link;
    link = page_program != nullptr ? page_program->link_text() : "";
    return link.c_str();
}

int main(int, char**) {
    // One seed per page load: the maze generator and the random search share the sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    try {
        Application app;
        page_program = &app;
        // A malformed link shows its message over the first frame, on the empty board.
        if (const std::string link = link_in_address(); !link.empty() && !app.open_link(link)) {
            clear_link_in_address();
        }
        app.run();
        // No key ends the page's program (ESC_ENDS_PROGRAM); should it end all the same,
        // the page says so and offers to load it again with the board.
        emscripten_run_script("Module.pvPage.programEnded()");
        page_program = nullptr;
    } catch (const std::runtime_error& e) {
        // Only the window can fail to start (no WebGL, say); the page shows the console's
        // message.
        std::cerr << "Pathfinding Visualizer: " << printable(e.what()) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
