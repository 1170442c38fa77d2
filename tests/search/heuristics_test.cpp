// The heuristics' table: each estimate is its formula, named as the panel shows it, and
// admissible where the table says; a heuristic without a row does not compile where it
// is estimated, and is refused where it is named or chosen at run time.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "search/Heuristics.h"

namespace {

// Whether estimate<H> compiles.
template <Heuristic H>
concept Estimable = requires { estimate<H>(1, 2); };

// One past the table: a value of the type that no row stands for.
constexpr Heuristic WITHOUT_A_ROW = static_cast<Heuristic>(HEURISTICS.size());

static_assert(Estimable<Heuristic::Manhattan> && Estimable<Heuristic::Octile> && Estimable<Heuristic::Euclidean> &&
              Estimable<Heuristic::Chebyshev>);
static_assert(!Estimable<WITHOUT_A_ROW>, "a heuristic without a row is no estimate");
static_assert(!known_heuristic(WITHOUT_A_ROW));

TEST(Heuristics, EachIsItsFormulaOnAnyRowsAndColumns) {
    const double root2 = std::sqrt(2.0);
    struct Case {
        int rows, cols;
        double manhattan, octile, euclidean, chebyshev;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 7, 7, 7, 7, 7},                               // a straight line: all agree
        {7, 0, 7, 7, 7, 7},
        {3, 4, 7, 4 + 3 * (root2 - 1), 5, 4},             // the 3-4-5 triangle
        {4, 3, 7, 4 + 3 * (root2 - 1), 5, 4},             // the same turned: rows and columns alike
        {5, 5, 10, 5 * root2, 5 * root2, 5},              // a pure diagonal
        {1, 100, 101, 100 + (root2 - 1), std::sqrt(10001.0), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.cols) + " columns");
        EXPECT_DOUBLE_EQ(estimate<Heuristic::Manhattan>(c.rows, c.cols), c.manhattan);
        EXPECT_DOUBLE_EQ(estimate<Heuristic::Octile>(c.rows, c.cols), c.octile);
        EXPECT_DOUBLE_EQ(estimate<Heuristic::Euclidean>(c.rows, c.cols), c.euclidean);
        EXPECT_DOUBLE_EQ(estimate<Heuristic::Chebyshev>(c.rows, c.cols), c.chebyshev);
        // Chosen at run time, each is the same as chosen at compile time.
        for (const Heuristic heuristic : ALL_HEURISTICS) {
            const double chosen = with_heuristic(
                heuristic, [&](auto h) { return estimate<decltype(h)::value>(c.rows, c.cols); });
            const double expected = heuristic == Heuristic::Manhattan ? c.manhattan
                                    : heuristic == Heuristic::Octile  ? c.octile
                                    : heuristic == Heuristic::Euclidean ? c.euclidean
                                                                        : c.chebyshev;
            EXPECT_DOUBLE_EQ(chosen, expected) << heuristic_name(heuristic);
        }
    }
}

TEST(Heuristics, AreNamedAsThePanelShowsThemAndOfferedInTheTablesOrder) {
    std::string names;
    for (const Heuristic heuristic : ALL_HEURISTICS) names += heuristic_name(heuristic) + " ";
    EXPECT_EQ(names, "Manhattan Octile Euclidean Chebyshev ");
    EXPECT_EQ(default_heuristic(Moves::Four), Heuristic::Manhattan);
    for (const Moves moves : {Moves::EightNoCornerCutting, Moves::EightCutCorners, Moves::EightAlways}) {
        EXPECT_EQ(default_heuristic(moves), Heuristic::Octile) << moves_name(moves);
    }
}

TEST(Heuristics, OnlyManhattanOverstatesAndOnlyWithDiagonals) {
    for (const Moves moves : ALL_MOVES) {
        for (const Heuristic heuristic : ALL_HEURISTICS) {
            const bool overstates = heuristic == Heuristic::Manhattan && moves != Moves::Four;
            EXPECT_EQ(admissible(heuristic, moves), !overstates) << heuristic_name(heuristic) << ", " << moves_name(moves);
        }
    }
    // On open ground a diagonal step covers a row and a column for sqrt(2): every admissible
    // estimate stays at or under that, and Manhattan, at 2, is over it.
    for (const Heuristic heuristic : ALL_HEURISTICS) {
        const double one_diagonal =
            with_heuristic(heuristic, [](auto h) { return estimate<decltype(h)::value>(1, 1); });
        EXPECT_EQ(one_diagonal <= DIAGONAL_FACTOR + 1e-12, admissible(heuristic, Moves::EightAlways))
            << heuristic_name(heuristic);
    }
}

TEST(Heuristics, OneWithoutARowIsRefusedWhereverItIsChosenAtRunTime) {
    EXPECT_THROW(heuristic_name(WITHOUT_A_ROW), std::invalid_argument);
    EXPECT_THROW(admissible(WITHOUT_A_ROW, Moves::Four), std::invalid_argument);
    bool called = false;
    EXPECT_THROW(with_heuristic(WITHOUT_A_ROW, [&](auto) { return called = true; }), std::invalid_argument);
    EXPECT_FALSE(called) << "never another heuristic in its place";
}

}  // namespace
