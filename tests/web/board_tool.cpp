// What the browser test expects of the page, worked out by the desktop program's own code
// (boards written as text, as tests/support/Boards.h has them):
//   board_tool search BOARD ALGORITHM   ->  the board after the algorithm's run (its index in
//                                           the window's list), as the window leaves it
//   board_tool link BOARD [ALGORITHM MOVES HEURISTIC WEIGHT_TENTHS BRUSH VIEWS]
//                                       ->  the board's link text, with that setup when given
//                                           (files/BoardLink.h has the numbers)
//   board_tool search-link LINK         ->  the linked board after the run of the linked
//                                           algorithm with the linked choices

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Boards.h"
#include "Pathfinder.h"
#include "files/GridLink.h"
#include "ui/SetupLink.h"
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
    if (args.size() == 8 && args[0] == "link") {
        LinkedBoard linked = linked_board(board_from_text(args[1]));
        const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoul(args[at])); };
        linked.setup = LinkedSetup{args[2], byte(3), byte(4), static_cast<std::uint32_t>(std::stoul(args[5])),
                                   byte(6), byte(7)};
        std::cout << board_link_text(linked) << '\n';
        return EXIT_SUCCESS;
    }
    if (args.size() == 2 && args[0] == "search-link") {
        const LinkedBoard linked = board_from_link_text(args[1]);
        Grid board = board_of_link(linked);
        const WindowSetup setup = window_setup(linked.setup.value(), algorithm_names());
        const std::unique_ptr<PathfinderBase> finder = find_algorithm(setup.algorithm)->make();
        finder->set_options(setup.choices.options);
        finder->search(board);
        std::cout << board_to_text(board) << '\n';
        return EXIT_SUCCESS;
    }
    std::cerr << "usage: board_tool search BOARD ALGORITHM | board_tool link BOARD [SETUP...] |"
                 " board_tool search-link LINK\n";
    return 2;
}
