// Every problem of the benchmark's scenario files in the repository solved at its optimal
// length by the searches that promise a cheapest path, under the rule those lengths assume.
// (scripts/check-benchmarks runs the whole benchmark set the same way.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/ScenarioRunner.h"
#include "files/MapFile.h"
#include "files/ScenarioFile.h"

namespace {

const std::string DATA = PV_BENCHMARK_DATA;
const char* const MAPS[] = {"den201d", "arena", "lak505d"};

std::string mismatch_lines(const ScenarioTally& tally) {
    std::string text;
    for (const Mismatch& miss : tally.mismatches) {
        text += "line " + std::to_string(miss.line) + ": optimal " + std::to_string(miss.optimal) + ", found " +
                (miss.found ? std::to_string(*miss.found) : "none") + "\n";
    }
    return text;
}

TEST(BenchmarkScenarios, DijkstraAStarJpsAndJpsPlusMatchEveryOptimalLength) {
    for (const std::string name : MAPS) {
        SCOPED_TRACE(name);
        const MapFile map = read_map_file(DATA + "/maps/" + name + ".map");
        const std::vector<ScenarioProblem> problems = read_scenario_file(DATA + "/scenarios/" + name + ".map.scen");
        const std::vector<ScenarioTally> tallies = run_scenarios(map, problems, {"Dijkstra", "A*", "JPS", "JPS+"});
        ASSERT_EQ(tallies.size(), 4u);
        for (const ScenarioTally& tally : tallies) {
            SCOPED_TRACE(tally.algorithm);
            EXPECT_TRUE(tally.promises_cheapest);
            EXPECT_EQ(tally.problems, static_cast<int>(problems.size()));
            EXPECT_EQ(tally.matched, tally.problems) << mismatch_lines(tally);
            EXPECT_GT(tally.explored, 0);
        }
    }
}

TEST(BenchmarkScenarios, ASearchThatIsNotOptimalThereIsCaughtLineByLine) {
    // Breadth-first counts moves, not length: on a game map some of its paths take a
    // straight step more where a diagonal pair would do, and each such line is named.
    const MapFile map = read_map_file(DATA + "/maps/arena.map");
    const std::vector<ScenarioProblem> problems = read_scenario_file(DATA + "/scenarios/arena.map.scen");
    const ScenarioTally bfs = run_scenarios(map, problems, {"BFS"}).front();
    EXPECT_FALSE(bfs.promises_cheapest);
    ASSERT_FALSE(bfs.mismatches.empty());
    EXPECT_EQ(bfs.matched + static_cast<int>(bfs.mismatches.size()), bfs.problems);
    for (const Mismatch& miss : bfs.mismatches) {
        const ScenarioProblem& problem = problems[static_cast<std::size_t>(miss.line - 2)];
        ASSERT_EQ(problem.line, miss.line);
        EXPECT_EQ(miss.optimal, problem.optimal_length);
        ASSERT_TRUE(miss.found.has_value()) << "line " << miss.line;
        EXPECT_GT(*miss.found, miss.optimal * (1 + LENGTH_TOLERANCE)) << "line " << miss.line;
    }
}

}  // namespace
