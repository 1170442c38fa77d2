#pragma once

// How a search may step from a cell to its neighbours: the moves rule. The board answers
// which neighbours a rule allows (Grid::for_each_step); this is the one place that knows
// the steps and their order.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// A step (rows, columns).
using Step = std::pair<int, int>;

enum class Moves : std::uint8_t {
    Four,                  // the four unit steps
    EightNoCornerCutting,  // and a diagonal where both cells beside it are open
    EightCutCorners,       // and a diagonal where at most one cell beside it is blocked
    EightAlways,           // and every diagonal onto an open cell
};

// Every rule, in the order a user is offered them.
inline constexpr std::array<Moves, 4> ALL_MOVES{Moves::Four, Moves::EightNoCornerCutting,
                                                Moves::EightCutCorners, Moves::EightAlways};

// The steps in the order every neighbour scan takes them: up, down, left, right, then the
// diagonals up-left, up-right, down-left, down-right. The first four are all that the
// four-way rule takes.
inline constexpr std::array<Step, 8> STEPS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                            {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

constexpr int step_count(Moves moves) { return moves == Moves::Four ? 4 : 8; }
constexpr bool is_diagonal(int step) { return step >= 4; }

// What a step costs for a cell that costs 1: a diagonal covers sqrt(2) as far.
inline constexpr double DIAGONAL_FACTOR = 1.4142135623730951;

// As a user reads it.
inline std::string moves_name(Moves moves) {
    switch (moves) {
        case Moves::Four: return "4 directions";
        case Moves::EightNoCornerCutting: return "8, no corner cutting";
        case Moves::EightCutCorners: return "8, cut corners";
        case Moves::EightAlways: return "8, always";
    }
    return {};
}

// Calls `body` with the rule as a compile-time constant, for the searches' innermost loops.
template <class Body>
decltype(auto) with_moves(Moves moves, Body&& body) {
    switch (moves) {
        case Moves::EightNoCornerCutting:
            return body(std::integral_constant<Moves, Moves::EightNoCornerCutting>{});
        case Moves::EightCutCorners:
            return body(std::integral_constant<Moves, Moves::EightCutCorners>{});
        case Moves::EightAlways: return body(std::integral_constant<Moves, Moves::EightAlways>{});
        case Moves::Four: break;
    }
    return body(std::integral_constant<Moves, Moves::Four>{});
}
