/*
 * Runs jump point search on a table of ready-made jumps, which explore rebuilds only when the
 * walls' version or the moves rule differs from the kept table's.
 */
#include "search/JumpPlusFinder.h"

#include <variant>

#include "search/JumpPointSearch.h"
#include "search/JumpTable.h"

using jump_points::JumpTable;
using jump_points::TableJumps;

struct JumpPlusFinder::Precomputed {
    std::uint64_t walls_version = 0;
    Moves moves = Moves::Four;
    // Holds the table for the rule in moves; the two must agree, or std::get in explore would
    // throw.
    std::variant<JumpTable<Moves::Four>, JumpTable<Moves::EightNoCornerCutting>, JumpTable<Moves::EightCutCorners>,
                 JumpTable<Moves::EightAlways>>
        table;
};

// Defined here, where Precomputed is complete, as unique_ptr needs to delete it.
JumpPlusFinder::JumpPlusFinder() = default;
JumpPlusFinder::~JumpPlusFinder() = default;

std::size_t JumpPlusFinder::table_bytes() const {
    if (!kept) return 0;
    return std::visit([](const auto& table) { return table.bytes(); }, kept->table);
}

bool JumpPlusFinder::explore(Run& run) {
    return with_moves(run.moves, [&](auto moves) {
        constexpr Moves M = decltype(moves)::value;
        const std::uint64_t walls = run.grid.get_walls_version();
        if (!kept || kept->walls_version != walls || kept->moves != M) {
            // Built anew rather than kept for several maps: a large map's is many megabytes.
            kept.reset();
            // If building throws, kept stays empty and the next run builds again.
            kept = std::make_unique<Precomputed>(Precomputed{walls, M, JumpTable<M>(run.board)});
            ++builds;
        }
        const auto& table = std::get<JumpTable<M>>(kept->table);
        return jump_search<M>(run, TableJumps<M>(run.board, table, run.index(run.end)));
    });
}
