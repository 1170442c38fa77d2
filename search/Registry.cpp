/*
 * Holds the search algorithms in one shared list and answers look-ups by name from it. The readers
 * go through algorithms(), while an AlgorithmRegistration appends its entry when made and takes it
 * out when destroyed. Pointers and references to entries last until the list next changes, so look
 * an entry up again after a registration begins or ends.
 */
#include "search/Registry.h"

#include <algorithm>

#include "search/BidirectionalBfsFinder.h"
#include "search/BidirectionalDijkstraFinder.h"
#include "search/DepthFirstFinder.h"
#include "search/DijkstraFinder.h"
#include "search/JumpPlusFinder.h"
#include "search/JumpPointFinder.h"

namespace {

// Built at the first call, so a static AlgorithmRegistration in another source file finds the list
// ready and is destroyed before it.
std::vector<Algorithm>& registry() {
    static std::vector<Algorithm> list{
        algorithm<PathFinder>({}),
        algorithm<GreedyFinder>({.heuristic = true}),
        algorithm<ASTARFinder>({.costs = true, .heuristic = true, .cheapest = true}),
        algorithm<RandomFinder>({}),
        algorithm<DijkstraFinder>({.costs = true, .cheapest = true}),
        algorithm<DepthFirstFinder>({}),
        algorithm<BidirectionalBfsFinder>({}, "Bi-BFS"),
        algorithm<BidirectionalDijkstraFinder>({.costs = true, .cheapest = true}, "Bi-Dijkstra"),
        algorithm<JumpPointFinder>({.cheapest = true, .own_estimate = true}),
        algorithm<JumpPlusFinder>({.cheapest = true, .own_estimate = true}),
    };
    return list;
}

}  // namespace

const std::vector<Algorithm>& algorithms() { return registry(); }

std::vector<std::string> algorithm_names() {
    std::vector<std::string> names;
    for (const Algorithm& entry : algorithms()) names.push_back(entry.name);
    return names;
}

const Algorithm* find_algorithm(const std::string& name) {
    const std::vector<Algorithm>& list = algorithms();
    const auto entry = std::find_if(list.begin(), list.end(), [&](const Algorithm& a) { return a.name == name; });
    // Points into the list itself, not at a copy.
    return entry == list.end() ? nullptr : &*entry;
}

std::string short_name_of(const std::string& name) {
    const Algorithm* entry = find_algorithm(name);
    // An unlisted name comes back unchanged, as does one whose short name is empty; the name
    // listed with "Bi-BFS" gives "Bi-BFS".
    return entry && !entry->short_name.empty() ? entry->short_name : name;
}

std::vector<std::unique_ptr<PathfinderBase>> make_finders() {
    std::vector<std::unique_ptr<PathfinderBase>> finders;
    for (const Algorithm& entry : algorithms()) {
        finders.push_back(entry.make());
        // One run at a time, so one set of tables for all: on a large map each set is
        // megabytes.
        if (finders.size() > 1) finders.back()->share_tables(*finders.front());
    }
    return finders;
}

// The name is copied here, before the body moves `extra` away.
AlgorithmRegistration::AlgorithmRegistration(Algorithm extra) : name(extra.name) {
    registry().push_back(std::move(extra));
}

AlgorithmRegistration::~AlgorithmRegistration() {
    std::vector<Algorithm>& list = registry();
    // Matches by name because a position could shift when another registration ends first.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Algorithm& a) { return a.name == name; }),
               list.end());
}
