#pragma once

// The search settings in sight: the moves rule, the heuristic, A*'s weight and the brush as
// four small lists in the menu strip, each showing its value and changeable with the mouse,
// beside the keys M, H, W and B that step them.

#include <string>
#include <vector>

#include "WindowKit.h"
#include "ui/SearchChoices.h"

class SettingsLists {
public:
    SettingsLists();
    SettingsLists(const SettingsLists&) = delete;
    SettingsLists& operator=(const SettingsLists&) = delete;

    // Each list shows the value chosen, however it was chosen (a key, a menu, a list).
    void show(const SearchChoices& choices);
    // The choices with the value now selected in the list `changed`, one of the four; a
    // moves rule chosen as the M key chooses it (choose_moves).
    SearchChoices chosen(SearchChoices choices, const kit::DropdownList& changed) const;
    std::vector<kit::DropdownList*> lists() { return {&moves, &heuristic, &weight, &brush}; }

    kit::DropdownList moves;
    kit::DropdownList heuristic;
    kit::DropdownList weight;
    kit::DropdownList brush;
};

// As the weight's list shows a weight: "A* x1.5".
std::string weight_option(double weight);
// As the brush's list shows a brush: "brush: wall", "brush: 3".
std::string brush_option(int brush);
