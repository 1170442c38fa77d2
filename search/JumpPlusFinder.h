#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "search/JumpPointFinder.h"

// JPS+: Jump Point Search with every jump of the map worked out before the first run and
// kept until a wall of the map changes (or its size, or the moves rule). It takes the same
// jump points in the same order as Jump Point Search, and finds the same paths; a run only
// looks up how far each jump goes, which pays most where jump points lie close together
// and a jump search spends its time walking the runs between them (random obstacles).
class JumpPlusFinder : public JumpPointFinder {
public:
    JumpPlusFinder();
    ~JumpPlusFinder() override;
    std::string name() const override { return "JPS+"; }

    // What the jumps of the latest map take: the bytes of their table, and how often they
    // were worked out since this finder was made.
    std::size_t table_bytes() const;
    int tables_built() const { return builds; }

protected:
    bool explore(Run& run) override;

private:
    // The table of one moves rule, for the walls it was built for.
    struct Precomputed;
    std::unique_ptr<Precomputed> kept;
    int builds = 0;
};
