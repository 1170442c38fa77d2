/*
 * Converts the window's setup to the compact form a link carries and back. The moves rule and
 * heuristic travel as positions in their tables, the weight as whole tenths, the brush as its own
 * value and the views as bits of one byte. Reordering either table would therefore change what
 * existing links mean. The way back checks each choice against what is offered before using it.
 */
#include "ui/SetupLink.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "search/Heuristics.h"

namespace {

// The place of `value` in `values`, which holds it.
template <class Values, class T>
std::uint8_t place_of(const Values& values, T value) {
    return static_cast<std::uint8_t>(std::find(std::begin(values), std::end(values), value) - std::begin(values));
}

// The value at `place` in `values`; the link is refused where there is none.
template <class Values>
auto value_at(const Values& values, std::size_t place) {
    if (place >= std::size(values)) refuse_link_text();
    return values[place];
}

// Rounding, not truncating, absorbs floating-point error: a product just under 15 still gives 15.
// Weights differing by less than a tenth can share a number.
std::uint32_t tenths(double weight) { return static_cast<std::uint32_t>(std::lround(weight * 10)); }

}  // namespace

LinkedSetup linked_setup(const WindowSetup& setup) {
    const SearchOptions& options = setup.choices.options;
    return {.algorithm = setup.algorithm,
            .moves = place_of(ALL_MOVES, options.moves),
            .heuristic = place_of(ALL_HEURISTICS, options.heuristic),
            .weight_tenths = tenths(options.weight),
            .brush = static_cast<std::uint8_t>(setup.choices.brush),
            .views = static_cast<std::uint8_t>((setup.frontier_view ? LINK_VIEW_FRONTIER : 0) |
                                               (setup.numbers ? LINK_VIEW_NUMBERS : 0) |
                                               (setup.code_card ? LINK_VIEW_CODE_CARD : 0))};
}

WindowSetup window_setup(const LinkedSetup& linked, const std::vector<std::string>& algorithms) {
    if (std::find(algorithms.begin(), algorithms.end(), linked.algorithm) == algorithms.end()) refuse_link_text();
    // Compares in tenths, so 15 finds an offered 1.5 and the setup gets the table's exact double.
    // The first match wins.
    const double* weight = std::find_if(std::begin(A_STAR_WEIGHTS), std::end(A_STAR_WEIGHTS),
                                        [&](double offered) { return tenths(offered) == linked.weight_tenths; });
    // Must come before `*weight` is read below, since the end pointer refers to no element.
    if (weight == std::end(A_STAR_WEIGHTS)) refuse_link_text();
    if (std::find(std::begin(BRUSHES), std::end(BRUSHES), linked.brush) == std::end(BRUSHES)) refuse_link_text();
    WindowSetup setup;
    setup.algorithm = linked.algorithm;
    setup.choices.options = {.moves = value_at(ALL_MOVES, linked.moves),
                             .heuristic = value_at(ALL_HEURISTICS, linked.heuristic),
                             .weight = *weight};
    setup.choices.brush = linked.brush;
    // Each view is tested by its own bit; other bits in the byte are ignored.
    setup.frontier_view = (linked.views & LINK_VIEW_FRONTIER) != 0;
    setup.numbers = (linked.views & LINK_VIEW_NUMBERS) != 0;
    setup.code_card = (linked.views & LINK_VIEW_CODE_CARD) != 0;
    return setup;
}
