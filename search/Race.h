#pragma once

// Algorithms raced side by side: each on its own copy of one board, all shown at the same
// step of their runs, so that a student sees which explores less and which ends first.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"
#include "search/Recording.h"

class Race {
public:
    // One pane per algorithm named (by the registry's names), each run recorded whole on a
    // copy of `board` with `options`; the race at step 0. The board is not changed.
    Race(const Grid& board, const std::vector<std::string>& algorithms, const SearchOptions& options);

    std::size_t panes() const { return lanes.size(); }
    const std::string& algorithm(std::size_t pane) const { return lanes.at(pane)->name; }
    // The pane's run at the race's step, or at its own last step once it ended before.
    const RunCursor& shown(std::size_t pane) const { return lanes.at(pane)->cursor; }
    // Where the pane finished, from 1: the run with fewer steps first, runs of as many
    // steps sharing a place; 0 while it has steps still to show.
    int place(std::size_t pane) const;

    // The race's step, the same for every pane, and the steps of its longest run.
    std::size_t step() const { return at; }
    std::size_t steps() const;
    bool finished() const { return at >= steps(); }
    // Every pane to step `step` of the race (at most steps()).
    void go_to(std::size_t step);

    // The pane's algorithm replaced by `name`, its run recorded anew and shown at the
    // race's step.
    void set_algorithm(std::size_t pane, const std::string& name);
    // Every run recorded anew with `options`, at the race's step.
    void set_options(const SearchOptions& options);
    const SearchOptions& options() const { return chosen; }

private:
    struct Lane {
        Lane(const std::string& algorithm, const Grid& board, const SearchOptions& options);
        std::string name;
        Recording run;
        RunCursor cursor;  // over `run`, hence a lane stays where it was made
    };
    Grid board;
    SearchOptions chosen;
    std::vector<std::unique_ptr<Lane>> lanes;
    std::size_t at = 0;
};
