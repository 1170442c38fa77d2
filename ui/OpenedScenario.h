#pragma once

// A scenario file of the grid benchmark opened in the window: its map is the board, one
// problem at a time is placed on it (the problem's start and end), and each run on that
// board is held against the problem's optimal length.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"
#include "files/ScenarioFile.h"
#include "ui/SidePanel.h"

// What a run on a problem came to, against the problem's optimal length.
struct ScenarioRun {
    enum class Verdict {
        Matched,      // a path of the optimal length, to the files' rounding
        Missed,       // a path of another length
        NoPath,       // no path at all
        EditedBoard,  // begun on a board that was not the problem's: nothing to hold it against
    };
    std::string algorithm;
    Verdict verdict = Verdict::EditedBoard;
    double found = 0;  // the path's cost, when Matched or Missed
};

class OpenedScenario {
public:
    // Reads `scenario_file` and its map whole, so that nothing changes when either is
    // refused: the map is `map_file` when given, else the one the problems name, found
    // where --scenarios finds it (scenario_map_file). Starts at the first problem. Throws
    // GridException with the user's message when a file cannot be read or is malformed,
    // the map is larger than the window shows, a problem does not fit the map, or there is
    // no problem.
    OpenedScenario(const std::string& scenario_file, const std::string& map_file);

    // The map's file: the board's own while the board is the scenario's.
    const std::string& map_file() const { return map; }
    std::size_t problem_count() const { return problems.size(); }
    // From 1, as the user counts them.
    std::size_t problem_number() const { return at + 1; }
    const ScenarioProblem& problem() const { return problems[at]; }

    // To the next (previous) problem; false, staying, at the last (first).
    bool next();
    bool previous();

    // The map with the current problem's start and end on it, its board file the map.
    Grid problem_board() const;
    // Whether `board` is the current problem's: the map's walls, no cell costs, the start
    // and the end where the problem puts them. A search's marks do not count.
    bool is_problem_board(const Grid& board) const;
    // What a run that ended as `report` says came to, begun on `board_before`; nothing for
    // a run cut short.
    std::optional<ScenarioRun> judge(const RunReport& report, const Grid& board_before) const;

    // The information box's lines for the current problem, with `run`'s verdict when given.
    ScenarioPanel panel(const std::optional<ScenarioRun>& run, Moves moves) const;

private:
    std::vector<ScenarioProblem> problems;
    std::string map;
    Grid bare;  // the map as a board, without a start or an end
    std::size_t at = 0;
};

// Makes the board the scenario's current problem as a map is opened (open_board_file):
// the undo copy is the board before, the board's file the map.
void open_scenario_board(const OpenedScenario& scenario, Grid& grid, Grid& backup);
// Makes the board the scenario's current problem after a move to another problem. The undo
// copy is the new board, as after a demo maze: UNDO takes away only what was drawn on it.
void show_scenario_problem(const OpenedScenario& scenario, Grid& grid, Grid& backup);
