#pragma once

// The estimates of the distance still to go that A* and greedy best-first may use. The
// table below is the one place that names each, says where it never overstates, and
// computes it: adding one is an enumerator and a row here. A value without a row is a
// compile error wherever it is estimated, and is refused, never replaced by another,
// wherever it is named or chosen at run time.
//
// Kept apart from the search framework, so that adding one rebuilds only what estimates,
// names or offers a heuristic.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "board/Moves.h"

// The rows of HEURISTICS, in their order. A search's options start at the first (the value
// of `Heuristic{}`), the default of four-way moves.
enum class Heuristic : std::uint8_t { Manhattan, Octile, Euclidean, Chebyshev };

struct HeuristicRow {
    Heuristic heuristic;
    std::string_view name;  // as the panel and the tests' reports show it
    // Never overstates under four-way moves only; the others never do under any moves
    // rule where a step costs at least one.
    bool four_way_only;
    // The least a route of unit steps costs across `longer` and `shorter`: the larger and
    // the smaller of the rows and the columns it crosses (both counted without sign).
    double (*distance)(double longer, double shorter);
};

inline constexpr std::array HEURISTICS{
    // Rows plus columns: exact on open ground with four-way moves; with diagonals it
    // overstates.
    HeuristicRow{Heuristic::Manhattan, "Manhattan", true,
                 [](double longer, double shorter) { return longer + shorter; }},
    // Diagonal steps as far as the shorter side goes, straight on for the rest: exact on
    // open ground with diagonal moves.
    HeuristicRow{Heuristic::Octile, "Octile", false,
                 [](double longer, double shorter) { return longer + (DIAGONAL_FACTOR - 1.0) * shorter; }},
    // The straight line: underestimates more than Octile.
    HeuristicRow{Heuristic::Euclidean, "Euclidean", false,
                 [](double longer, double shorter) { return std::sqrt(longer * longer + shorter * shorter); }},
    // The longer side, as if a diagonal step cost one: underestimates the most.
    HeuristicRow{Heuristic::Chebyshev, "Chebyshev", false, [](double longer, double) { return longer; }},
};

namespace heuristics_detail {
consteval bool rows_follow_the_enumerators() {
    for (std::size_t i = 0; i < HEURISTICS.size(); ++i) {
        if (HEURISTICS[i].heuristic != static_cast<Heuristic>(i)) return false;
    }
    return true;
}
}  // namespace heuristics_detail
// A heuristic's row is found by its value alone.
static_assert(heuristics_detail::rows_follow_the_enumerators(), "one row per heuristic, in the enumerators' order");

// Whether `heuristic` has a row in the table.
constexpr bool known_heuristic(Heuristic heuristic) {
    return static_cast<std::size_t>(heuristic) < HEURISTICS.size();
}

// The row of `heuristic`; one without a row is refused (a compile error where the value is
// a constant).
constexpr const HeuristicRow& heuristic_row(Heuristic heuristic) {
    if (!known_heuristic(heuristic)) throw std::invalid_argument("a heuristic without a row in HEURISTICS");
    return HEURISTICS[static_cast<std::size_t>(heuristic)];
}

// Every heuristic, in the order a user is offered them.
inline constexpr std::array<Heuristic, HEURISTICS.size()> ALL_HEURISTICS = [] {
    std::array<Heuristic, HEURISTICS.size()> all{};
    for (std::size_t i = 0; i < HEURISTICS.size(); ++i) all[i] = HEURISTICS[i].heuristic;
    return all;
}();

inline std::string heuristic_name(Heuristic heuristic) { return std::string(heuristic_row(heuristic).name); }

// Manhattan with four-way moves, Octile with eight.
constexpr Heuristic default_heuristic(Moves moves) {
    return moves == Moves::Four ? Heuristic::Manhattan : Heuristic::Octile;
}

// A search's options start at the value 0 (SearchOptions, which names the type alone).
static_assert(Heuristic{} == default_heuristic(Moves::Four), "the options' first heuristic is four-way moves' default");

// Whether the heuristic never overstates the cost still to go under the moves rule.
constexpr bool admissible(Heuristic heuristic, Moves moves) {
    return !heuristic_row(heuristic).four_way_only || moves == Moves::Four;
}

// The estimate H of what a route of unit steps over `rows` rows and `cols` columns costs
// at the least (both counted without sign). The row's formula is a constant here, so the
// searches' loops have it inlined.
template <Heuristic H>
    requires(known_heuristic(H))
double estimate(int rows, int cols) {
    constexpr auto distance = HEURISTICS[static_cast<std::size_t>(H)].distance;
    return distance(std::max(rows, cols), std::min(rows, cols));
}

// Calls `body` with the heuristic as a compile-time constant, for the searches' innermost
// loops.
template <std::size_t Row = 0, class Body>
decltype(auto) with_heuristic(Heuristic heuristic, Body&& body) {
    constexpr Heuristic listed = HEURISTICS[Row].heuristic;
    if constexpr (Row + 1 < HEURISTICS.size()) {
        if (heuristic != listed) return with_heuristic<Row + 1>(heuristic, std::forward<Body>(body));
    } else {
        if (heuristic != listed) (void)heuristic_row(heuristic);  // refuses it: no row is left
    }
    return body(std::integral_constant<Heuristic, listed>{});
}
