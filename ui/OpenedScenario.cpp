#include "ui/OpenedScenario.h"

#include <cstdio>

#include "GridException.h"
#include "run/ScenarioRunner.h"
#include "files/MapFile.h"
#include "ui/Commands.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/Text.h"

namespace {

// What the user is told when a scenario file cannot be opened in the window. A message
// goes on with the reader's own, which names the file and, where it applies, the line.
const std::string MSG_INVALID_SCENARIO = "Ugyldig scenariofil: ";
const std::string MSG_SCENARIO_MAP = "Kartet til scenariofilen kan ikke åpnes: ";
const std::string MSG_NO_PROBLEMS = "Scenariofilen har ingen problemer: ";

// The scenario file's problems, read whole.
std::vector<ScenarioProblem> problems_in(const std::string& scenario_file) {
    check_board_file_readable(scenario_file);
    std::vector<ScenarioProblem> problems;
    try {
        problems = read_scenario_file(scenario_file);
    } catch (const BenchmarkFileError& e) {
        throw GridException(MSG_INVALID_SCENARIO + e.what());
    }
    if (problems.empty()) throw GridException(MSG_NO_PROBLEMS + scenario_file);
    return problems;
}

std::string map_of(const std::string& scenario_file, const std::vector<ScenarioProblem>& problems,
                   const std::string& given) {
    try {
        return scenario_map_file(scenario_file, problems, given);
    } catch (const ScenarioMapNotFound& e) {
        // Where it was looked for, without the command line's option: a file dropped on
        // the window, or opened from a file manager, has no command line to give it on.
        throw GridException(MSG_SCENARIO_MAP + e.scenario_file + ": the map " + e.map +
                            " is in neither the scenario's folder (" + e.beside +
                            ") nor a maps folder next to it (" + e.in_maps + ")");
    } catch (const BenchmarkFileError& e) {
        throw GridException(MSG_SCENARIO_MAP + e.what());
    }
}

// The map, checked as the window opens a map and against every problem.
Grid bare_board(const std::string& scenario_file, const std::vector<ScenarioProblem>& problems,
                const std::string& map_file) {
    const MapFile map = map_for_window(map_file);
    try {
        check_problems_fit(scenario_file, problems, map_file, map);
    } catch (const BenchmarkFileError& e) {
        throw GridException(MSG_INVALID_SCENARIO + e.what());
    }
    return map_board(map);
}

// A length as the box shows it: to two decimals, enough to tell paths apart (they differ
// by at least sqrt(2) - 1 where cells cost one).
std::string length_text(double length, bool with_sign = false) {
    char text[32];
    std::snprintf(text, sizeof text, with_sign ? "%+.2f" : "%.2f", length);
    return text;
}

// `full` where it fits the information column, else `compact`.
std::string fitting(const std::string& full, const std::string& compact) {
    return character_count(full) <= SCENARIO_LINE_MAX_CHARS ? full : compact;
}

}  // namespace

OpenedScenario::OpenedScenario(const std::string& scenario_file, const std::string& map_file)
    : problems(problems_in(scenario_file)),
      map(map_of(scenario_file, problems, map_file)),
      bare(bare_board(scenario_file, problems, map)) {}

bool OpenedScenario::next() {
    if (at + 1 == problems.size()) return false;
    ++at;
    return true;
}

bool OpenedScenario::previous() {
    if (at == 0) return false;
    --at;
    return true;
}

Grid OpenedScenario::problem_board() const {
    Grid board = bare;
    board.set_cell(problem().start_y, problem().start_x, CellState::Start);
    board.set_cell(problem().goal_y, problem().goal_x, CellState::End);
    board.set_board_file(map);
    return board;
}

bool OpenedScenario::is_problem_board(const Grid& board) const {
    if (board.get_rows() != bare.get_rows() || board.get_cols() != bare.get_cols() || board.has_costs()) return false;
    if (board.find_start() != CellPos{problem().start_y, problem().start_x} ||
        board.find_end() != CellPos{problem().goal_y, problem().goal_x}) {
        return false;
    }
    for (int cell = 0; cell < board.get_rows() * board.get_cols(); ++cell) {
        if ((board.get_cell_at(cell) == CellState::Wall) != (bare.get_cell_at(cell) == CellState::Wall)) return false;
    }
    return true;
}

std::optional<ScenarioRun> OpenedScenario::judge(const RunReport& report, const Grid& board_before) const {
    if (report.outcome == RunOutcome::Stopped || report.stopped_by_user) return std::nullopt;
    ScenarioRun run{report.algorithm, ScenarioRun::Verdict::NoPath, 0};
    if (!is_problem_board(board_before)) {
        run.verdict = ScenarioRun::Verdict::EditedBoard;
    } else if (report.outcome == RunOutcome::Found) {
        run.found = report.cost;
        run.verdict = matches_optimal(report.cost, problem().optimal_length) ? ScenarioRun::Verdict::Matched
                                                                             : ScenarioRun::Verdict::Missed;
    }
    return run;
}

ScenarioPanel OpenedScenario::panel(const std::optional<ScenarioRun>& run, Moves moves) const {
    ScenarioPanel lines;
    const std::string number = "Problem:    " + std::to_string(problem_number());
    const std::string bucket = ", bucket " + std::to_string(problem().bucket);
    // A file of thousands of problems: their count gives way.
    lines.problem_line = fitting(number + " / " + std::to_string(problem_count()) + bucket, number + bucket);
    lines.benchmark_moves = moves == BENCHMARK_MOVES;
    const std::string optimal = "Optimal:    " + length_text(problem().optimal_length);
    lines.optimal_line = optimal;
    lines.optimal_colour = COLOR_TXT;
    if (!run) return lines;
    // What the run came to, in full and in the fewest words.
    std::string verdict;
    std::string short_verdict;
    switch (run->verdict) {
        case ScenarioRun::Verdict::Matched:
            verdict = short_verdict = ", matched";
            lines.optimal_colour = COLOR_MATCHED;
            break;
        case ScenarioRun::Verdict::Missed:
            short_verdict = ", " + length_text(run->found - problem().optimal_length, true);
            verdict = ", found " + short_verdict.substr(2);
            lines.optimal_colour = COLOR_MISSED;
            break;
        case ScenarioRun::Verdict::NoPath:
            verdict = short_verdict = ", no path";
            lines.optimal_colour = COLOR_MISSED;
            break;
        case ScenarioRun::Verdict::EditedBoard:
            verdict = ", board edited";
            short_verdict = ", edited";
            lines.optimal_colour = COLOR_DIMMED;
            break;
    }
    lines.optimal_line = fitting(optimal + verdict, optimal + short_verdict);
    return lines;
}

void open_scenario_board(const OpenedScenario& scenario, Grid& grid, Grid& backup) {
    make_board_anew(grid, backup, UndoTo::BoardBefore, [&] {
        // As a map's opening keeps it: the demo number stays until the keyboard's reset.
        const int demo = grid.get_current_demo();
        grid = scenario.problem_board();
        grid.set_current_demo(demo);
    });
    grid.set_board_file(scenario.map_file());
}

void show_scenario_problem(const OpenedScenario& scenario, Grid& grid, Grid& backup) {
    // Not made anew through make_board_anew: the board stays the map file's.
    const int demo = grid.get_current_demo();
    grid = scenario.problem_board();
    grid.set_current_demo(demo);
    backup = grid;
}
