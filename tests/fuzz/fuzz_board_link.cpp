// Feeds arbitrary text to the reader of a board handed out as a link, as a page's address
// brings it, and checks what it accepts: sides within range, tables of the board's size,
// a start and an end on distinct open cells, costs in range, and exactly the text the
// writer makes of that board (one board, one link). A refused link gets one of the
// messages a malformed board file gets, naming the link where the message names a file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "GridException.h"
#include "files/BoardLink.h"
#include "FuzzSupport.h"

namespace {

void check_board(const LinkedBoard& board, std::string_view text) {
    if (board.rows < 1 || board.rows > BOARD_LINK_MAX_SIDE || board.cols < 1 || board.cols > BOARD_LINK_MAX_SIDE) {
        fail("a board of " + std::to_string(board.rows) + " x " + std::to_string(board.cols));
    }
    const std::size_t cells = static_cast<std::size_t>(board.rows) * static_cast<std::size_t>(board.cols);
    if (board.walls.size() != cells) fail("walls unlike the board's size");
    for (const std::uint8_t wall : board.walls) {
        if (wall > 1) fail("a wall neither 0 nor 1");
    }
    for (const auto& end : {board.start, board.end}) {
        if (!end) continue;
        if (*end < 0 || static_cast<std::size_t>(*end) >= cells) fail("an end off the board");
        if (board.walls[static_cast<std::size_t>(*end)] != 0) fail("an end on a wall");
    }
    if (board.start && board.end && *board.start == *board.end) fail("the start on the end");
    if (!board.costs.empty() && board.costs.size() != cells) fail("costs unlike the board's size");
    for (const std::uint8_t cost : board.costs) {
        if (cost < 1 || cost > BOARD_LINK_MAX_COST) fail("a cost of " + std::to_string(cost));
    }
    if (board_link_text(board) != text) fail("a board accepted from a text its writer would not make");
}

bool a_board_files_message(const std::string& message) {
    const auto starts_with = [&](const std::string& prefix) { return message.rfind(prefix, 0) == 0; };
    return message == MSG_MISSING_DIMENSIONS + "lenken" || message == MSG_INCOMPLETE_GRID + "lenken" ||
           starts_with(MSG_DIMENSIONS_OUT_OF_RANGE) || starts_with(MSG_INVALID_COST);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        check_board(board_from_link_text(text), text);
    } catch (const GridException& e) {
        if (!a_board_files_message(e.what())) fail(std::string("an unexpected complaint: ") + e.what());
    }
    return 0;
}
