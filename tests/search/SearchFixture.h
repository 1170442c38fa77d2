#pragma once

// Helpers of the search tests: a window whose frames are recorded as board snapshots, an
// observer that records the steps a run reports, routes measured independently of the
// searches, random boards, and the checks every found path must pass.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Boards.h"
#include "FrameProbe.h"
#include "Grid.h"
#include "Pathfinder.h"
#include "Utils.h"
#include "search/Registry.h"

using Path = std::vector<std::vector<int>>;

// Every algorithm, fresh, in the program's list order.
inline std::vector<std::unique_ptr<PathfinderBase>> all_finders() { return make_finders(); }

// Reads a finder's protected parent table.
struct ParentTable : PathfinderBase {
    static std::vector<std::vector<CellPos>> of(const PathfinderBase& finder) {
        return (finder.*(&ParentTable::parent_table))();
    }
};

// A test window whose every frame is recorded as the board it showed (board_to_text).
// Animated by default with no pause, so that each step is one recorded frame; the
// process-wide settings are put back afterwards.
class SearchTest : public ::testing::Test {
protected:
    SearchTest() : saved_instant(instant), saved_step(animation_step) {
        instant = false;
        animation_step = 0;
        win->add(probe);
    }
    ~SearchTest() override {
        instant = saved_instant;
        animation_step = saved_step;
    }

    // Records the frames that show `grid` from now on, forgetting earlier ones.
    void watch(const Grid& grid) {
        watched = &grid;
        frames.clear();
    }

    std::unique_ptr<kit::AnimationWindow> win = make_test_window();
    std::vector<std::string> frames;
    // Runs after each frame has been recorded; sees how many frames there are so far.
    std::function<void(std::size_t frame_count)> after_frame;

private:
    const Grid* watched = nullptr;
    FrameProbe probe{[this] {
        if (watched == nullptr) return;
        frames.push_back(board_to_text(*watched));
        if (after_frame) after_frame(frames.size());
    }};
    bool saved_instant;
    double saved_step;
};

// Records what a run reports; answers "stop" at a chosen step, or at the start, or
// fails at a chosen step.
class StepRecorder : public StepObserver {
public:
    std::size_t stop_at_step = 0;  // counted from 1; 0: never
    std::size_t fail_at_step = 0;  // throws there
    bool refuse_start = false;

    int starts = 0;
    std::string board_at_start;
    std::vector<std::string> steps;  // the board at each step
    std::optional<RunOutcome> outcome;

    bool started(const Grid& grid, const PathfinderBase&) override {
        ++starts;
        board_at_start = board_to_text(grid);
        return !refuse_start;
    }
    bool step(const Grid& grid, const PathfinderBase&) override {
        EXPECT_FALSE(outcome.has_value()) << "a step after the end";
        steps.push_back(board_to_text(grid));
        if (steps.size() == fail_at_step) throw std::runtime_error("the window failed");
        return steps.size() != stop_at_step;
    }
    void ended(const Grid&, const PathfinderBase&, RunOutcome how) override { outcome = how; }
};

inline Path as_path(const std::vector<CellPos>& cells) {
    Path path;
    for (const auto& [r, c] : cells) path.push_back({r, c});
    return path;
}

// A rows by cols board with walls at about the given share of cells and a start and an
// end on two different cells, drawn from `seed`.
inline Grid random_board(unsigned seed, int rows, int cols, double wall_share) {
    std::mt19937 gen(seed);
    std::bernoulli_distribution is_wall(wall_share);
    Grid grid(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (is_wall(gen)) grid.set_cell(r, c, CellState::Wall);
        }
    }
    std::uniform_int_distribution<int> row(0, rows - 1);
    std::uniform_int_distribution<int> col(0, cols - 1);
    const CellPos start{row(gen), col(gen)};
    CellPos end = start;
    while (end == start) end = {row(gen), col(gen)};
    grid.set_cell(start.first, start.second, CellState::Start);
    grid.set_cell(end.first, end.second, CellState::End);
    return grid;
}

// A found path must be a chain of single steps from a neighbour of the start to the end,
// over cells that are not walls, none twice, and it must be what the board now shows: Path on every
// cell but the end, and no Visited cell left.
inline void expect_sound_path(const Grid& before, const Grid& after, const Path& path) {
    const CellPos start = *before.find_start();
    const CellPos end = *before.find_end();
    ASSERT_FALSE(path.empty());
    CellPos previous = start;
    std::set<CellPos> seen{start};
    for (const auto& cell : path) {
        ASSERT_EQ(cell.size(), 2u);
        const CellPos pos{cell[0], cell[1]};
        EXPECT_EQ(std::abs(pos.first - previous.first) + std::abs(pos.second - previous.second), 1)
            << "a jump from (" << previous.first << "," << previous.second << ") to ("
            << pos.first << "," << pos.second << ")";
        EXPECT_NE(before.get_cell(pos.first, pos.second), CellState::Wall);
        EXPECT_TRUE(seen.insert(pos).second) << "(" << pos.first << "," << pos.second << ") twice";
        previous = pos;
    }
    EXPECT_EQ(previous, end);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_EQ(after.get_cell(path[i][0], path[i][1]), CellState::Path);
    }
    EXPECT_TRUE(cells_in_state(after, CellState::Visited).empty());
    EXPECT_EQ(after.find_start(), before.find_start());
    EXPECT_EQ(after.find_end(), before.find_end());
}

// The last frames of a successful run draw the path one cell per frame, each showing it
// up to the cell before the newest, with the search marks already gone; the end takes
// no frame. Checks those frames against `path` on a board that held no Path cell before.
inline void expect_path_drawn_step_by_step(const std::vector<std::string>& frames,
                                           const Path& path, int cols) {
    ASSERT_FALSE(path.empty());
    const std::size_t steps = path.size() - 1;
    ASSERT_GE(frames.size(), steps);
    const std::size_t first = frames.size() - steps;
    for (std::size_t k = 0; k < steps; ++k) {
        const std::string& frame = frames[first + k];
        SCOPED_TRACE("path frame " + std::to_string(k) + ": " + frame);
        EXPECT_EQ(frame.find('v'), std::string::npos);
        for (std::size_t i = 0; i < steps; ++i) {
            // Each board row is cols characters and a separator.
            const char shown = frame[static_cast<std::size_t>(path[i][0] * (cols + 1) + path[i][1])];
            EXPECT_EQ(shown == '*', i < k) << "path cell " << i;
        }
    }
}
