/*
 * Steps the user's search choices round their fixed lists and words them for the information box.
 * Each next_ function replaces one value in the caller's SearchChoices through `after`; only a
 * change of moves can also change a second value, the heuristic.
 */
#include "ui/SearchChoices.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "search/Heuristics.h"

namespace {

// The value after `current` in `values`, round to the first after the last (and the
// first for a value not among them).
template <class Values, class T>
T after(const Values& values, T current) {
    // Exact comparison suits the weights too, as they are copied from the same table: 1.5 gives
    // 2.0, and 5.0, the last, gives 1.0.
    const auto at = std::find(std::begin(values), std::end(values), current);
    return at == std::end(values) || std::next(at) == std::end(values) ? *std::begin(values) : *std::next(at);
}

std::string weight_text(double weight) {
    char text[16];
    // %g drops needless zeros: 1.0 becomes "1" and 1.5 stays "1.5".
    std::snprintf(text, sizeof text, "%g", weight);
    return text;
}

}  // namespace

void choose_moves(SearchChoices& choices, Moves moves) {
    SearchOptions& options = choices.options;
    // Has to be read before the moves change: afterwards the old heuristic would be compared with
    // the new rule's default, and a Manhattan left at its default would not follow to Octile.
    const bool heuristic_was_default = options.heuristic == default_heuristic(options.moves);
    options.moves = moves;
    if (heuristic_was_default) options.heuristic = default_heuristic(options.moves);
}

void next_moves(SearchChoices& choices) { choose_moves(choices, after(ALL_MOVES, choices.options.moves)); }

void next_heuristic(SearchChoices& choices) { choices.options.heuristic = after(ALL_HEURISTICS, choices.options.heuristic); }

void next_weight(SearchChoices& choices) { choices.options.weight = after(A_STAR_WEIGHTS, choices.options.weight); }

void next_brush(SearchChoices& choices) { choices.brush = after(BRUSHES, choices.brush); }

std::string brush_name(int brush) { return brush == BRUSH_WALL ? "wall" : std::to_string(brush); }

std::vector<std::string> choices_lines(const SearchChoices& choices) {
    // Compares every option and the brush with a fresh SearchChoices, so stepping all the way
    // round to the starting values hides the lines again.
    if (choices == SearchChoices{}) return {};
    const SearchOptions& options = choices.options;
    return {"Moves: " + moves_name(options.moves), heuristic_name(options.heuristic) + ", A* x" +
                                                       weight_text(options.weight) + ", brush " +
                                                       brush_name(choices.brush)};
}
