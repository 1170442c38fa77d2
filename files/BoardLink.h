#pragma once

// A board as the fragment of a link (the text after '#'), so that a board can be handed
// out as a link: short, made of the characters a URL carries unescaped, and read back to
// the same board or refused.
//
// The text is the format's letter 'A', then base64url (no padding) of these bytes:
//   rows, cols                     each a varint (7 bits a byte, low first)
//   start + 1, end + 1             row-major cell indices, 0 where there is none
//   a walls byte, then the walls   of the board with each row XORed onto the one above
//                                  (a wall running down a map costs nothing after its
//                                  first row): 0, runs of open and wall cells taken in
//                                  turn, open first, as varints (only the first may be 0);
//                                  or 1, a bit a cell, low bit first, the spare bits 0
//   a costs byte, then the costs   0, none (every cell costs 1); or 1, runs of equal
//                                  cost, each a varint length and a byte of cost
// and nothing after them; or the letter 'B', then base64url of those bytes followed by the
// setup the board is to be searched with:
//   the algorithm                  a varint length (1 to 255), then its name in UTF-8
//   moves, heuristic               a byte each: the rule's and the heuristic's places in
//                                  the order the program steps through them
//   weight                         A*'s weight in tenths, a varint
//   brush                          a byte: 0 for walls, else the cost it paints
//   views                          a byte of LINK_VIEW_* bits
// and nothing after them. The encoder takes the smaller of the two wall forms, so the
// text never needs much more than a bit a cell: a bare 2048 by 2048 map fits in a few
// kilobytes and a dense one of that size in about 700 kilobytes.
//
// Pure code without the window: the web page's start reads a link through it, and the
// tests check it natively.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest side a link may carry: the largest board the window shows.
inline constexpr int BOARD_LINK_MAX_SIDE = 2048;
// The dearest cell a link may carry: the costs a cell can have.
inline constexpr int BOARD_LINK_MAX_COST = 9;

// The views on in the window a setup carries, as bits of LinkedSetup::views.
inline constexpr std::uint8_t LINK_VIEW_FRONTIER = 1;
inline constexpr std::uint8_t LINK_VIEW_NUMBERS = 2;
inline constexpr std::uint8_t LINK_VIEW_CODE_CARD = 4;
inline constexpr std::uint8_t LINK_VIEWS = LINK_VIEW_FRONTIER | LINK_VIEW_NUMBERS | LINK_VIEW_CODE_CARD;

// What a link carries of the search beside the board, as numbers and a name: this layer
// knows no algorithms or rules, and the window checks that each names one
// (refuse_link_text where none).
struct LinkedSetup {
    std::string algorithm;  // as the algorithm list names it
    std::uint8_t moves = 0;
    std::uint8_t heuristic = 0;
    std::uint32_t weight_tenths = 10;
    std::uint8_t brush = 0;
    std::uint8_t views = 0;

    bool operator==(const LinkedSetup&) const = default;
};

// What a link carries of a board: its size, its walls, its start and end, and its costs.
// A search's marks are no part of it: a link hands out a board to search.
struct LinkedBoard {
    int rows = 0;
    int cols = 0;
    // Row by row, 1 where a wall stands; never under the start or the end.
    std::vector<std::uint8_t> walls;
    // Row-major indices.
    std::optional<int> start;
    std::optional<int> end;
    // Row by row, from 1 to BOARD_LINK_MAX_COST; empty where every cell costs 1.
    std::vector<std::uint8_t> costs;
    // What the board is to be searched with; none in a link that carries the board alone.
    std::optional<LinkedSetup> setup;

    bool operator==(const LinkedBoard&) const = default;
};

// The link text of `board`, which must hold as the comments above say (sides from 1 to
// BOARD_LINK_MAX_SIDE, tables of rows * cols entries, the start and the end on distinct
// cells without walls; a setup's algorithm named in 1 to 255 bytes, only LINK_VIEWS bits).
std::string board_link_text(const LinkedBoard& board);

// The board in link text `text` (without the '#'). Throws GridException with the message
// a malformed board file gives when the text is not exactly what board_link_text writes
// for some board: another letter, a character outside base64url, a size out of range, a
// truncated or overlong body, runs that do not cover the board, a start or an end off the
// board, on a wall or on each other, a cost out of range, a setup cut short or with views
// the format has no bit for.
LinkedBoard board_from_link_text(std::string_view text);

// Throws the message of a link whose body does not hold, for a setup that names no
// algorithm, rule or choice of the program.
[[noreturn]] void refuse_link_text();
