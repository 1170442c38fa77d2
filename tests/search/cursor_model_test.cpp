// The run cursor held against a plain model of the run: the search's events applied as they
// come to a table of every cell, with nothing packed and nothing undone. A cursor that
// follows a run as the window plays it (a frame's steps at a time) and then steps back
// once shows, at every step, exactly what the model had one step earlier: the board, each
// cell's place, side, parent and steps, the frontier's sizes, the closed cells, the cells
// reached from the end, the cell being expanded, and the byte a view redraws a cell by.
// So does a cursor sent to random steps, forward and back, from wherever it stood.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "search/Heuristics.h"
#include "search/Recording.h"
#include "search/Registry.h"

namespace {

using Place = Recording::Place;

// What a run knew at a step, from the model or from a cursor, in a form that compares and
// prints.
struct Known {
    std::string board;
    std::vector<std::string> cells;  // per cell: place/side/parent/reached/expanded code
    int last_expanded = -1;
    std::size_t frontier[2] = {0, 0};
    std::size_t closed = 0;
    std::size_t reached_from_end = 0;
    friend bool operator==(const Known&, const Known&) = default;
};

std::string cell_text(const Recording::CellPlace& cell, std::uint8_t code) {
    return std::to_string(static_cast<int>(cell.place)) + "/" + std::to_string(cell.side) + "/" +
           std::to_string(cell.parent) + "/" + std::to_string(cell.reached_in) + "/" +
           std::to_string(cell.expanded_in) + " code " + std::to_string(code);
}

std::ostream& operator<<(std::ostream& out, const Known& known) {
    out << known.board << " expanding " << known.last_expanded << ", frontier " << known.frontier[0] << "+"
        << known.frontier[1] << ", closed " << known.closed << ", from the end " << known.reached_from_end;
    return out;
}

Known known_by(const RunCursor& cursor) {
    const Recording::Frontier& frontier = cursor.frontier();
    Known known;
    known.board = board_to_text(cursor.board());
    for (std::size_t i = 0; i < frontier.cells.size(); ++i) {
        known.cells.push_back(cell_text(frontier.cells[i], frontier.place_codes[i]));
    }
    known.last_expanded = frontier.last_expanded;
    known.frontier[0] = frontier.size[0];
    known.frontier[1] = frontier.size[1];
    known.closed = cursor.closed();
    known.reached_from_end = frontier.reached_from_end;
    return known;
}

// The model: each event applied to plain fields as the search reports it, and what it
// knew at each step kept whole.
class Model : public StepObserver {
public:
    explicit Model(const Grid& board) : cells(static_cast<std::size_t>(board.get_rows() * board.get_cols())) {
        steps.push_back(snapshot(board));
    }

    bool step(const Grid& grid, const PathfinderBase&) override {
        steps.push_back(snapshot(grid));
        return true;
    }
    void note(const SearchEvent& event) override {
        if (event.cell < 0) return;
        Recording::CellPlace& cell = cells[static_cast<std::size_t>(event.cell)];
        const auto step = static_cast<std::uint32_t>(steps.size());
        if (event.kind == SearchEvent::Kind::Queued) {
            cell.place = Place::Frontier;
            cell.side = event.side;
            cell.parent = event.from;
            if (cell.reached_in == 0) cell.reached_in = step;
        } else if (event.kind == SearchEvent::Kind::Expanded) {
            cell.place = Place::Expanded;
            cell.side = event.side;
            cell.expanded_in = step;
            last_expanded = event.cell;
        }
    }
    // What the model knew after the run's end, on the board the run left.
    void ended_on(const Grid& grid) { steps.push_back(snapshot(grid)); }

    // steps[k]: after k steps; the last: after the run's end.
    std::vector<Known> steps;

private:
    Known snapshot(const Grid& grid) const {
        Known known;
        known.board = board_to_text(grid);
        for (const Recording::CellPlace& cell : cells) {
            // The byte differs whenever the place or the side does.
            const auto code = static_cast<std::uint8_t>(static_cast<int>(cell.place) * 2 + cell.side);
            known.cells.push_back(cell_text(cell, code));
            if (cell.place == Place::Frontier) ++known.frontier[cell.side];
            if (cell.place == Place::Expanded) ++known.closed;
            if (cell.place != Place::Unreached && cell.side == 1) ++known.reached_from_end;
        }
        known.last_expanded = last_expanded;
        return known;
    }

    std::vector<Recording::CellPlace> cells;
    int last_expanded = -1;
};

// The model's codes are its own numbering: the cursor's bytes are compared by what tells
// two cells apart, so each code is mapped to the model's before comparing.
Known with_model_codes(const Known& known, const RunCursor& cursor) {
    Known mapped = known;
    const Recording::Frontier& frontier = cursor.frontier();
    for (std::size_t i = 0; i < mapped.cells.size(); ++i) {
        const Recording::CellPlace& cell = frontier.cells[i];
        const std::uint8_t code = frontier.place_codes[i];
        // Every place and side has a byte of its own, and the byte follows the cell.
        const auto expected = Recording::place_code(cell);
        const auto model = static_cast<std::uint8_t>(static_cast<int>(cell.place) * 2 + cell.side);
        mapped.cells[i] = cell_text(cell, code == expected ? model : static_cast<std::uint8_t>(0xFF));
    }
    return mapped;
}

Known shown_by(const RunCursor& cursor) { return with_model_codes(known_by(cursor), cursor); }

struct Case {
    Recording recording;
    Model model;
};

Case recorded_with_model(PathfinderBase& finder, const Grid& board, unsigned seed) {
    Grid recorded_on = board;
    std::srand(seed);
    Recording recording = Recording::of(finder, recorded_on);
    Model model(board);
    Grid modelled_on = board;
    std::srand(seed);
    finder.search(modelled_on, &model);
    model.ended_on(modelled_on);
    return {std::move(recording), std::move(model)};
}

TEST(RunCursorAgainstModel, AStepBackAfterPlayingEqualsWhatTheRunKnewAStepBefore) {
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        for (unsigned seed = 1; seed <= 6; ++seed) {
            const Moves moves = ALL_MOVES[seed % ALL_MOVES.size()];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + moves_name(moves));
            finder->set_options({moves, default_heuristic(moves), 1.0});
            const Case run = recorded_with_model(*finder, random_board(seed, 8 + static_cast<int>(seed % 5), 11, 0.2),
                                                 seed);
            const std::size_t steps = run.recording.steps();
            ASSERT_GT(steps, 1u);
            ASSERT_EQ(run.model.steps.size(), steps + 2) << "a state a step, before the first and after the end";
            for (const std::size_t per_frame : {std::size_t{1}, std::size_t{7}}) {
                SCOPED_TRACE(std::to_string(per_frame) + " steps a frame");
                RunCursor cursor(run.recording);
                for (std::size_t played = per_frame; played < steps; played += per_frame) {
                    cursor.go_to_as_played(played);
                    ASSERT_EQ(shown_by(cursor), run.model.steps[played]) << "played to step " << played;
                    cursor.go_to_as_played(played - 1);
                    ASSERT_EQ(shown_by(cursor), run.model.steps[played - 1]) << "a step back from " << played;
                }
                // The run ended: its end shown, then a step back.
                cursor.go_to(steps);
                ASSERT_EQ(shown_by(cursor), run.model.steps.back()) << "the run ended";
                cursor.go_to(steps - 1);
                ASSERT_EQ(shown_by(cursor), run.model.steps[steps - 1]) << "a step back from the end";
            }
        }
    }
}

TEST(RunCursorAgainstModel, RandomStepsShowWhatTheRunKnewThere) {
    for (const Algorithm& entry : algorithms()) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<PathfinderBase> finder = entry.make();
        for (unsigned seed = 11; seed <= 14; ++seed) {
            const Moves moves = ALL_MOVES[seed % ALL_MOVES.size()];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + moves_name(moves));
            finder->set_options({moves, default_heuristic(moves), 1.5});
            const Case run = recorded_with_model(*finder, random_board(seed, 14, 15, 0.25), seed);
            const std::size_t steps = run.recording.steps();
            ASSERT_GT(steps, 1u);
            RunCursor cursor(run.recording);
            std::mt19937 gen(seed);
            std::uniform_int_distribution<std::size_t> any_step(0, steps - 1);
            for (int jump = 0; jump < 30; ++jump) {
                const std::size_t step = any_step(gen);
                cursor.go_to(step);
                ASSERT_EQ(shown_by(cursor), run.model.steps[step]) << "step " << step;
            }
        }
    }
}

}  // namespace
