// The program's entry in a web browser. The page (page.js) has made the browser's storage
// the working directory before this runs, so that SAVE and LOAD keep the board there.

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

#include "Application.h"
#include "Printable.h"
#include "WindowKitMain.h"

namespace {

// The board file the page opens with, or "" for the empty board: where a board handed out
// in the page's link is read (from location.hash) into a file of the page, before the
// window opens.
std::string board_file_of_link() { return ""; }

}  // namespace

int main(int, char**) {
    // One seed per page load: the maze generator and the random search share the sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    try {
        Application app(board_file_of_link(), "");
        app.run();
    } catch (const std::runtime_error& e) {
        // Only the window can fail to start (no WebGL, say); the page shows the console's
        // message.
        std::cerr << "Pathfinding Visualizer: " << printable(e.what()) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
