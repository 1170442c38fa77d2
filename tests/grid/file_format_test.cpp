/*
 * Pins the save format of a Grid and the rules of its writer and loader. save_to_file writes the
 * size, the cells as numbers, the same cells as letters and, if some cost differs from 1, a block
 * of costs; load_from_file takes the numbers and the costs and passes over the letters. Refusals
 * are checked by message and by the board left behind, which depends on how far the loader came.
 * The last tests require that a failed save leaves what stood there before and no scratch file.
 * The fixture changes the working directory, so relative names stay inside the scratch directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#if defined(__unix__)
#include <csignal>
#include <sys/resource.h>
#endif

#include "Boards.h"
#include "Grid.h"
#include "GridException.h"
#include "GridTestSupport.h"
#include "Utils.h"

namespace fs = std::filesystem;

namespace {

// Every file test works in a scratch directory with the program's own file name.
class SaveFile : public ::testing::Test {
protected:
    // The order of these two members matters. cwd is built from the path of dir and, being
    // declared later, is destroyed first, so the working directory is given up before dir is.
    TempDir dir;
    WorkingDirectory cwd{dir.path()};

    // The message of the GridException that f throws, or nothing.
    template <typename F>
    static std::optional<std::string> grid_error_of(F&& f) {
        // Only GridException is turned into a value. Another exception passes through and fails
        // the test, so it cannot be taken for a refusal.
        try {
            f();
        } catch (const GridException& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }
};

std::string numbers_of(const std::vector<int>& values) {
    std::string text;
    // Each number is followed by a space, the last one too, so callers can append more numbers
    // directly: {2, 0} gives "2 0 ".
    for (int v : values) text += std::to_string(v) + " ";
    return text;
}

TEST_F(SaveFile, LayoutOfASmallBoardByteForByte) {
    const Grid grid = board_from_text("S..../.#.../...../...../....E");
    grid.save_to_file(SAVE_FILE);
    // The numbers are 0 for empty, 1 for a wall, 2 for the start and 3 for the end. A comma closes
    // each row of letters but the last, and without costs no newline ends the file.
    EXPECT_EQ(read_text(SAVE_FILE),
              "5 5\n"
              "2 0 0 0 0\n"
              "0 1 0 0 0\n"
              "0 0 0 0 0\n"
              "0 0 0 0 0\n"
              "0 0 0 0 3\n"
              "\n"
              "{'G', 'W', 'W', 'W', 'W'},\n"
              "{'W', 'Y', 'W', 'W', 'W'},\n"
              "{'W', 'W', 'W', 'W', 'W'},\n"
              "{'W', 'W', 'W', 'W', 'W'},\n"
              "{'W', 'W', 'W', 'W', 'R'}");
}

TEST_F(SaveFile, LayoutOfAFreshStartUpBoard) {
    Grid(20, 20).save_to_file(SAVE_FILE);
    std::string zeros = "0";
    std::string letters = "{'W'";
    for (int c = 1; c < 20; ++c) {
        zeros += " 0";
        letters += ", 'W'";
    }
    letters += "}";
    std::string expected = "20 20\n";
    for (int r = 0; r < 20; ++r) expected += zeros + "\n";
    expected += "\n";
    // Rows 0 to 18 end with a comma and a newline, row 19 with neither.
    for (int r = 0; r < 20; ++r) expected += letters + (r < 19 ? ",\n" : "");
    EXPECT_EQ(read_text(SAVE_FILE), expected);
}

TEST_F(SaveFile, RoundTripKeepsEveryStateAndTheDemoNumberOfTheLoader) {
    Grid saved(12, 37);
    for (int r = 0; r < 12; ++r) {
        // Runs through the states 0 to 5 in every row, shifted by one from row to row: row 0
        // begins with 0, row 1 with 7 % 6 = 1. The sides 12 and 37 differ, so rows and columns
        // that changed places would show.
        for (int c = 0; c < 37; ++c) saved.set_cell(r, c, static_cast<CellState>((r * 7 + c) % 6));
    }
    saved.set_current_demo(1);
    saved.save_to_file(SAVE_FILE);

    Grid loaded(20, 20);
    loaded.set_current_demo(2);
    loaded.load_from_file(SAVE_FILE);

    EXPECT_EQ(loaded.get_rows(), 12);
    EXPECT_EQ(loaded.get_cols(), 37);
    EXPECT_EQ(board_to_text(loaded), board_to_text(saved));
    EXPECT_EQ(loaded.get_cell_size(), Grid(12, 37).get_cell_size());
    // The number is not taken from the file: the saved grid had 1, the loading grid had 2 and
    // keeps it.
    EXPECT_EQ(loaded.get_current_demo(), 2);
}

TEST_F(SaveFile, LoaderReadsNumbersWhereverTheLinesBreak) {
    std::vector<int> values(25, 0);
    values[0] = 2;
    // Index 7 is row 1, column 2, as 7 = 1 * 5 + 2; index 24 is the last cell.
    values[7] = 1;
    values[24] = 3;
    const std::string expected = "S..../..#../...../...../....E";
    // The loader counts values and not lines, and stops caring after the 25th. Text that follows
    // is ignored as long as it is no block of costs.
    const std::vector<std::pair<const char*, std::string>> files{
        {"all on one line", "5 5 " + numbers_of(values)},
        {"without the letter block", "5\n5\n" + numbers_of(values) + "\n"},
        {"with text after the values", "  5 5\n" + numbers_of(values) + "\nanything at all"},
        {"with signs", "+5 +5 " + numbers_of(values)},
    };
    for (const auto& [name, content] : files) {
        write_text(SAVE_FILE, content);
        Grid grid(20, 20);
        ASSERT_FALSE(grid_error_of([&] { grid.load_from_file(SAVE_FILE); })) << name;
        EXPECT_EQ(board_to_text(grid), expected) << name;
    }
}

TEST_F(SaveFile, LoaderLoadsTwoStartsAsWritten) {
    // Five values and 20 zeros make the 25 cells, with starts at (0, 0) and (0, 4). The loader
    // does not enforce a single start, and find_start gives the first in row order.
    write_text(SAVE_FILE, "5 5 2 0 0 0 2 " + numbers_of(std::vector<int>(20, 0)));
    Grid grid(20, 20);
    grid.load_from_file(SAVE_FILE);
    EXPECT_EQ(grid.count_state(CellState::Start), 2);
    EXPECT_EQ(grid.find_start(), std::optional<CellPos>({0, 0}));
}

TEST_F(SaveFile, MalformedFilesAreRefusedWithTheirMessage) {
    // The board before each load; "unchanged" cases must still show it afterwards.
    const std::string before = "S...../.##.../....../....E./......";
    // Six columns wide, unlike the 5 by 5 files below, so a load that had changed no more than the
    // size would show as well.
    const std::string unchanged = before;
    // Once the size is accepted the old board is gone, even if not a single cell can be read after
    // it.
    const std::string five_empty = "...../...../...../...../.....";

    // One value short of 25: the cells that were read stay, and the last one is left empty.
    std::vector<int> first_24(24, 1);
    first_24[0] = 2;

    struct Case {
        const char* name;
        std::optional<std::string> content;  // nothing: no file at all
        std::string message;
        std::string board_after;
    };
    // The size is checked before the grid is touched, so a bad one leaves the board as it was.
    // After that each cell is set as it is read, up to the fault. In "1 1 2.5" the integer 2 is
    // read as a start and the next read fails at ".5", which leaves "##S..". A number too large
    // for an int cannot be read and sets nothing. Sides of 4 and 71 lie just outside the accepted
    // 5 to 70, and the 85 by 85 file is refused although its cells are complete.
    const std::vector<Case> cases{
        {"missing file", std::nullopt, "Kan ikke åpne filen: grid_save.txt", unchanged},
        {"empty file", "", "Ugyldig filformat (mangler dimensjoner): grid_save.txt", unchanged},
        {"header not a number", "five 5\n",
         "Ugyldig filformat (mangler dimensjoner): grid_save.txt", unchanged},
        {"one dimension only", "5",
         "Ugyldig filformat (mangler dimensjoner): grid_save.txt", unchanged},
        {"dimension too large for an int", "99999999999 5\n",
         "Ugyldig filformat (mangler dimensjoner): grid_save.txt", unchanged},
        {"4 by 10", "4 10\n",
         "Filen inneholder dimensjoner utenfor tillatt område: 4x10", unchanged},
        {"71 by 5", "71 5\n",
         "Filen inneholder dimensjoner utenfor tillatt område: 71x5", unchanged},
        {"5 by 71", "5 71\n",
         "Filen inneholder dimensjoner utenfor tillatt område: 5x71", unchanged},
        {"85 by 85", "85 85\n" + numbers_of(std::vector<int>(85 * 85, 0)),
         "Filen inneholder dimensjoner utenfor tillatt område: 85x85", unchanged},
        {"negative size", "-5 5\n",
         "Filen inneholder dimensjoner utenfor tillatt område: -5x5", unchanged},
        {"24 of 25 values", "5 5\n" + numbers_of(first_24), "Ikke et fullstendig grid: grid_save.txt",
         "S####/#####/#####/#####/####."},
        {"header only", "5 5\n", "Ikke et fullstendig grid: grid_save.txt", five_empty},
        {"state 6", "5 5\n2 1 6 0 0", "Ugyldig celletilstand: 6", "S#.../...../...../...../....."},
        {"state -1", "5 5\n2 -1 0", "Ugyldig celletilstand: -1", "S..../...../...../...../....."},
        {"2.5 before the last cell", "5 5\n1 1 2.5 1 1",
         "Ikke et fullstendig grid: grid_save.txt", "##S../...../...../...../....."},
        {"value too large for an int", "5 5\n1 99999999999 1",
         "Ikke et fullstendig grid: grid_save.txt", "#..../...../...../...../....."},
        {"letters where numbers belong", "5 5\n{'G', 'W'}",
         "Ikke et fullstendig grid: grid_save.txt", five_empty},
    };
    for (const auto& c : cases) {
        // Removed first, so that the case without content does not find the file of an earlier
        // one.
        fs::remove(SAVE_FILE);
        if (c.content) write_text(SAVE_FILE, *c.content);
        Grid grid = board_from_text(before);
        grid.set_current_demo(1);

        const auto message = grid_error_of([&] { grid.load_from_file(SAVE_FILE); });

        EXPECT_EQ(message, std::optional<std::string>(c.message)) << c.name;
        EXPECT_EQ(board_to_text(grid), c.board_after) << c.name;
        // Whichever size the board ends with, its cell size must be the one a new grid of that
        // size has. A refusal halfway may not leave the two out of step.
        EXPECT_EQ(grid.get_cell_size(), Grid(grid.get_rows(), grid.get_cols()).get_cell_size())
            << c.name;
        EXPECT_EQ(grid.get_current_demo(), 1) << c.name;
    }
}

// The costs of every cell, row by row, as one string ("1 2 / 3 1" style rows joined by '/').
std::string costs_of(const Grid& grid) {
    std::string text;
    for (int r = 0; r < grid.get_rows(); ++r) {
        if (r > 0) text += '/';
        // A cost has a single digit, 1 to 9, so the digits need no separator and a row of five
        // cells gives five characters.
        for (int c = 0; c < grid.get_cols(); ++c) text += std::to_string(grid.get_cost(grid.index_of(r, c)));
    }
    return text;
}

TEST_F(SaveFile, CostsFollowTheLettersAndRoundTrip) {
    Grid grid = board_from_text("S..../.#.../...../...../....E");
    grid.set_cost(grid.index_of(0, 1), 5);
    grid.set_cost(grid.index_of(4, 3), 9);
    grid.set_cost(grid.index_of(2, 2), 2);
    grid.save_to_file(SAVE_FILE);
    // With costs the last row of letters ends in a newline without a comma, then come a blank
    // line, the header and one line a row. Here the file does end in a newline.
    EXPECT_EQ(read_text(SAVE_FILE),
              "5 5\n"
              "2 0 0 0 0\n"
              "0 1 0 0 0\n"
              "0 0 0 0 0\n"
              "0 0 0 0 0\n"
              "0 0 0 0 3\n"
              "\n"
              "{'G', 'W', 'W', 'W', 'W'},\n"
              "{'W', 'Y', 'W', 'W', 'W'},\n"
              "{'W', 'W', 'W', 'W', 'W'},\n"
              "{'W', 'W', 'W', 'W', 'W'},\n"
              "{'W', 'W', 'W', 'W', 'R'}\n"
              "\n"
              "costs\n"
              "1 5 1 1 1\n"
              "1 1 1 1 1\n"
              "1 1 2 1 1\n"
              "1 1 1 1 1\n"
              "1 1 1 9 1\n");

    Grid loaded(20, 20);
    loaded.load_from_file(SAVE_FILE);
    EXPECT_EQ(board_to_text(loaded), board_to_text(grid));
    EXPECT_EQ(costs_of(loaded), "15111/11111/11211/11111/11191");

    // Loading a board without costs over one with them leaves none behind.
    board_from_text("S..../...../...../...../....E").save_to_file(SAVE_FILE);
    loaded.load_from_file(SAVE_FILE);
    // The grid still held the costs 5, 2 and 9 from the load before, so this fails if a load sets
    // costs without clearing them first.
    EXPECT_FALSE(loaded.has_costs());
}

TEST_F(SaveFile, ABoardWhoseCostsAreAllOneSavesWithoutThem) {
    Grid grid = board_from_text("S..../...../...../...../....E");
    // Painted and then set back to 1. The save has to go by the costs as they are now and not by a
    // cost having been painted once.
    grid.set_cost(grid.index_of(1, 1), 3);
    grid.set_cost(grid.index_of(1, 1), 1);
    grid.save_to_file(SAVE_FILE);
    EXPECT_EQ(read_text(SAVE_FILE).find("costs"), std::string::npos);
}

TEST_F(SaveFile, AMalformedBlockOfCostsIsRefused) {
    const std::string cells = "5 5\n" + numbers_of(std::vector<int>(25, 0)) + "\n";
    const std::string row = "1 1 1 1 1\n";
    struct Case {
        const char* name;
        std::string block;
        std::string message;
    };
    // The header is line 4 of the file, the block's rows lines 5 to 9.
    const auto refused_at = [](int line) { return "Ikke et fullstendig grid: grid_save.txt, line " + std::to_string(line); };
    const std::string wide_row = "1 1 1 1 1 1\n";
    const std::vector<Case> cases{
        {"24 of 25 costs", "costs\n" + row + row + row + row + "1 1 1 1\n", refused_at(9)},
        {"a cost of 0", "costs\n0 " + numbers_of(std::vector<int>(24, 1)), "Ugyldig kostnad: 0"},
        {"a cost of 10", "costs\n" + row + "1 1 10 1 1\n" + row + row + row, "Ugyldig kostnad: 10"},
        {"a letter among the costs", "costs\n" + row + "1 x 1 1 1\n" + row + row + row, refused_at(6)},
        {"the header alone", "costs\n", refused_at(5)},
        {"a row too wide", "costs\n" + row + wide_row + row + row + row, refused_at(6)},
        {"a block a size too large", "costs\n" + wide_row + wide_row + wide_row + wide_row + wide_row + wide_row,
         refused_at(5)},
        {"a row too many", "costs\n" + row + row + row + row + row + row, refused_at(10)},
        {"a short row made up by a long one", "costs\n1 1 1 1\n" + wide_row + row + row + row, refused_at(5)},
        {"all 25 on one line", "costs\n" + numbers_of(std::vector<int>(25, 1)) + "\n", refused_at(5)},
    };
    for (const auto& c : cases) {
        write_text(SAVE_FILE, cells + "\n" + c.block);
        Grid grid(20, 20);
        EXPECT_EQ(grid_error_of([&] { grid.load_from_file(SAVE_FILE); }), std::optional<std::string>(c.message))
            << c.name;
    }
    // A block whose header carries a carriage return, as an editor on another system saves it.
    // Blank lines may close it.
    write_text(SAVE_FILE, cells + "\r\ncosts\r\n" + row + row + "1 1 4 1 1\r\n" + row + row + "\r\n\n");
    Grid grid(20, 20);
    ASSERT_FALSE(grid_error_of([&] { grid.load_from_file(SAVE_FILE); }));
    // The 4 stands in the row that itself ends in a carriage return, so that ending is shown to be
    // harmless to the values as well.
    EXPECT_EQ(costs_of(grid), "11111/11111/11411/11111/11111");
}

TEST_F(SaveFile, TheLargestDemoSizeSavesButDoesNotLoad) {
    // Saving accepts a side that the loader refuses. The checks below keep that difference on
    // record, together with the rule that the refused load leaves the board alone.
    Grid big(85, 85);
    big.set_cell(2, 1, CellState::Start);
    big.save_to_file(SAVE_FILE);
    EXPECT_EQ(read_text(SAVE_FILE).substr(0, 6), "85 85\n");

    Grid grid = board_from_text("S..../...../...../...../....E");
    const auto message = grid_error_of([&] { grid.load_from_file(SAVE_FILE); });
    EXPECT_EQ(message,
              std::optional<std::string>("Filen inneholder dimensjoner utenfor tillatt område: 85x85"));
    EXPECT_EQ(board_to_text(grid), "S..../...../...../...../....E");
}

TEST_F(SaveFile, AFileAboveTheSizeLimitIsRefusedUnread) {
    // A board the loader would take, then nothing it reads: only the size can refuse it.
    const std::string valid = "5 5\n" + numbers_of({2, 0, 0, 0, 3}) + numbers_of(std::vector<int>(20, 0));
    // The limit itself is still accepted and one byte more is not. The case without a message
    // expects the load to succeed.
    const struct {
        std::uintmax_t size;
        std::optional<std::string> message;
    } cases[] = {
        {MAX_BOARD_FILE_BYTES, std::nullopt},
        {MAX_BOARD_FILE_BYTES + 1, "Filen er for stor (over 64 MB): grid_save.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        write_text(SAVE_FILE, valid);
        // Lengthens the file behind the 25 values, where the loader ignores what follows, so both
        // cases hold the same board.
        fs::resize_file(SAVE_FILE, c.size);  // sparse: no disk is filled
        // Differs from the board in the file by its wall and the place of its end, so the text
        // afterwards tells whether the load took place.
        Grid grid = board_from_text("S..../...../...../...../...#E");
        EXPECT_EQ(grid_error_of([&] { grid.load_from_file(SAVE_FILE); }), c.message);
        EXPECT_EQ(board_to_text(grid), c.message ? "S..../...../...../...../...#E"
                                                 : "S...E/...../...../...../.....");
    }
}

// ---- A save never loses the previous one ----

TEST_F(SaveFile, SaveReplacesAnOlderSaveAndLeavesNoScratchFile) {
    board_from_text("S..../...../...../...../....E").save_to_file(SAVE_FILE);
    // Another size than the first save, so that remains of the older and longer or shorter content
    // would show in the load.
    const Grid newer(7, 9);
    newer.save_to_file(SAVE_FILE);

    Grid loaded(20, 20);
    loaded.load_from_file(SAVE_FILE);
    EXPECT_EQ(board_to_text(loaded), board_to_text(newer));
    // Counts the entries of the working directory without going into subdirectories. One entry
    // means that nothing but the save is left.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
        << "only the save itself may remain";
}

TEST_F(SaveFile, ATargetInAMissingDirectoryCannotBeOpened) {
    const std::string target = (fs::path("no_such_dir") / SAVE_FILE).string();
    const auto message = grid_error_of([&] { Grid(5, 5).save_to_file(target); });
    EXPECT_EQ(message, std::optional<std::string>("Kan ikke åpne filen for skrivning: " + target));
    // The save may not create the missing directory on its way to the error.
    EXPECT_FALSE(fs::exists("no_such_dir"));
}

TEST_F(SaveFile, ATargetThatIsADirectoryIsReportedAndKept) {
    fs::create_directory(SAVE_FILE);
    // Something inside the directory makes a loss visible: a directory that was removed and made
    // again would be empty.
    write_text(fs::path(SAVE_FILE) / "inside.txt", "keep me");

    const auto message = grid_error_of([&] { Grid(5, 5).save_to_file(SAVE_FILE); });

    EXPECT_EQ(message, std::optional<std::string>("Kan ikke åpne filen for skrivning: grid_save.txt"));
    EXPECT_TRUE(fs::is_directory(SAVE_FILE));
    EXPECT_EQ(read_text(fs::path(SAVE_FILE) / "inside.txt"), "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
        << "the scratch file must be removed";
}

#if defined(__unix__)
// Lets a test make every file write beyond a few bytes fail, as a full disk would; the
// signal that such a write raises is ignored so that the write reports the error.
class FileSizeLimit {
public:
    // The limit holds for the whole process and every file it writes, not just for the save, so an
    // object of this type should live as short as possible.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_limit_);
        rlimit limit = previous_limit_;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without special rights.
        limit.rlim_cur = bytes;
        // Comes before setrlimit because the default action of SIGXFSZ ends the process. With the
        // signal ignored, a write past the limit returns an error that the save can report.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit before it gives back the handler, so the low limit is not in force together
    // with the default action.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_limit_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    // Not copyable, since the destructor of a copy would lift the limit while the original still
    // relies on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_limit_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

TEST_F(SaveFile, AWriteThatFailsHalfwayKeepsTheOldSaveWhole) {
    board_from_text("S..../.#.../...../...../....E").save_to_file(SAVE_FILE);
    // Kept as text to compare the file itself, and not merely the board it loads as.
    const std::string old_save = read_text(SAVE_FILE);

    // The numbers alone take 70 rows of 140 bytes, 9800 in all, so a limit of 1000 bytes stops the
    // write partway through them.
    Grid larger(70, 70);
    larger.set_cell(69, 69, CellState::Path);
    // Declared outside the block below, so that it can be checked after the limit has been lifted.
    std::optional<std::string> message;
    {
        // No test output while the limit holds: it could be going to a file.
        FileSizeLimit limit(1000);
        message = grid_error_of([&] { larger.save_to_file(SAVE_FILE); });
    }

    EXPECT_EQ(message, std::optional<std::string>("Kan ikke skrive til filen: grid_save.txt"));
    EXPECT_EQ(read_text(SAVE_FILE), old_save);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
        << "the scratch file must be removed";
}
#endif

}  // namespace
