/*
 * Describes each maze kind through switches over it. The default style is taken from the share
 * tables and word lookup from the naming functions, so a change there carries through to both.
 */
#include "mazes/MazeRecipe.h"

#include <algorithm>
#include <cctype>

namespace {

// Reordering a table changes the default, since default_style takes the first entry; returned
// spans point into this static storage.
constexpr int BRAIDED_SHARES[] = {25, 50, 75};
constexpr int WALL_DENSITIES[] = {20, 30, 40};
constexpr int TERRAIN_SHARES[] = {25, 50, 75};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::span<const int> offered_shares(MazeKind kind) {
    switch (kind) {
        case MazeKind::Braided: return BRAIDED_SHARES;
        case MazeKind::RandomWalls: return WALL_DENSITIES;
        case MazeKind::Terrain: return TERRAIN_SHARES;
        case MazeKind::Perfect:
        case MazeKind::Rooms: break;
    }
    return {};
}

MazeStyle default_style(MazeKind kind) {
    const std::span<const int> shares = offered_shares(kind);
    // Calling front() on an empty span is undefined, so Perfect and Rooms get 0 here; Braided gets
    // 25.
    return {kind, shares.empty() ? 0 : shares.front()};
}

std::string maze_kind_name(MazeKind kind) {
    switch (kind) {
        case MazeKind::Perfect: return "Perfect";
        case MazeKind::Braided: return "Braided";
        case MazeKind::Rooms: return "Rooms";
        case MazeKind::RandomWalls: return "Random walls";
        case MazeKind::Terrain: return "Terrain";
    }
    return {};
}

std::string maze_kind_word(MazeKind kind) {
    // The lowered name would be two words for this kind, so it has its own; Rooms simply becomes
    // rooms.
    return kind == MazeKind::RandomWalls ? "walls" : lower(maze_kind_name(kind));
}

std::optional<MazeKind> maze_kind_of_word(const std::string& word) {
    // Both sides are lowered: WALLS finds RandomWalls, while its window name, Random walls, finds
    // nothing.
    const auto* found = std::find_if(std::begin(ALL_MAZE_KINDS), std::end(ALL_MAZE_KINDS),
                                     [&](MazeKind kind) { return maze_kind_word(kind) == lower(word); });
    if (found == std::end(ALL_MAZE_KINDS)) return std::nullopt;
    return *found;
}

std::string share_meaning(MazeKind kind) {
    switch (kind) {
        case MazeKind::Braided: return "of dead ends opened";
        case MazeKind::RandomWalls: return "of cells walled";
        case MazeKind::Terrain: return "of cells dearer";
        case MazeKind::Perfect:
        case MazeKind::Rooms: break;
    }
    return {};
}
