/*
 * Packs a board into a byte buffer, spells that buffer in base64url behind a letter, and undoes
 * both steps on reading. board_link_text appends the fields through put_varint and the run and bit
 * helpers; board_from_link_text pulls them back in the same order through one Reader, so a change
 * to the order of writes needs the same change to the reads. Malformed text leaves by
 * GridException, never as a partly filled board. The reader ends by encoding its result again and
 * comparing the texts, which makes the encoder's choices part of the format.
 */
#include "files/BoardLink.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>

#include "GridException.h"

namespace {

constexpr char BOARD_ONLY_LETTER = 'A';
constexpr char WITH_SETUP_LETTER = 'B';
constexpr std::size_t LONGEST_ALGORITHM_NAME = 255;
// What a message names as the board's source, where a file's name would stand.
const std::string LINK_NAME = "lenken";

constexpr std::uint8_t WALLS_AS_RUNS = 0;
constexpr std::uint8_t WALLS_AS_BITS = 1;
constexpr std::uint8_t NO_COSTS = 0;
constexpr std::uint8_t COSTS_AS_RUNS = 1;

// A character's position is its six-bit value: the encoder indexes this and the decoder searches
// it, so reordering it changes what existing links mean.
constexpr std::string_view BASE64URL = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using Bytes = std::vector<std::uint8_t>;

// ---- Writing ----

void put_varint(Bytes& out, std::uint32_t value) {
    // Seven bits go out at a time, lowest first, with the top bit set while more follow; the cast
    // drops the higher bits. 300 goes out as 0xAC then 0x02, and 0 still takes one byte.
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

// The walls with each row XORed onto the row above it; its own inverse row by row from
// the top.
std::vector<std::uint8_t> row_differences(const LinkedBoard& board) {
    std::vector<std::uint8_t> bits(board.walls);
    // The row above is read from board.walls, not from bits, so cells already changed do not feed
    // into others. The first row stays as it is, and a board of one row skips the loop.
    for (std::size_t i = bits.size(); i-- > static_cast<std::size_t>(board.cols);) {
        bits[i] ^= board.walls[i - static_cast<std::size_t>(board.cols)];
    }
    return bits;
}

// Counting starts at open, so 0 0 1 1 1 0 gives 2, 3, 1, and a first entry of 1 gives a leading 0.
// The last run has no change after it and is written behind the loop.
Bytes bit_runs(const std::vector<std::uint8_t>& bits) {
    Bytes out;
    std::uint8_t value = 0;
    std::uint32_t run = 0;
    for (const std::uint8_t bit : bits) {
        if (bit != value) {
            put_varint(out, run);
            value = bit;
            run = 0;
        }
        ++run;
    }
    put_varint(out, run);
    return out;
}

// The size rounds up to whole bytes: 10 cells take 2, and cell 9 lands in bit 1 of the second.
// Entries must be 0 or 1, as a larger value would spill into its neighbours' bits.
Bytes packed_bits(const std::vector<std::uint8_t>& bits) {
    Bytes out((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        out[i / 8] = static_cast<std::uint8_t>(out[i / 8] | (bits[i] << (i % 8)));
    }
    return out;
}

// Each pass takes the longest stretch of equal costs, so no run is empty and neighbouring runs
// differ: 1 1 1 5 becomes the bytes 3, 1, 1, 5.
Bytes cost_runs(const std::vector<std::uint8_t>& costs) {
    Bytes out;
    for (std::size_t i = 0; i < costs.size();) {
        std::size_t next = i;
        while (next < costs.size() && costs[next] == costs[i]) ++next;
        put_varint(out, static_cast<std::uint32_t>(next - i));
        out.push_back(costs[i]);
        i = next;
    }
    return out;
}

// The length goes before the name because nothing marks the name's end; read_setup takes the
// fields in this same order.
void put_setup(Bytes& out, const LinkedSetup& setup) {
    put_varint(out, static_cast<std::uint32_t>(setup.algorithm.size()));
    out.insert(out.end(), setup.algorithm.begin(), setup.algorithm.end());
    out.push_back(setup.moves);
    out.push_back(setup.heuristic);
    put_varint(out, setup.weight_tenths);
    out.push_back(setup.brush);
    out.push_back(setup.views);
}

std::string base64url(const Bytes& bytes) {
    std::string text;
    // The length without padding, rounded up: 4 bytes are 32 bits and need 6 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t pending = 0;
    int pending_bits = 0;
    for (const std::uint8_t byte : bytes) {
        pending = (pending << 8) | byte;
        pending_bits += 8;
        while (pending_bits >= 6) {
            pending_bits -= 6;
            text += BASE64URL[(pending >> pending_bits) & 0x3F];
        }
    }
    // One byte leaves 2 bits over and two bytes leave 4; they move to the top of a last character
    // whose low bits are 0.
    if (pending_bits > 0) text += BASE64URL[(pending << (6 - pending_bits)) & 0x3F];
    return text;
}

// ---- Reading ----

[[noreturn]] void refuse_body() { throw GridException(MSG_INCOMPLETE_GRID + LINK_NAME); }

// Bits left after the last whole byte are dropped here without a check; the comparison at the end
// of board_from_link_text refuses a text where they were not 0.
Bytes from_base64url(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t pending = 0;
    int pending_bits = 0;
    for (const char c : text) {
        const std::size_t value = BASE64URL.find(c);
        if (value == std::string_view::npos) throw GridException(MSG_MISSING_DIMENSIONS + LINK_NAME);
        pending = (pending << 6) | static_cast<std::uint32_t>(value);
        pending_bits += 6;
        if (pending_bits >= 8) {
            pending_bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(pending >> pending_bits));
        }
        pending &= (1U << pending_bits) - 1;
    }
    return bytes;
}

// A cursor over the decoded bytes that only moves forward. It holds a reference, so the bytes must
// outlive it, and its position never passes their end, because each read checks what is left
// before it moves.
class Reader {
public:
    explicit Reader(const Bytes& read) : bytes(read) {}

    bool at_end() const { return at == bytes.size(); }
    std::uint8_t byte() {
        if (at_end()) refuse_body();
        return bytes[at++];
    }
    // A varint of at most five bytes whose value fits 32 bits; nothing where the bytes
    // end first.
    std::optional<std::uint32_t> varint() {
        std::uint64_t value = 0;
        // Five bytes carry 35 bits, more than the result holds, hence the 64-bit sum and the check
        // against UINT32_MAX. A fifth byte with its top bit still set ends in nothing.
        for (int shift = 0; shift < 35; shift += 7) {
            if (at_end()) return std::nullopt;
            const std::uint8_t b = bytes[at++];
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                if (value > UINT32_MAX) return std::nullopt;
                return static_cast<std::uint32_t>(value);
            }
        }
        return std::nullopt;
    }
    // For the fields after the size: a number cut short throws here, while the caller that reads
    // rows and cols with varint chooses its own message.
    std::uint32_t body_varint() {
        const auto value = varint();
        if (!value) refuse_body();
        return *value;
    }
    // The next `count` bytes.
    const std::uint8_t* take(std::size_t count) {
        // Comparing with the bytes left avoids the overflow that adding count to the position
        // could have.
        if (bytes.size() - at < count) refuse_body();
        const std::uint8_t* taken = bytes.data() + at;
        at += count;
        return taken;
    }

private:
    const Bytes& bytes;
    std::size_t at = 0;
};

// Undoes the shift by one: on 12 cells, 0 is none, 12 is index 11 and 13 is refused.
std::optional<int> read_cell_index(Reader& in, std::size_t cells) {
    const std::uint32_t stored = in.body_varint();
    if (stored == 0) return std::nullopt;
    if (stored > cells) refuse_body();
    return static_cast<int>(stored - 1);
}

std::vector<std::uint8_t> read_wall_differences(Reader& in, std::size_t cells) {
    std::vector<std::uint8_t> bits(cells, 0);
    const std::uint8_t form = in.byte();
    if (form == WALLS_AS_BITS) {
        const std::uint8_t* packed = in.take((cells + 7) / 8);
        for (std::size_t i = 0; i < cells; ++i) bits[i] = (packed[i / 8] >> (i % 8)) & 1;
    } else if (form == WALLS_AS_RUNS) {
        std::uint8_t value = 0;
        // A run of 0 flips the value without moving i, yet it uses up a byte, so the loop ends at
        // the latest when the bytes do. A run reaching past the board is refused before the fill.
        for (std::size_t i = 0; i < cells; value ^= 1) {
            const std::uint32_t run = in.body_varint();
            if (run > cells - i) refuse_body();
            std::fill_n(bits.begin() + static_cast<std::ptrdiff_t>(i), run, value);
            i += run;
        }
    } else {
        refuse_body();
    }
    return bits;
}

std::vector<std::uint8_t> read_costs(Reader& in, std::size_t cells) {
    const std::uint8_t form = in.byte();
    if (form == NO_COSTS) return {};
    if (form != COSTS_AS_RUNS) refuse_body();
    std::vector<std::uint8_t> costs;
    costs.reserve(cells);
    while (costs.size() < cells) {
        const std::uint32_t run = in.body_varint();
        // A run of 0 adds no cells and one past the board would overfill the table, so neither is
        // taken.
        if (run == 0 || run > cells - costs.size()) refuse_body();
        const std::uint8_t cost = in.byte();
        if (cost < 1 || cost > BOARD_LINK_MAX_COST) throw GridException(MSG_INVALID_COST + std::to_string(cost));
        costs.insert(costs.end(), run, cost);
    }
    return costs;
}

LinkedSetup read_setup(Reader& in) {
    LinkedSetup setup;
    const std::uint32_t name_size = in.body_varint();
    if (name_size == 0 || name_size > LONGEST_ALGORITHM_NAME) refuse_body();
    const std::uint8_t* name = in.take(name_size);
    setup.algorithm.assign(name, name + name_size);
    setup.moves = in.byte();
    setup.heuristic = in.byte();
    setup.weight_tenths = in.body_varint();
    setup.brush = in.byte();
    setup.views = in.byte();
    return setup;
}

bool holds(const LinkedSetup& setup) {
    return !setup.algorithm.empty() && setup.algorithm.size() <= LONGEST_ALGORITHM_NAME &&
           (setup.views & ~LINK_VIEWS) == 0;
}

// Both the encoder's precondition and the reader's last check. The && chain tests the size of
// walls before open_cell indexes it, so the order matters. Both ends may be missing, but they may
// not share a cell. Cost values are not looked at here; read_costs checks those it reads.
bool holds(const LinkedBoard& board) {
    const auto cells = static_cast<std::size_t>(board.rows) * static_cast<std::size_t>(board.cols);
    const auto open_cell = [&](const std::optional<int>& at) {
        return !at || (*at >= 0 && static_cast<std::size_t>(*at) < cells && board.walls[*at] == 0);
    };
    return board.rows >= 1 && board.rows <= BOARD_LINK_MAX_SIDE && board.cols >= 1 &&
           board.cols <= BOARD_LINK_MAX_SIDE && board.walls.size() == cells &&
           (board.costs.empty() || board.costs.size() == cells) && open_cell(board.start) &&
           open_cell(board.end) && !(board.start && board.start == board.end) &&
           (!board.setup || holds(*board.setup));
}

}  // namespace

// A single open cell without costs or setup gives the bytes 1 1 0 0 0 1 0, and so the text
// "AAQEAAAABAA".
std::string board_link_text(const LinkedBoard& board) {
    assert(holds(board) && "a link carries a board of the allowed size with its ends on open cells");
    Bytes bytes;
    put_varint(bytes, static_cast<std::uint32_t>(board.rows));
    put_varint(bytes, static_cast<std::uint32_t>(board.cols));
    put_varint(bytes, board.start ? static_cast<std::uint32_t>(*board.start) + 1 : 0);
    put_varint(bytes, board.end ? static_cast<std::uint32_t>(*board.end) + 1 : 0);

    const std::vector<std::uint8_t> differences = row_differences(board);
    const Bytes runs = bit_runs(differences);
    const Bytes bits = packed_bits(differences);
    // Both forms are built to compare their sizes, and a tie goes to runs. Changing this rule
    // would make the reader refuse links already handed out.
    const bool as_runs = runs.size() <= bits.size();
    bytes.push_back(as_runs ? WALLS_AS_RUNS : WALLS_AS_BITS);
    bytes.insert(bytes.end(), (as_runs ? runs : bits).begin(), (as_runs ? runs : bits).end());

    bool costly = false;
    // A table of nothing but 1s is written as none, so it reads back as an empty one.
    for (const std::uint8_t cost : board.costs) costly = costly || cost != 1;
    bytes.push_back(costly ? COSTS_AS_RUNS : NO_COSTS);
    if (costly) {
        const Bytes costs = cost_runs(board.costs);
        bytes.insert(bytes.end(), costs.begin(), costs.end());
    }
    if (board.setup) put_setup(bytes, *board.setup);
    return (board.setup ? WITH_SETUP_LETTER : BOARD_ONLY_LETTER) + base64url(bytes);
}

void refuse_link_text() { refuse_body(); }

LinkedBoard board_from_link_text(std::string_view text) {
    if (text.empty() || (text.front() != BOARD_ONLY_LETTER && text.front() != WITH_SETUP_LETTER)) {
        throw GridException(MSG_MISSING_DIMENSIONS + LINK_NAME);
    }
    const Bytes bytes = from_base64url(text.substr(1));
    Reader in(bytes);
    const auto rows = in.varint();
    const auto cols = in.varint();
    if (!rows || !cols) throw GridException(MSG_MISSING_DIMENSIONS + LINK_NAME);
    // Checked before the product sizes a table, so that a few characters cannot ask for a huge
    // one.
    if (*rows < 1 || *rows > BOARD_LINK_MAX_SIDE || *cols < 1 || *cols > BOARD_LINK_MAX_SIDE) {
        throw GridException(MSG_DIMENSIONS_OUT_OF_RANGE + std::to_string(*rows) + "x" + std::to_string(*cols));
    }

    LinkedBoard board;
    board.rows = static_cast<int>(*rows);
    board.cols = static_cast<int>(*cols);
    const std::size_t cells = static_cast<std::size_t>(board.rows) * static_cast<std::size_t>(board.cols);
    board.start = read_cell_index(in, cells);
    board.end = read_cell_index(in, cells);
    board.walls = read_wall_differences(in, cells);
    // Top to bottom, since each row needs the one above already restored: a wall down one column,
    // stored as 1, 0, 0, comes back as 1, 1, 1.
    for (std::size_t i = static_cast<std::size_t>(board.cols); i < cells; ++i) {
        board.walls[i] ^= board.walls[i - static_cast<std::size_t>(board.cols)];
    }
    board.costs = read_costs(in, cells);
    if (text.front() == WITH_SETUP_LETTER) board.setup = read_setup(in);
    // holds must pass before the board is encoded again, as board_link_text asserts the same
    // conditions.
    if (!in.at_end() || !holds(board)) refuse_body();
    // Only the text the encoder writes is a link: a zero run inside the walls, a cost run
    // split in two, the larger of the two wall forms or stray bits after the last
    // character would each read as some board, and refusing them keeps one text a board.
    if (board_link_text(board) != text) refuse_body();
    return board;
}
