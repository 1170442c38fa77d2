/*
 * Turns choices into list texts and back by position: each options function walks its table of
 * values in order, so the option and the value at one index belong together. show() goes from
 * value to index to selection, and chosen() from the selected text to its index to the value. The
 * texts are built anew for each lookup, so a table must be passed together with the options made
 * from it.
 */
#include "ui/SettingsLists.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "search/Heuristics.h"
#include "ui/Layout.h"

namespace {

std::vector<std::string> moves_options() {
    std::vector<std::string> options;
    for (Moves moves : ALL_MOVES) options.push_back(moves_name(moves));
    return options;
}

std::vector<std::string> heuristic_options() {
    std::vector<std::string> options;
    for (Heuristic heuristic : ALL_HEURISTICS) options.push_back(heuristic_name(heuristic));
    return options;
}

std::vector<std::string> weight_options() {
    std::vector<std::string> options;
    for (double weight : A_STAR_WEIGHTS) options.push_back(weight_option(weight));
    return options;
}

std::vector<std::string> brush_options() {
    std::vector<std::string> options;
    for (int brush : BRUSHES) options.push_back(brush_option(brush));
    return options;
}

// The x and the width are read at the same index, so `place` must lie within both layout tables.
kit::DropdownList list_at(std::size_t place, std::vector<std::string> options) {
    return kit::DropdownList({SETTINGS_LIST_X[place], 0}, static_cast<unsigned>(SETTINGS_LIST_WIDTH[place]),
                             MENU_STRIP_HEIGHT, options);
}

// The place of `value` among `values`; the first for a value not among them.
template <class Values, class T>
std::size_t place_of(const Values& values, T value) {
    const auto at = std::find(std::begin(values), std::end(values), value);
    // Falling back to 0 keeps the index usable for select(): a weight missing from the table shows
    // as the first entry, while the choice itself stays as it was.
    return at == std::end(values) ? 0 : static_cast<std::size_t>(at - std::begin(values));
}

// The value whose option `list` shows.
template <class Values>
auto value_shown(const kit::DropdownList& list, const Values& values, const std::vector<std::string>& options) {
    // The list gives its text, not an index, so of two values with equal texts the first would be
    // returned.
    const auto at = std::find(options.begin(), options.end(), list.getSelectedValue());
    return at == options.end() ? *std::begin(values) : values[static_cast<std::size_t>(at - options.begin())];
}

}  // namespace

std::string weight_option(double weight) {
    char text[24];
    // %g drops trailing zeros: 2.0 gives "A* x2" and 1.5 gives "A* x1.5". Six significant digits
    // are kept.
    std::snprintf(text, sizeof text, "A* x%g", weight);
    return text;
}

std::string brush_option(int brush) { return "brush: " + brush_name(brush); }

SettingsLists::SettingsLists()
    : moves(list_at(0, moves_options())),
      heuristic(list_at(1, heuristic_options())),
      weight(list_at(2, weight_options())),
      brush(list_at(3, brush_options())) {
    moves.setTooltip("Moves rule (M): the steps a search may take from a cell");
    heuristic.setTooltip("Heuristic (H): how A* and greedy best-first estimate the distance left");
    weight.setTooltip("A*'s weight (W): above 1, faster but the path may be longer");
    brush.setTooltip("Brush (B): what a left drag paints, walls or a cell cost");
}

void SettingsLists::show(const SearchChoices& choices) {
    moves.select(place_of(ALL_MOVES, choices.options.moves));
    heuristic.select(place_of(ALL_HEURISTICS, choices.options.heuristic));
    weight.select(place_of(A_STAR_WEIGHTS, choices.options.weight));
    brush.select(place_of(BRUSHES, choices.brush));
}

SearchChoices SettingsLists::chosen(SearchChoices choices, const kit::DropdownList& changed) const {
    // The lists are told apart by address, so `changed` must be the member itself; a copy would
    // match none and the choices would come back unchanged.
    if (&changed == &moves) choose_moves(choices, value_shown(moves, ALL_MOVES, moves_options()));
    if (&changed == &heuristic) choices.options.heuristic = value_shown(heuristic, ALL_HEURISTICS, heuristic_options());
    if (&changed == &weight) choices.options.weight = value_shown(weight, A_STAR_WEIGHTS, weight_options());
    if (&changed == &brush) choices.brush = value_shown(brush, BRUSHES, brush_options());
    return choices;
}
