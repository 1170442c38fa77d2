#pragma once

// The one list of the algorithms: the window's algorithm list, the comparison table,
// --compare, the tests, the benchmarks and the peer check all go through it. Adding an
// algorithm is a finder of its own (a class over PathfinderBase with its pseudo-code card,
// in files of its own under search/, which the build takes up by itself) and one line in
// Registry.cpp.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Pathfinder.h"

struct PseudoCode;

// What an algorithm follows of the user's choices for the searches.
struct AlgorithmSupport {
    bool all_moves = true;   // every moves rule; otherwise four-way moves only
    bool costs = false;      // counts what cells cost; otherwise every step costs one
    bool heuristic = false;  // takes the heuristic chosen (and A*'s weight)
    // Finds a cheapest path under every moves rule where every cell costs one (and, with
    // `costs`, under any costs), given an admissible heuristic and a weight of 1 where it
    // takes them.
    bool cheapest = false;
    // Orders its queue by the route's cost plus an estimate of its own that fits the
    // moves rule, not one the user chooses (jump point search).
    bool own_estimate = false;
    // Reaches the end whenever a way there exists, under every moves rule and choice of
    // heuristic. A search that drops cells from its frontier for good (a beam search) may
    // miss it: say so here, and the tests hold it to sound paths only.
    bool finds_path_when_one_exists = true;
};

struct Algorithm {
    std::string name;  // as the list shows it, and as the finder names itself
    std::function<std::unique_ptr<PathfinderBase>()> make;
    AlgorithmSupport supports;
    // Where the name is too long for a narrow column (the run band's): empty for the name.
    std::string short_name;
    // Its pseudo-code card (search/PseudoCode.h); none for a finder without one.
    const PseudoCode* code = nullptr;
};

// The entry for the finder class F, named as F names itself, with F's pseudo-code card
// where F has one (a static `pseudo_code()`).
template <class F>
Algorithm algorithm(AlgorithmSupport supports, std::string short_name = {}) {
    Algorithm entry{F().name(), [] { return std::make_unique<F>(); }, supports, std::move(short_name)};
    if constexpr (requires { { F::pseudo_code() } -> std::same_as<const PseudoCode&>; }) entry.code = &F::pseudo_code();
    return entry;
}

// Every algorithm, in the order the window lists them.
const std::vector<Algorithm>& algorithms();
// Their names, in the same order.
std::vector<std::string> algorithm_names();
// The algorithm listed under this name, or null where none is.
const Algorithm* find_algorithm(const std::string& name);
// The algorithm's short name, or its name where it has none or is not listed.
std::string short_name_of(const std::string& name);

// The algorithms the information box has a path-length line for: the first this many.
inline constexpr std::size_t INFO_BOX_ALGORITHMS = 4;

// One finder of each algorithm, fresh, in list order.
std::vector<std::unique_ptr<PathfinderBase>> make_finders();

// Makes one more algorithm known, after the others, for as long as it lives: a test's
// finder, which then appears wherever the algorithms are listed. Make it before the
// program or table that should list it.
class AlgorithmRegistration {
public:
    explicit AlgorithmRegistration(Algorithm extra);
    ~AlgorithmRegistration();
    AlgorithmRegistration(const AlgorithmRegistration&) = delete;
    AlgorithmRegistration& operator=(const AlgorithmRegistration&) = delete;

private:
    std::string name;
};
