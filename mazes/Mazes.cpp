/*
 * Seeds one random source from the recipe and hands it to the generator for the recipe's kind; the
 * recipe is recorded last, so a generator that throws leaves the earlier one in place.
 */
#include "mazes/Mazes.h"

#include "mazes/BraidedMaze.h"
#include "mazes/MazeBoard.h"
#include "mazes/MazeRandom.h"
#include "mazes/RandomWalls.h"
#include "mazes/RoomsMaze.h"
#include "mazes/TerrainMaze.h"

void generate_maze(Grid& grid, const MazeRecipe& recipe) {
    MazeRandom random(recipe.seed);
    const int share = recipe.style.share;
    switch (recipe.style.kind) {
        case MazeKind::Perfect:
            // Called for its check alone: it throws before clear_costs() touches the board.
            placed_ends(grid);
            grid.clear_costs();
            grid.generate_maze([&](int n) { return random.below(n); });
            break;
        case MazeKind::Braided: generate_braided_maze(grid, share, random); break;
        case MazeKind::Rooms: generate_rooms(grid, random); break;
        case MazeKind::RandomWalls: generate_random_walls(grid, share, random); break;
        case MazeKind::Terrain: generate_terrain(grid, share, random); break;
    }
    grid.set_maze_recipe(recipe);
}
