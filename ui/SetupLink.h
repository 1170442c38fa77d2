#pragma once

// The setup a link hands out beside the board: the algorithm, the search choices (moves
// rule, heuristic, A*'s weight, brush) and the views on, so that a student following a
// teacher's link searches the board as the teacher did. files/BoardLink.h has the format.

#include <string>
#include <vector>

#include "files/BoardLink.h"
#include "ui/SearchChoices.h"

struct WindowSetup {
    std::string algorithm;  // as the algorithm list names it
    SearchChoices choices;
    bool frontier_view = false;
    bool numbers = false;
    bool code_card = false;

    bool operator==(const WindowSetup&) const = default;
};

LinkedSetup linked_setup(const WindowSetup& setup);

// The setup a link carries. Throws GridException (refuse_link_text) where it names an
// algorithm not among `algorithms`, or a moves rule, heuristic, weight or brush the
// program does not offer.
WindowSetup window_setup(const LinkedSetup& linked, const std::vector<std::string>& algorithms);
