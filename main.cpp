#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "board/Printable.h"
#include "files/SafeFile.h"
#include "WindowKitMain.h"

int main(int argc, char** argv) {
    // A save beyond a file-size limit then fails like any failed write, and the board on
    // screen survives it.
    let_oversized_writes_fail();
    // One seed per process: the maze generator and the random search share the sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const CommandLine command = parse_command_line(args);
    if (command.mode != CommandLine::Mode::Window) {
        return run_without_window(command, std::cout, std::cerr);
    }
    try {
        Application app(command.board_file, command.map_file);
        app.run();
    } catch (const std::runtime_error& e) {
        // Only the window can fail to start; there is no window to show the reason in.
        std::cerr << "Pathfinding Visualizer: " << printable(e.what()) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
