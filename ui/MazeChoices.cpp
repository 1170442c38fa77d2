#include "ui/MazeChoices.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <span>

#include "mazes/Mazes.h"

namespace {

constexpr std::uint32_t LARGEST_SHOWN_SEED = 999999;

std::string percent(int share) { return std::to_string(share) + "%"; }

}  // namespace

void next_maze_kind(MazeStyle& style) {
    const auto* at = std::find(std::begin(ALL_MAZE_KINDS), std::end(ALL_MAZE_KINDS), style.kind);
    const auto* next = at == std::end(ALL_MAZE_KINDS) || std::next(at) == std::end(ALL_MAZE_KINDS) ? std::begin(ALL_MAZE_KINDS)
                                                                                                    : std::next(at);
    style = default_style(*next);
}

void next_maze_share(MazeStyle& style) {
    const std::span<const int> shares = offered_shares(style.kind);
    if (shares.empty()) return;
    const auto at = std::find(shares.begin(), shares.end(), style.share);
    style.share = at == shares.end() || std::next(at) == shares.end() ? shares.front() : *std::next(at);
}

std::string maze_style_text(const MazeStyle& style) {
    if (style.kind == MazeKind::Perfect) return {};
    const std::string name = maze_kind_name(style.kind);
    if (offered_shares(style.kind).empty()) return name;
    return name + ": " + percent(style.share) + " " + share_meaning(style.kind);
}

std::string maze_seed_line(const MazeRecipe& recipe) {
    std::string line = "Seed:       " + std::to_string(recipe.seed) + " " + maze_kind_word(recipe.style.kind);
    // Appended piece by piece: GCC 12 takes `" " + temporary` for an overlapping copy
    // (a false -Wrestrict) in optimised builds.
    if (!offered_shares(recipe.style.kind).empty()) line.append(" ").append(percent(recipe.style.share));
    return line;
}

void generate_chosen_maze(Grid& grid, const MazeStyle& style) {
    if (style.kind == MazeKind::Perfect) {
        grid.generate_maze();
        // Its passages are plain ones, as every other kind's are unless it makes terrain:
        // costs painted on the board before would lie on cells that mean nothing now.
        grid.clear_costs();
        grid.set_maze_recipe(std::nullopt);
        return;
    }
    generate_maze(grid, {style, fresh_maze_seed()});
}

std::uint32_t fresh_maze_seed() {
    std::random_device device;
    return 1 + device() % LARGEST_SHOWN_SEED;
}
