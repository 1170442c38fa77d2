/*
 * Records the whole run of each named algorithm on its own copy of the board, then shows the runs
 * at a common step. Moving through the race searches nothing, as go_to only moves cursors; a
 * change of algorithm or options records new lanes and then goes back to the race's step.
 */
#include "search/Race.h"

#include <algorithm>
#include <stdexcept>

#include "search/Registry.h"

namespace {

Recording recorded(const std::string& name, const Grid& board, const SearchOptions& options) {
    const Algorithm* algorithm = find_algorithm(name);
    if (algorithm == nullptr) throw std::invalid_argument("no algorithm named " + name);
    const std::unique_ptr<PathfinderBase> finder = algorithm->make();
    finder->set_options(options);
    Grid copy = board;
    return Recording::of(*finder, copy);
}

}  // namespace

Race::Lane::Lane(const std::string& algorithm, const Grid& board, const SearchOptions& options)
    : name(algorithm), run(recorded(algorithm, board, options)), cursor(run) {}

Race::Race(const Grid& board_raced, const std::vector<std::string>& algorithms, const SearchOptions& options)
    : board(board_raced), chosen(options) {
    for (const std::string& name : algorithms) lanes.push_back(std::make_unique<Lane>(name, board, chosen));
}

std::size_t Race::steps() const {
    std::size_t longest = 0;
    for (const auto& lane : lanes) longest = std::max(longest, lane->run.steps());
    return longest;
}

// One more than the number of strictly shorter runs: runs of 10, 12, 12 and 20 steps take places
// 1, 2, 2 and 4.
int Race::place(std::size_t pane) const {
    const std::size_t own = lanes.at(pane)->run.steps();
    if (at < own) return 0;
    const auto before = std::count_if(lanes.begin(), lanes.end(), [&](const auto& lane) { return lane->run.steps() < own; });
    return static_cast<int>(before) + 1;
}

void Race::go_to(std::size_t step) {
    at = std::min(step, steps());
    for (const auto& lane : lanes) lane->cursor.go_to(std::min(at, lane->run.steps()));
}

// The new lane is recorded before the old one is let go, so an unknown name throws and leaves the
// pane as it was. go_to then lowers the race's step if the longest run has become shorter.
void Race::set_algorithm(std::size_t pane, const std::string& name) {
    lanes.at(pane) = std::make_unique<Lane>(name, board, chosen);
    go_to(at);
}

void Race::set_options(const SearchOptions& options) {
    chosen = options;
    for (auto& lane : lanes) lane = std::make_unique<Lane>(lane->name, board, chosen);
    go_to(at);
}
