// What the browser test expects of the page, worked out by the desktop program's own code
// (boards written as text, as tests/support/Boards.h has them):
//   board_tool search BOARD ALGORITHM   ->  the board after the algorithm's run (its index in
//                                           the window's list), as the window leaves it
//   board_tool link BOARD               ->  the board's link text

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Boards.h"
#include "Pathfinder.h"
#include "files/GridLink.h"
#include "search/Registry.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "search") {
        Grid board = board_from_text(args[1]);
        std::vector<std::unique_ptr<PathfinderBase>> finders = make_finders();
        const auto which = static_cast<std::size_t>(std::stoul(args[2]));
        if (which >= finders.size()) {
            std::cerr << "board_tool: no algorithm " << which << '\n';
            return EXIT_FAILURE;
        }
        finders[which]->search(board);
        std::cout << board_to_text(board) << '\n';
        return EXIT_SUCCESS;
    }
    if (args.size() == 2 && args[0] == "link") {
        std::cout << grid_link_text(board_from_text(args[1])) << '\n';
        return EXIT_SUCCESS;
    }
    std::cerr << "usage: board_tool search BOARD ALGORITHM | board_tool link BOARD\n";
    return 2;
}
