/*
 * Checks the text links that carry a board. A board goes out through grid_link_text or
 * board_link_text, comes back through grid_from_link_text or board_from_link_text, and must agree
 * in cells and costs. The helpers make random boards, compare boards by content and build links
 * byte by byte without the codec, so that a malformed link can be wrong in a single field.
 * Refusals are compared by the message of their GridException. The random generators have fixed
 * seeds, so a failing board can be made again with the same standard library.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Boards.h"
#include "DemoMazes.h"
#include "Grid.h"
#include "GridException.h"
#include "files/BoardLink.h"
#include "files/GridLink.h"
#include "files/MapFile.h"

namespace {

// What a board is to a link: its cells as text and its costs.
struct BoardContent {
    std::string cells;
    // One cost a cell in row order, so the length is rows * cols even on a board where no cost was
    // painted.
    std::vector<int> costs;
    bool operator==(const BoardContent&) const = default;
};
BoardContent content_of(const Grid& board) {
    BoardContent content{board_to_text(board), {}};
    for (int i = 0; i < board.get_rows() * board.get_cols(); ++i) content.costs.push_back(board.get_cost(i));
    return content;
}

// A board of `rows` by `cols` with walls at `wall_share`, painted costs at `cost_share`,
// and a start and an end on open cells where `ends` says so.
Grid random_board(std::mt19937& rng, int rows, int cols, double wall_share, double cost_share, bool ends) {
    Grid board(rows, cols);
    std::uniform_real_distribution<double> share(0, 1);
    // Starts at 2 because an unpainted cell already costs 1: a drawn cost of 1 would leave no
    // trace on the board.
    std::uniform_int_distribution<int> cost(2, MAX_COST);
    for (int i = 0; i < rows * cols; ++i) {
        if (share(rng) < wall_share) board.set_cell_at(i, CellState::Wall);
        // The two draws are independent, so a wall can carry a cost too and the link has to keep
        // it.
        if (share(rng) < cost_share) board.set_cost(i, cost(rng));
    }
    // Two different cells are needed. On a board of one cell the loop below would draw the same
    // cell without end.
    if (ends && rows * cols >= 2) {
        std::uniform_int_distribution<int> cell(0, rows * cols - 1);
        const int start = cell(rng);
        int end = cell(rng);
        while (end == start) end = cell(rng);
        // Placed after the walls, so a start or an end replaces a wall that was drawn on its cell.
        board.set_cell_at(start, CellState::Start);
        board.set_cell_at(end, CellState::End);
    }
    return board;
}

bool url_safe(const std::string& text) {
    for (const char c : text) {
        // The cast is needed because isalnum is undefined for a negative char. A '=' fails here,
        // so links have to come without padding.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

// base64url written independently of the codec, to build links byte by byte.
std::string link_of_bytes(const std::vector<std::uint8_t>& bytes, char letter = 'A') {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string bits;
    for (const std::uint8_t b : bytes) {
        // Highest bit first, which is the order base64 cuts its groups of six from.
        for (int i = 7; i >= 0; --i) bits += (b >> i) & 1 ? '1' : '0';
    }
    while (bits.size() % 6 != 0) bits += '0';
    std::string text(1, letter);
    // Each group of six bits is an index into the alphabet. The byte 0x85 is 10000101, padded to
    // 100001 010000, that is 33 and 16, so the text becomes "AhQ" with the letter in front.
    for (std::size_t i = 0; i < bits.size(); i += 6) text += alphabet[std::stoi(bits.substr(i, 6), nullptr, 2)];
    return text;
}

// Turns a refusal into a text that a table of cases can compare. A link that reads gives the fixed
// text at the end, which then shows in the failure; an exception of another type is not caught and
// fails the test.
std::string refusal_of(const std::string& text) {
    try {
        board_from_link_text(text);
    } catch (const GridException& e) {
        return e.what();
    }
    return "(read as a board)";
}

TEST(BoardLink, RandomBoardsComeBackAsTheyWere) {
    std::mt19937 rng(20261216);
    struct Kind {
        int rows;
        int cols;
        double walls;
        double costs;
        bool ends;
    };
    // Chosen at the borders of the format: a single cell, cell counts that do not fill whole bytes
    // (7 * 61 = 427), a cost share of 1, and sides of 128 and 300, which no longer fit in one
    // group of seven bits (300 is written 0xAC, 0x02).
    const std::vector<Kind> kinds{
        {1, 1, 0, 0, false},    {1, 2, 0, 0, true},      {5, 5, 0.3, 0, true},     {20, 20, 0.3, 0.2, true},
        {70, 70, 0.1, 0.5, true}, {33, 7, 0.9, 1, false}, {7, 61, 0.5, 0.05, true}, {128, 300, 0.02, 0, true},
    };
    for (const Kind& kind : kinds) {
        for (int round = 0; round < 20; ++round) {
            const Grid board = random_board(rng, kind.rows, kind.cols, kind.walls, kind.costs, kind.ends);
            const std::string link = grid_link_text(board);
            SCOPED_TRACE(std::to_string(kind.rows) + "x" + std::to_string(kind.cols) + ": " + link);
            EXPECT_TRUE(url_safe(link));
            const Grid back = grid_from_link_text(link);
            EXPECT_EQ(content_of(back), content_of(board));
            // Writing the board again must give the same text. That a board has a single link is
            // what lets the reader refuse other spellings of it.
            EXPECT_EQ(grid_link_text(back), link);
        }
    }
}

TEST(BoardLink, DemoMazesComeBackAsTheyWere) {
    for (std::size_t demo = 0; demo < demo_mazes.size(); ++demo) {
        Grid board(GRID_START_SIDE, GRID_START_SIDE);
        board.load_demo_maze(demo_mazes[demo]);
        // A character holds six bits, hence the division by 6 in the bound below; the 32 leaves
        // room for the fields around the walls. A maze of 85 by 85 may take 7225 / 6 + 32 = 1236
        // characters.
        const std::string link = grid_link_text(board);
        SCOPED_TRACE("Demo Maze: " + std::to_string(demo + 1) + ": " + link);
        EXPECT_EQ(content_of(grid_from_link_text(link)), content_of(board));
        // A maze is as dense as a board gets in walls and turns: a bit a cell at most.
        EXPECT_LE(link.size(), static_cast<std::size_t>(board.get_rows() * board.get_cols()) / 6 + 32);
    }
}

// Links once handed out must keep opening the board they were made of.
TEST(BoardLink, TheFormatStaysReadable) {
    Grid board = board_from_text("S..#./.#.#./.#.../.##.#/....E");
    board.set_cost(board.index_of(2, 4), 5);
    board.set_cost(board.index_of(3, 3), 9);
    const std::string link = grid_link_text(board);
    // Held against a literal because a round trip would still pass if writer and reader changed
    // together, while links already handed out stopped working.
    EXPECT_EQ(link, "ABQUBGQFIIGoBAQ4BAQUDAQEJBgE");
    EXPECT_EQ(content_of(grid_from_link_text(link)), content_of(board));
}

TEST(BoardLink, MarksOfASearchAndSecondEndsAreLeftOut) {
    const Grid searched = board_from_text("Svv*./.#*#./.#*../.##.#/..E.E");
    const Grid back = grid_from_link_text(grid_link_text(searched));
    // Visited and path cells come back empty. Of the two ends the first in row order, at (4, 2),
    // stays and the one at (4, 4) is dropped.
    EXPECT_EQ(board_to_text(back), "S..../.#.#./.#.../.##.#/..E..");
}

TEST(BoardLink, MalformedLinksAreRefusedAsABoardFileIs) {
    const std::string good = grid_link_text(board_from_text("S..../.#.../...../...../....E"));
    // Several cases below alter this link. If it did not read to begin with, their refusals would
    // prove nothing.
    ASSERT_NO_THROW(board_from_link_text(good));
    // The reader refuses in two stages. This message stands for text that gives no size, including
    // a bad character further on, since the characters are decoded before the fields are read. The
    // next one stands for faults found after the size; sizes and costs out of range have messages
    // of their own.
    const std::string header = MSG_MISSING_DIMENSIONS + "lenken";
    const std::string body = MSG_INCOMPLETE_GRID + "lenken";
    // Bytes: rows, cols, start + 1, end + 1, walls form, walls, costs form, costs. A row of
    // forty cells with a wall at 10, whose runs (10 open, 1 wall, 29 open) are shorter
    // than its bits.
    const auto row = [](std::vector<std::uint8_t> after_size) {
        // Puts rows = 1 and cols = 40 in front, so that a case lists its bytes from the start
        // field on.
        after_size.insert(after_size.begin(), {1, 40});
        return link_of_bytes(after_size);
    };
    // Some cases describe a valid board in a second spelling and are refused for that alone. In
    // the bits form the wall at 10 is bit 2 of byte 1, so the walls are 0, 4, 0, 0, 0: five bytes
    // where the runs 10, 1, 29 take three. The runs 10, 0, 0, 1, 29 and the costs 20, 5, 20, 5
    // also add up to 40 cells, but have shorter forms.
    struct Case {
        std::string what;
        std::string text;
        std::string message;
    };
    // Positions are stored plus one, with 0 for none: 41 means cell 40, one past the last, and 11
    // means cell 10, the wall. Numbers are written in groups of seven bits, lowest first, with
    // 0x80 added while another byte follows: 0x81, 0x10 is 1 + 16 * 128 = 2049.
    const std::vector<Case> cases{
        {"empty", "", header},
        {"another letter", "C" + good.substr(1), header},
        {"the setup's letter on a board alone", "B" + good.substr(1), body},
        {"no bytes", "A", header},
        {"a character outside base64url", good.substr(0, 5) + "+" + good.substr(6), header},
        {"padding", good + "=", header},
        {"a truncated size", link_of_bytes({0x85}), header},
        {"no rows", link_of_bytes({0, 5, 0, 0, 0, 25, 0}), MSG_DIMENSIONS_OUT_OF_RANGE + "0x5"},
        {"too wide", link_of_bytes({1, 0x81, 0x10, 0, 0, 0, 0x81, 0x10, 0}),
         MSG_DIMENSIONS_OUT_OF_RANGE + "1x2049"},
        {"a size beyond 32 bits", link_of_bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1}), header},
        {"the last character cut off", good.substr(0, good.size() - 1), body},
        {"a character more", good + "A", body},
        {"a byte more", row({0, 0, 0, 10, 1, 29, 0, 0}), body},
        {"runs short of the board", row({0, 0, 0, 10, 1, 28}), body},
        {"runs beyond the board", row({0, 0, 0, 10, 1, 30, 0}), body},
        {"a zero run inside", row({0, 0, 0, 10, 0, 0, 1, 29, 0}), body},
        {"bits where runs are shorter", row({0, 0, 1, 0, 4, 0, 0, 0, 0}), body},
        {"an unknown walls form", row({0, 0, 2, 10, 1, 29, 0}), body},
        {"the start off the board", row({41, 0, 0, 10, 1, 29, 0}), body},
        {"the start on a wall", row({11, 0, 0, 10, 1, 29, 0}), body},
        {"the end on a wall", row({0, 11, 0, 10, 1, 29, 0}), body},
        {"the start on the end", row({1, 1, 0, 10, 1, 29, 0}), body},
        {"an unknown costs form", row({0, 0, 0, 10, 1, 29, 2}), body},
        {"costs short of the board", row({0, 0, 0, 10, 1, 29, 1, 39, 5}), body},
        {"a cost of 0", row({0, 0, 0, 10, 1, 29, 1, 40, 0}), MSG_INVALID_COST + "0"},
        {"a cost of 10", row({0, 0, 0, 10, 1, 29, 1, 40, 10}), MSG_INVALID_COST + "10"},
        {"costs all 1", row({0, 0, 0, 10, 1, 29, 1, 40, 1}), body},
        {"a cost run split in two", row({0, 0, 0, 10, 1, 29, 1, 20, 5, 20, 5}), body},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal_of(c.text), c.message) << c.what << ": " << c.text;
    }
    // The same bytes done right read as boards, so that each case above is refused for its
    // own fault.
    for (const std::vector<std::uint8_t>& right : std::vector<std::vector<std::uint8_t>>{
             {0, 0, 0, 10, 1, 29, 0},
             {1, 40, 0, 10, 1, 29, 0},
             {0, 0, 0, 10, 1, 29, 1, 20, 5, 20, 9}}) {
        EXPECT_NO_THROW(board_from_link_text(row(right)));
    }
    // The bytes 1 and 40 come back as cells 0 and 39, and the cost runs are spread out to one cost
    // a cell: twenty fives, then twenty nines.
    const LinkedBoard read = board_from_link_text(row({1, 40, 0, 10, 1, 29, 1, 20, 5, 20, 9}));
    std::vector<std::uint8_t> walls(40, 0);
    walls[10] = 1;
    std::vector<std::uint8_t> costs(20, 5);
    costs.resize(40, 9);
    EXPECT_EQ(read, (LinkedBoard{1, 40, walls, 0, 39, costs, std::nullopt}));
}

TEST(BoardLink, ASetupTravelsWithItsBoard) {
    LinkedBoard board = linked_board(board_from_text("S..#./.#.#./.#.../.##.#/....E"));
    // Taken before the loop gives the board a setup, because the last check needs a link without
    // one.
    const std::string board_alone = board_link_text(board);
    // The values are name, moves, heuristic, weight in tenths (15 is 1.5), brush and views. One
    // name has letters of two bytes each in UTF-8, which must come back byte for byte. The last
    // row has the longest name the reader takes and a weight that does not fit in one byte.
    const std::vector<LinkedSetup> setups{
        {"BFS", 0, 0, 10, 0, 0},
        {"A*", 2, 1, 15, 0, LINK_VIEW_FRONTIER},
        {"Dijkstra", 3, 4, 50, 9, LINK_VIEWS},
        {"\xc3\x86\xc3\x98\xc3\x85 search", 0, 0, 10, 2, LINK_VIEW_CODE_CARD},
        {std::string(255, 'x'), 255, 255, 100000, 255, LINK_VIEW_NUMBERS},
    };
    for (const LinkedSetup& setup : setups) {
        board.setup = setup;
        const std::string link = board_link_text(board);
        SCOPED_TRACE(link);
        EXPECT_TRUE(url_safe(link));
        // The first letter tells the reader whether a setup follows the board: 'B' with one, 'A'
        // without.
        EXPECT_EQ(link.front(), 'B');
        EXPECT_EQ(board_from_link_text(link), board);
        // What the window makes of the board is the same with a setup or without.
        EXPECT_EQ(content_of(board_of_link(board_from_link_text(link))), content_of(board_of_link(board)));
    }
    EXPECT_EQ(board_from_link_text(board_alone).setup, std::nullopt);
}

// A teacher's link with its setup must keep opening as it was made.
TEST(BoardLink, TheSetupsFormatStaysReadable) {
    LinkedBoard board = linked_board(board_from_text("S..../...../..E.."));
    board.setup = LinkedSetup{"A*", 1, 2, 15, 3, LINK_VIEW_FRONTIER | LINK_VIEW_CODE_CARD};
    // Writer and reader are each held against the same literal, so a change in one of them cannot
    // hide behind the other.
    EXPECT_EQ(board_link_text(board), "BAwUBDQAPAAJBKgECDwMF");
    EXPECT_EQ(board_from_link_text("BAwUBDQAPAAJBKgECDwMF"), board);
}

TEST(BoardLink, MalformedSetupsAreRefused) {
    const std::string body = MSG_INCOMPLETE_GRID + "lenken";
    // An open row of three cells, then the setup: name size, name, moves, heuristic,
    // weight in tenths, brush, views.
    const auto with_setup = [](std::vector<std::uint8_t> setup) {
        // One row, three columns, no start, no end, walls as a single run of 3 open cells, no
        // costs. The letter 'B' then promises a setup.
        std::vector<std::uint8_t> bytes{1, 3, 0, 0, 0, 3, 0};
        bytes.insert(bytes.end(), setup.begin(), setup.end());
        return link_of_bytes(bytes, 'B');
    };
    const std::vector<std::uint8_t> right{2, 'A', '*', 1, 2, 15, 0, 1};
    ASSERT_NO_THROW(board_from_link_text(with_setup(right)));
    // Cuts after 0 to 7 of the 8 bytes, so the setup ends before each field in turn and also
    // inside the name. A cut of 0 leaves the letter 'B' with no setup behind it.
    for (std::size_t cut = 0; cut < right.size(); ++cut) {
        const std::vector<std::uint8_t> short_setup(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(refusal_of(with_setup(short_setup)), body) << "cut after " << cut << " bytes";
    }
    struct Case {
        std::string what;
        std::vector<std::uint8_t> setup;
    };
    // 0x80, 0x02 is 0 + 2 * 128 = 256, one above the longest name. The fields after the name are
    // valid, so the length alone can cause the refusal.
    std::vector<std::uint8_t> long_name{0x80, 0x02};
    long_name.insert(long_name.end(), 256, 'x');
    long_name.insert(long_name.end(), {0, 0, 10, 0, 0});
    const std::vector<Case> cases{
        {"no name", {0, 0, 0, 10, 0, 0}},
        {"a name of 256 bytes", long_name},
        {"a view the format has no bit for", {1, 'A', 0, 0, 10, 0, 8}},
        {"a byte after the setup", {1, 'A', 0, 0, 10, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal_of(with_setup(c.setup)), body) << c.what;
}

// Every prefix of a link and every change of one of its characters is read as a board
// or refused with a message: never read past its end, never a crash.
TEST(BoardLink, DamagedLinksNeverReadPastTheirEnd) {
    std::mt19937 rng(7);
    const std::string link = grid_link_text(random_board(rng, 9, 11, 0.3, 0.3, true));
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Starts with the empty text. No prefix may pass as a smaller board, so each one has to throw.
    for (std::size_t cut = 0; cut < link.size(); ++cut) {
        EXPECT_THROW(board_from_link_text(link.substr(0, cut)), GridException) << cut;
    }
    // Starts at 1, which leaves the leading letter alone. Each place takes all 64 letters, among
    // them the one already there, so some links in this loop are undamaged.
    for (std::size_t at = 1; at < link.size(); ++at) {
        for (const char c : alphabet) {
            std::string damaged = link;
            damaged[at] = c;
            try {
                const LinkedBoard board = board_from_link_text(damaged);
                // A changed link that still reads must be exactly the link of the board it gives.
                // A reader that ignored spare bits or accepted a longer spelling would fail here;
                // a refusal is the other accepted outcome.
                EXPECT_EQ(board_link_text(board), damaged);
            } catch (const GridException&) {
            }
        }
    }
}

TEST(BoardLink, LargestBoardsMakeLinksOfSaneLength) {
    const int side = BOARD_LINK_MAX_SIDE;
    struct Case {
        std::string what;
        Grid board;
        std::size_t at_most;
    };
    std::mt19937 rng(11);
    Grid rooms(side, side);
    // Rooms of 32 cells a side, their walls broken by a door in each.
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            // Lines fall on every 32nd row and column. A horizontal wall opens at column 16 of its
            // room and a vertical one at row 16, so (0, 16) and (16, 0) stay open while (0, 15) is
            // a wall.
            const bool on_line = r % 32 == 0 || c % 32 == 0;
            const bool door = (r % 32 == 16) || (c % 32 == 16);
            if (on_line && !door) rooms.set_cell(r, c, CellState::Wall);
        }
    }
    // (1, 1) lies inside the first room, so the start takes no wall away.
    rooms.set_cell(1, 1, CellState::Start);
    rooms.set_cell(side - 2, side - 2, CellState::End);
    std::vector<Case> cases;
    // Without walls and costs the length must not grow with the number of cells, hence a fixed
    // bound.
    cases.push_back({"open", random_board(rng, side, side, 0, 0, true), 32});
    // The cast comes first so that the product is computed as std::size_t. The bound allows one
    // character for 32 cells, or 32 characters for a room of 32 by 32.
    cases.push_back({"rooms", rooms, static_cast<std::size_t>(side) * side / 32});
    // Noise is the worst a board can be: then a bit a cell, and its base64url.
    cases.push_back({"a wall in ten at random", random_board(rng, side, side, 0.1, 0, true),
                     static_cast<std::size_t>(side) * side / 6 + 32});
    for (const Case& c : cases) {
        const std::string link = grid_link_text(c.board);
        EXPECT_LE(link.size(), c.at_most) << c.what;
        // What Chromium takes in its address bar.
        EXPECT_LT(link.size(), std::size_t{2} * 1024 * 1024) << c.what;
        EXPECT_EQ(content_of(grid_from_link_text(link)), content_of(c.board)) << c.what;
    }
}

TEST(BoardLink, GameMapsMakeShortLinks) {
    for (const std::string name : {"arena", "den201d", "lak505d"}) {
        const Grid board = map_board(read_map_file(std::string(PV_BENCHMARK_DATA) + "/maps/" + name + ".map"));
        const std::string link = grid_link_text(board);
        // One bit a cell would already take a character for every 6 cells. A bound of one for 8
        // can be met only if the link uses a shorter form, such as runs.
        EXPECT_LT(link.size(), static_cast<std::size_t>(board.get_rows() * board.get_cols()) / 8) << name;

        EXPECT_EQ(content_of(grid_from_link_text(link)), content_of(board)) << name;
    }
}

}  // namespace
