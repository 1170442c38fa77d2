/*
 * Reads a map file into a MapFile, turns that into a Grid, and writes a Grid back as map text.
 * read_map_file takes the lines strictly in order through one TextLines and checks each before the
 * next, so a finished MapFile has exactly height rows of width cells. map_board and map_text index
 * its rows on the strength of that. map_text can take the MapFile read earlier to keep its
 * characters.
 */
#include "files/MapFile.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// Reads the header line "`keyword` N" with 1 <= N <= MAP_MAX_SIDE.
int read_side(TextLines& lines, const std::string& keyword) {
    const std::string line = lines.next_or_fail("'" + keyword + " N'");
    std::istringstream fields(line);
    std::string word;
    long long side = 0;
    std::string rest;
    // Reading one more word catches anything after the number: "height 12 x" is refused, and so is
    // "height 12.5", where 12 is read and ".5" is left. A number too large for long long fails the
    // extraction.
    if (!(fields >> word >> side) || word != keyword || (fields >> rest)) {
        lines.fail("expected '" + keyword + " N', found '" + line + "'");
    }
    if (side < 1 || side > MAP_MAX_SIDE) {
        lines.fail("the map's " + keyword + " is " + std::to_string(side) + "; maps of 1 to " +
                   std::to_string(MAP_MAX_SIDE) + " cells a side are read");
    }
    return static_cast<int>(side);
}

}  // namespace

std::optional<std::pair<long long, long long>> declared_map_size(const std::string& filename) {
    std::ifstream in(filename);
    std::string type;
    std::string height_word;
    std::string width_word;
    long long height = 0;
    long long width = 0;
    // The first line is skipped whatever it says, and the sizes are not held to MAP_MAX_SIDE,
    // since this serves maps that are too large.
    if (!std::getline(in, type) || !(in >> height_word >> height >> width_word >> width) || height_word != "height" ||
        width_word != "width") {
        return std::nullopt;
    }
    // Width goes first in the pair, although the file gives the height first.
    return std::pair{width, height};
}

MapFile read_map_file(const std::string& filename) {
    TextLines lines(filename);

    const std::string type = lines.next_or_fail("'type octile'");
    // Searching from position 0 tests the prefix alone, so any type is accepted and kept, not just
    // octile.
    if (type.rfind("type ", 0) != 0) lines.fail("expected 'type octile', found '" + type + "'");

    MapFile map;
    map.type = type.substr(std::string("type ").size());
    map.height = read_side(lines, "height");
    map.width = read_side(lines, "width");
    const std::string marker = lines.next_or_fail("'map'");
    if (marker != "map") lines.fail("expected 'map', found '" + marker + "'");

    map.passable.reserve(static_cast<std::size_t>(map.height));
    map.rows.reserve(static_cast<std::size_t>(map.height));
    for (int y = 0; y < map.height; ++y) {
        const std::string& row =
            map.rows.emplace_back(lines.next_or_fail("row " + std::to_string(y) + " of " + std::to_string(map.height)));
        // Later code indexes rows and passable by x up to the width without a check of its own, so
        // a shorter or longer row must not get through.
        if (row.size() != static_cast<std::size_t>(map.width)) {
            lines.fail("row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                       " cells, the map is " + std::to_string(map.width) + " wide");
        }
        std::vector<bool>& cells = map.passable.emplace_back(row.size());
        for (std::size_t x = 0; x < row.size(); ++x) cells[x] = map_passable(row[x]);
    }
    // Blank lines may close the file; anything more would be rows the header did not count.
    while (const std::optional<std::string> extra = lines.next()) {
        if (!extra->empty()) lines.fail("more rows than the map's height " + std::to_string(map.height));
    }
    return map;
}

Grid map_board(const MapFile& map) {
    Grid board(map.height, map.width);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (!map.passable[y][x]) board.set_cell(y, x, CellState::Wall);
        }
    }
    return board;
}

std::string map_text(const Grid& board, const MapFile* kept) {
    const int height = board.get_rows();
    const int width = board.get_cols();
    // A kept map of another size is ignored as if none were given; its rows could not be indexed
    // by this board's cells.
    const bool keeps = kept != nullptr && kept->height == height && kept->width == width;
    std::string text = "type " + (keeps ? kept->type : std::string("octile")) + "\nheight " +
                       std::to_string(height) + "\nwidth " + std::to_string(width) + "\nmap\n";
    text.reserve(text.size() + static_cast<std::size_t>(height) * static_cast<std::size_t>(width + 1));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool open = board.get_cell(y, x) != CellState::Wall;
            const char was = keeps ? kept->rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] : '.';
            const char plain = open ? '.' : '@';
            // The old character stays where it agrees with the board: a 'T' still walled stays
            // 'T', one opened becomes '.', and an 'S' walled over becomes '@'. Without a kept map
            // the old character counts as '.', which leaves just '.' and '@'.
            text += map_passable(was) == open ? was : plain;
        }
        text += '\n';
    }
    return text;
}

bool is_map_file_name(const std::string& filename) { return has_extension(filename, ".map"); }

void place_start_and_end(Grid& board) {
    const int cells = board.get_rows() * board.get_cols();
    int first = 0;
    while (first < cells && !board.can_enter(first)) ++first;
    int last = cells - 1;
    while (last > first && !board.can_enter(last)) --last;
    // With no open cell, first has run to cells and lies past last; with a single one, both stop
    // on it. Either way nothing is placed.
    if (last <= first) return;
    board.set_cell_at(first, CellState::Start);
    board.set_cell_at(last, CellState::End);
}
