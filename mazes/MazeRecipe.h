#pragma once

// What a generated board is made from: the kind of maze, the share its kind takes (of dead
// ends opened, of cells walled, of cells made dearer), and the seed of its random numbers.
// The same recipe on a board of the same size, with the start and the end in the same
// places, makes the same board on every platform.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class MazeKind {
    Perfect,      // one route between any two cells
    Braided,      // a perfect maze with a share of its dead ends opened into loops
    Rooms,        // rooms divided by walls, each wall with a door
    RandomWalls,  // a share of the cells walled at random
    Terrain,      // no walls; patches of cells that cost more to enter
};

inline constexpr MazeKind ALL_MAZE_KINDS[] = {MazeKind::Perfect, MazeKind::Braided, MazeKind::Rooms,
                                              MazeKind::RandomWalls, MazeKind::Terrain};

// A kind and its share, in percent; the share of a kind that takes none is 0.
struct MazeStyle {
    MazeKind kind = MazeKind::Perfect;
    int share = 0;

    friend bool operator==(const MazeStyle&, const MazeStyle&) = default;
};

struct MazeRecipe {
    MazeStyle style;
    std::uint32_t seed = 0;

    friend bool operator==(const MazeRecipe&, const MazeRecipe&) = default;
};

// The shares a kind offers to step through, in percent, the first its default; empty for
// a kind that takes none.
std::span<const int> offered_shares(MazeKind kind);
// The kind with its default share.
MazeStyle default_style(MazeKind kind);

// As the window names a kind: "Perfect", "Braided", "Rooms", "Random walls", "Terrain".
std::string maze_kind_name(MazeKind kind);
// As the command line names it: "perfect", "braided", "rooms", "walls", "terrain".
std::string maze_kind_word(MazeKind kind);
// The kind a word names, whatever the letters' case.
std::optional<MazeKind> maze_kind_of_word(const std::string& word);
// What the share is of, after the number: "of dead ends opened", ...; empty for none.
std::string share_meaning(MazeKind kind);
