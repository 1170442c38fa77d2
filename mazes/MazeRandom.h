#pragma once

// The random numbers of a generated maze: a Mersenne Twister, whose sequence the C++
// standard fixes for a seed, drawn from without the standard's distributions, whose
// results differ between libraries. A seed thus makes the same board everywhere.

#include <cstdint>
#include <random>

class MazeRandom {
public:
    explicit MazeRandom(std::uint32_t seed) : engine(seed) {}

    // A whole number from 0 to n - 1; n > 0. (The remainder's bias is below one in
    // 400,000 for the boards' sizes.)
    int below(int n) { return static_cast<int>(engine() % static_cast<std::uint32_t>(n)); }
    // True in `percent` of the draws.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 engine;
};
