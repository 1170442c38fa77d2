// One more algorithm is one finder (with its pseudo-code card) and one registration: it
// then shows in the window's algorithm list, its card in the window, the comparison table
// and --compare, and the information box keeps its four lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "app/CommandLine.h"
#include "search/PseudoCode.h"
#include "search/Registry.h"

namespace {

// A depth-first walk in a dozen lines over the framework: the whole of what a new
// algorithm has to write.
class DepthFirstForTest : public PathfinderBase {
public:
    std::string name() const override { return "Depth-first (test)"; }
    static const PseudoCode& pseudo_code() {
        static const PseudoCode card{{
            {"stack = [start]", StepKind::Begin},
            {"while the stack is not empty:"},
            {"  for each open neighbour n of the top cell:"},
            {"    if n is the end: draw path, stop", StepKind::DrawPath},
            {"    colour n; push n", StepKind::Take},
        }};
        return card;
    }

protected:
    bool explore(Run& run) override {
        std::vector<Spot> stack{run.start};
        const Marks taken = marks();
        while (!stack.empty()) {
            const Spot cell = stack.back();
            stack.pop_back();
            const Expansion expansion = expand<Moves::Four>(run, run.board, taken, cell, [&](const Neighbour& next) {
                colour_visited<true>(run, next.index);
                stack.push_back(next.spot);
                return !run.stopped;
            });
            if (expansion.run_over) return !run.stopped;
        }
        return false;
    }
};

const std::string EXTRA = "Depth-first (test)";

TEST_F(ProgramTest, ARegisteredFinderJoinsTheListTheTableAndTheCommandLine) {
    const std::size_t built_in = algorithms().size();
    const AlgorithmRegistration extra(algorithm<DepthFirstForTest>({}));
    ASSERT_EQ(algorithms().size(), built_in + 1);
    EXPECT_EQ(algorithms().back().name, EXTRA);

    Application app;
    // The information box keeps a line for each of the four it always had.
    EXPECT_EQ(g_algo_names, (std::vector<std::string>{"BFS", "Greedy", "A*", "Random"}));
    EXPECT_EQ(g_path_lengths.size(), 4u);

    instant = true;
    app.board() = board_from_text("S..#./.#.#./.#.../...#E");
    choose(app, app.panel().algo_list, built_in);
    ASSERT_EQ(app.panel().algo_list.getSelectedValue(), EXTRA);
    press_run(app);
    EXPECT_EQ(app.board().count_state(CellState::Path) + 1, app.comparison().row_of(EXTRA)->path_moves);
    EXPECT_TRUE(shows_text(app, EXTRA)) << "its row in the comparison band";
    EXPECT_EQ(g_path_lengths, (std::vector<int>{-1, -1, -1, -1})) << "no length line of its own";

    press_key(app, kit::KeyboardKey::K);
    EXPECT_TRUE(shows_text(app, EXTRA + ": pseudo-code")) << "its card";
    for (const CodeLine& line : DepthFirstForTest::pseudo_code().lines) {
        EXPECT_TRUE(shows_text(app, line.text.substr(line.text.find_first_not_of(' ')))) << line.text;
    }
    press_key(app, kit::KeyboardKey::K);

    const std::vector<std::array<std::string, 5>> rows = compare_algorithms(board_from_text("S..#./.#.#./.#.../...#E"));
    ASSERT_EQ(rows.size(), built_in + 2);
    EXPECT_EQ(rows.back()[0], EXTRA);
    EXPECT_EQ(rows.back()[1], std::to_string(app.comparison().row_of(EXTRA)->path_moves));
}

TEST_F(ProgramTest, ARegistrationEndsWithItsLife) {
    const std::size_t built_in = algorithms().size();
    {
        const AlgorithmRegistration extra(algorithm<DepthFirstForTest>({}));
    }
    ASSERT_EQ(algorithms().size(), built_in);
    const std::vector<std::array<std::string, 5>> rows = compare_algorithms(board_from_text("S.../..E."));
    EXPECT_EQ(rows.size(), built_in + 1);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row[0] == EXTRA; }), 0);
}

// While only the first four algorithms have run, each keeps its own line of the band, in
// list order, with gaps for those that have not; once another has run, the band shows the
// four latest rows.
TEST(ComparisonBand, ShowsTheLatestRowsOnceMoreAlgorithmsRanThanItHasLinesFor) {
    const std::vector<std::string> names{"A", "B", "C", "D", "E", "F"};
    Comparison table;
    const Grid board = board_from_text("S.E");
    const auto run = [&](const std::string& name) {
        RunReport report;
        report.algorithm = name;
        report.outcome = RunOutcome::NotFound;
        table.record(report, board);
    };
    const auto shown = [&] {
        std::string text;
        for (const Comparison::Row* row : table.latest_rows(names, 4)) text += row == nullptr ? "-" : row->algorithm;
        return text;
    };
    EXPECT_EQ(shown(), "----");
    run("C");
    EXPECT_EQ(shown(), "--C-");
    run("A");
    EXPECT_EQ(shown(), "A-C-");
    run("E");
    EXPECT_EQ(shown(), "ACE");
    run("F");
    run("B");
    EXPECT_EQ(shown(), "ABEF") << "C, the oldest, gives way";
    run("C");
    EXPECT_EQ(shown(), "BCEF");
}

}  // namespace
