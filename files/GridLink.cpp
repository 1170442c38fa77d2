/*
 * Converts between the window's Grid and the plain LinkedBoard, and chains that with the text
 * codec, so that the codec itself needs no Grid. Both directions go through row-major indices. A
 * setup is neither filled in nor used here.
 */
#include "files/GridLink.h"

#include "files/MapFile.h"

// Raising one limit without the other stops the build, before a board could be opened that no link
// can carry.
static_assert(BOARD_LINK_MAX_SIDE == MAP_MAX_SIDE, "a link carries every board the window opens");
static_assert(BOARD_LINK_MAX_COST == MAX_COST, "a link carries every cost a cell can have");

LinkedBoard linked_board(const Grid& board) {
    LinkedBoard linked;
    linked.rows = board.get_rows();
    linked.cols = board.get_cols();
    const int cells = linked.rows * linked.cols;
    linked.walls.resize(static_cast<std::size_t>(cells));
    const auto index = [&](std::optional<CellPos> at) {
        return at ? std::optional<int>(board.index_of(at->first, at->second)) : std::nullopt;
    };
    linked.start = index(board.find_start());
    linked.end = index(board.find_end());
    // The comparison yields 1 for a wall and 0 for whatever else the cell holds, start and end
    // included.
    for (int i = 0; i < cells; ++i) linked.walls[static_cast<std::size_t>(i)] = board.get_cell_at(i) == CellState::Wall;
    if (board.has_costs()) {
        linked.costs.resize(static_cast<std::size_t>(cells));
        for (int i = 0; i < cells; ++i) linked.costs[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(board.get_cost(i));
    }
    return linked;
}

Grid board_of_link(const LinkedBoard& linked) {
    Grid board(linked.rows, linked.cols);
    const int cells = linked.rows * linked.cols;
    for (int i = 0; i < cells; ++i) {
        if (linked.walls[static_cast<std::size_t>(i)] != 0) board.set_cell_at(i, CellState::Wall);
    }
    if (linked.start) board.set_cell_at(*linked.start, CellState::Start);
    if (linked.end) board.set_cell_at(*linked.end, CellState::End);
    // An empty table skips the loop and leaves the new board's costs untouched.
    for (std::size_t i = 0; i < linked.costs.size(); ++i) board.set_cost(static_cast<int>(i), linked.costs[i]);
    return board;
}

std::string grid_link_text(const Grid& board) { return board_link_text(linked_board(board)); }

Grid grid_from_link_text(std::string_view text) { return board_of_link(board_from_link_text(text)); }
