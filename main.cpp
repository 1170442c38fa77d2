#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "Application.h"
#include "SafeFile.h"
#include "WindowKitMain.h"

int main(int, char**) {
    // A save beyond a file-size limit then fails like any failed write, and the board on
    // screen survives it.
    let_oversized_writes_fail();
    // One seed per process: the maze generator and the random search share the sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    try {
        Application app;
        app.run();
    } catch (const std::runtime_error& e) {
        // Only the window can fail to start; there is no window to show the reason in.
        std::cerr << "Pathfinding Visualizer: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
