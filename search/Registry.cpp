#include "search/Registry.h"

#include <algorithm>

namespace {

std::vector<Algorithm>& registry() {
    static std::vector<Algorithm> list{
        algorithm<PathFinder>({}),
        algorithm<GreedyFinder>({.heuristic = true}),
        algorithm<ASTARFinder>({.heuristic = true}),
        algorithm<RandomFinder>({}),
    };
    return list;
}

}  // namespace

const std::vector<Algorithm>& algorithms() { return registry(); }

std::vector<std::unique_ptr<PathfinderBase>> make_finders() {
    std::vector<std::unique_ptr<PathfinderBase>> finders;
    for (const Algorithm& entry : algorithms()) finders.push_back(entry.make());
    return finders;
}

AlgorithmRegistration::AlgorithmRegistration(Algorithm extra) : name(extra.name) {
    registry().push_back(std::move(extra));
}

AlgorithmRegistration::~AlgorithmRegistration() {
    std::vector<Algorithm>& list = registry();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Algorithm& a) { return a.name == name; }),
               list.end());
}
