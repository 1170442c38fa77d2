#pragma once

// The grid benchmark's map format (".map"): a header of its type, height and width, then
// the map a row per line, a character per cell.
//
//   type octile
//   height H
//   width W
//   map
//   H lines of W characters
//
// Read as the benchmark's optimal lengths read it: '.', 'G' (ground) and 'S' (swamp) can
// be entered, every other character ('@', 'O', 'T', 'W', ...) is blocked.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Grid.h"
#include "files/TextLines.h"

// The largest side a map may have: the benchmark's maps fit with room to spare (the widest
// of those checked here is 1491 cells), and the searches' tables, some tens of bytes a cell for each
// algorithm, stay within a few hundred megabytes.
inline constexpr int MAP_MAX_SIDE = 2048;
static_assert(MAP_MAX_SIDE == BOARD_SHOWN_MAX_SIDE, "every map read can be shown in the window");

struct MapFile {
    std::string type = "octile";  // the word after "type"
    int width = 0;
    int height = 0;
    // Row by row (y), a flag per column (x): whether a route may enter the cell.
    std::vector<std::vector<bool>> passable;
    // Row by row, the characters as the file has them: a map written back keeps them.
    std::vector<std::string> rows;
};

// Whether the map character `c` can be entered.
constexpr bool map_passable(char c) { return c == '.' || c == 'G' || c == 'S'; }

// Reads the map in `filename`. Throws BenchmarkFileError when it cannot be opened, when
// its header or a row is not as above (with the line number), or when a side is above
// MAP_MAX_SIDE.
MapFile read_map_file(const std::string& filename);

// The width and height the header of the map in `filename` declares, whatever they are;
// nothing where the file cannot be read or its header is not as above. For a message
// that names the size of a map too large to read.
std::optional<std::pair<long long, long long>> declared_map_size(const std::string& filename);

// The map as a board: a row per map row, each blocked cell a wall; no start or end.
Grid map_board(const MapFile& map);

// The board in the map format, as `map_text(board, nullptr)` writes it: "type octile", its
// height and width, then a row per line, '@' for a wall and '.' for every other cell (the
// start, the end and a search's marks are open ground: the format has none of them). Its
// costs are left out; the format has none. Given `kept`, a map of the board's size, a
// cell keeps that map's character while the board still agrees whether it can be entered
// (a tree stays a tree, a swamp a swamp), and the map's type is kept: a map saved back
// changes only where its board was edited.
std::string map_text(const Grid& board, const MapFile* kept);

// Whether `filename` names a map by its extension (".map", in any case of letters).
bool is_map_file_name(const std::string& filename);

// Places a start on the board's first open cell in reading order and an end on its last,
// for a run on a map, which has neither: corner to corner where the corners are open.
// A board of fewer than two open cells is left as it is.
void place_start_and_end(Grid& board);
