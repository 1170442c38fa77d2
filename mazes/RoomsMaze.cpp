#include "mazes/RoomsMaze.h"

#include <vector>

#include "mazes/MazeBoard.h"

namespace {

// The fewest cells across a room; a part is divided while both halves keep as many.
constexpr int ROOM_MIN_SIDE = 3;

// A part of the board, its first and last rows and columns. Walls go on odd rows and
// columns only and doors on even ones: a part therefore begins on an even row and column,
// and no later wall, always odd, can close a door of an earlier one, always even.
struct Part {
    int top;
    int bottom;
    int left;
    int right;
};

// The odd lines from `first` to `last` a wall may take, leaving ROOM_MIN_SIDE lines on
// either side.
std::vector<int> wall_lines(int first, int last) {
    std::vector<int> lines;
    for (int line = first + ROOM_MIN_SIDE; line <= last - ROOM_MIN_SIDE; ++line) {
        if (line % 2 == 1) lines.push_back(line);
    }
    return lines;
}

int any_of(const std::vector<int>& values, MazeRandom& random) {
    return values[static_cast<std::size_t>(random.below(static_cast<int>(values.size())))];
}

// A random even line from `first` (even) to `last`: where the door goes.
int door_line(int first, int last, MazeRandom& random) { return first + 2 * random.below((last - first) / 2 + 1); }

void put_wall(Grid& grid, int r, int c) {
    if (!is_start_or_end(grid.get_cell(r, c))) grid.set_cell(r, c, CellState::Wall);
}

}  // namespace

void generate_rooms(Grid& grid, MazeRandom& random) {
    placed_ends(grid);
    lay_afresh(grid, CellState::Empty);

    std::vector<Part> parts{{0, grid.get_rows() - 1, 0, grid.get_cols() - 1}};
    while (!parts.empty()) {
        const Part part = parts.back();
        parts.pop_back();
        const std::vector<int> rows = wall_lines(part.top, part.bottom);
        const std::vector<int> cols = wall_lines(part.left, part.right);
        if (rows.empty() && cols.empty()) continue;  // a room
        const int height = part.bottom - part.top + 1;
        const int width = part.right - part.left + 1;
        // Across the longer side, so that rooms come out about square.
        const bool across_rows = cols.empty() || (!rows.empty() && (height > width || (height == width && random.below(2) == 0)));
        if (across_rows) {
            const int wall = any_of(rows, random);
            const int door = door_line(part.left, part.right, random);
            for (int c = part.left; c <= part.right; ++c) {
                if (c != door) put_wall(grid, wall, c);
            }
            parts.push_back({part.top, wall - 1, part.left, part.right});
            parts.push_back({wall + 1, part.bottom, part.left, part.right});
        } else {
            const int wall = any_of(cols, random);
            const int door = door_line(part.top, part.bottom, random);
            for (int r = part.top; r <= part.bottom; ++r) {
                if (r != door) put_wall(grid, r, wall);
            }
            parts.push_back({part.top, part.bottom, part.left, wall - 1});
            parts.push_back({part.top, part.bottom, wall + 1, part.right});
        }
    }
}
