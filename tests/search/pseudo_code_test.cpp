// The pseudo-code cards: every algorithm of the list has one, short enough to be a card;
// every kind of step an algorithm takes, under every choice a user can make, has its line
// on the card; and the kind the recording gives a step is what the step did, read off
// the board and the frontier around it: a cell coloured and left queued was taken, a cell
// coloured and closed was expanded, and any other change draws the path.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "search/Heuristics.h"
#include "References.h"
#include "SearchFixture.h"
#include "search/PseudoCode.h"
#include "search/Recording.h"
#include "search/Registry.h"

namespace {

TEST(PseudoCode, EveryAlgorithmHasAShortCardWithOneLineAKindAndABeginningAndAPath) {
    ASSERT_FALSE(algorithms().empty());
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        ASSERT_NE(entry.code, nullptr);
        const std::vector<CodeLine>& lines = entry.code->lines;
        EXPECT_GE(lines.size(), 5u);
        EXPECT_LE(lines.size(), PSEUDO_CODE_MAX_LINES);
        std::array<int, STEP_KINDS> lines_of_kind{};
        for (const CodeLine& line : lines) {
            EXPECT_LE(line.text.size(), PSEUDO_CODE_MAX_CHARS) << line.text;
            EXPECT_EQ(line.text.find_first_not_of(' ') % 2, 0u) << "indented by whole levels: " << line.text;
            if (line.shows) ++lines_of_kind[static_cast<std::size_t>(*line.shows)];
        }
        for (const int count : lines_of_kind) EXPECT_LE(count, 1);
        EXPECT_TRUE(entry.code->line_for(StepKind::Begin).has_value());
        EXPECT_TRUE(entry.code->line_for(StepKind::DrawPath).has_value());
    }
}

// What a step did, from the board before and after it and the frontier after it alone.
struct Observed {
    StepKind kind;
    int cell;
};
Observed observed_step(const Grid& before, const Grid& after, const Recording::Frontier& known) {
    std::vector<int> changed;
    for (int i = 0; i < before.get_rows() * before.get_cols(); ++i) {
        if (before.get_cell_at(i) != after.get_cell_at(i)) changed.push_back(i);
    }
    if (changed.size() == 1 && after.get_cell_at(changed[0]) == CellState::Visited) {
        const Recording::Place place = known.cells[static_cast<std::size_t>(changed[0])].place;
        return {place == Recording::Place::Frontier ? StepKind::Take : StepKind::Expand, changed[0]};
    }
    // The path grows by one cell a step, after the step that cleared the marks.
    int drawn = -1;
    for (const int i : changed) {
        if (after.get_cell_at(i) == CellState::Path) drawn = i;
    }
    return {StepKind::DrawPath, drawn};
}

TEST(PseudoCode, EachStepsKindIsWhatItDidAndHasItsLineUnderEveryChoice) {
    std::size_t checked = 0;
    std::set<std::pair<std::string, StepKind>> seen;
    for (const Algorithm& entry : algorithms()) {
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const Moves moves = ALL_MOVES[seed % ALL_MOVES.size()];
            const Heuristic heuristic = ALL_HEURISTICS[(seed / 2) % ALL_HEURISTICS.size()];
            const bool costly = seed % 3 == 0;
            SCOPED_TRACE(entry.name + ", seed " + std::to_string(seed) + ", " + moves_name(moves) + ", " +
                         heuristic_name(heuristic) + (costly ? ", costs" : ""));
            const Grid board = costly ? costly_board(seed, 9, 12) : random_board(seed, 9, 12, 0.2);
            finder->set_options({moves, heuristic, seed % 4 == 1 ? 1.5 : 1.0});
            Grid grid = board;
            std::srand(seed);
            const Recording recording = Recording::of(*finder, grid);
            EXPECT_EQ(recording.step_done(0).kind, StepKind::Begin);
            RunCursor cursor(recording);
            Grid before = board;
            for (std::size_t step = 1; step <= recording.steps(); ++step) {
                cursor.go_to(step);
                const Recording::StepDone done = recording.step_done(step);
                const Observed expected = observed_step(before, cursor.board(), cursor.frontier());
                // The last step also shows what the run did after it, up to its end: a cell
                // it took may have been expanded since, the marks cleared for a path of one
                // move, the path's last cell drawn. Only the steps before it are read off.
                if (step < recording.steps()) {
                    ASSERT_EQ(done.kind, expected.kind) << "step " << step;
                    ASSERT_EQ(done.cell, expected.cell) << "step " << step;
                }
                EXPECT_TRUE(entry.code->line_for(done.kind).has_value()) << "step " << step;
                seen.insert({entry.name, done.kind});
                before = cursor.board();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 2000u);
    // Each kind turns up somewhere, so that none of the checks above went unused.
    for (const StepKind kind : {StepKind::Take, StepKind::Expand, StepKind::DrawPath}) {
        bool found = false;
        for (const auto& [name, k] : seen) found = found || k == kind;
        EXPECT_TRUE(found) << static_cast<int>(kind);
    }
}

}  // namespace
