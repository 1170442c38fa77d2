// Open… with the chooser drawn in the window (no desktop chooser answers a headless
// window): what it lists, a board file, a map and a scenario opened by keyboard and mouse,
// the files it refuses with the program's messages, and the recent files kept from one
// start to the next.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "files/RecentFiles.h"
#include "ui/MenuCommands.h"

namespace {

using Key = kit::KeyboardKey;
namespace fs = std::filesystem;

// A std::string rather than a bare literal, so the fixture can append paths to it with +.
const std::string BENCHMARKS = PV_BENCHMARK_DATA;
// A board file of 5 by 5 cells, as SAVE writes one.
const std::string SMALL_BOARD = "5 5\n2 1 1 1 1\n0 0 0 0 1\n1 1 0 1 1\n0 0 0 1 3\n0 1 0 0 0\n";

// The stream is a temporary, closed at the end of the statement, so whoever reads the file next
// finds it complete. Binary mode and a std::string let NUL bytes through, which the damaged list
// of recent files needs.
void write_file(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The menu command of that name, carried out as its item does.
void act(Application& app, const std::string& name) {
    // Kept in a local because row points into it, and must stay valid while the action changes the
    // program.
    const std::vector<AppCommand> rows = app.commands();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const AppCommand& r) { return r.name == name; });
    // A failed ASSERT leaves only this helper, not the test that called it; callers must still
    // check the state they rely on.
    ASSERT_NE(row, rows.end()) << name;
    ASSERT_TRUE(can_act(*row)) << name;
    row->act();
    app.pass();
}

// Keeps the chooser's order and marks a folder with a slash, so one comparison of vectors checks
// names, order and kind together.
std::vector<std::string> names_listed(const Application& app) {
    std::vector<std::string> names;
    for (const ChooserEntry& entry : app.file_chooser().entries()) names.push_back(entry.name + (entry.folder ? "/" : ""));
    return names;
}

// Highlights the entry by the keyboard and presses Return.
void choose_by_keys(Application& app, const std::string& name) {
    const std::vector<ChooserEntry>& entries = app.file_chooser().entries();
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const ChooserEntry& e) { return e.name == name; });
    ASSERT_NE(at, entries.end()) << name << " is not listed";
    // The cast keeps the difference signed. From highlight 0 to entry 5 it is 5, five presses of
    // Down; from 5 to 1 it is -4, four presses of Up. It is worked out before any key is pressed,
    // since Return may replace the listing.
    const auto steps = at - entries.begin() - static_cast<long>(app.file_chooser().highlighted());
    for (long i = 0; i < std::abs(steps); ++i) press_key(app, steps > 0 ? Key::DOWN : Key::UP);
    press_key(app, Key::ENTER);
    app.pass();
}

// GoogleTest makes a new fixture for each test, so the environment and the boards folder are in
// place before the test body starts its first Application.
class OpenTest : public ProgramTest {
protected:
    OpenTest() {
        // The recent files go to the scratch folder, never to the user's own.
        ::setenv("XDG_STATE_HOME", (scratch.path() / "state").c_str(), 1);
        fs::create_directories(scratch.path() / "boards" / "sub");
        // A folder with a board file's extension, to tell a choice by kind from a choice by name.
        fs::create_directories(scratch.path() / "boards" / "folder.txt");
        write_file(scratch.path() / "boards" / "small.txt", SMALL_BOARD);
        // Must stay out of the listing: its extension is not one the program opens.
        write_file(scratch.path() / "boards" / "notes.md", "not a board");
        fs::copy_file(BENCHMARKS + "/maps/arena.map", scratch.path() / "boards" / "arena.map");
        fs::copy_file(BENCHMARKS + "/scenarios/arena.map.scen", scratch.path() / "boards" / "arena.map.scen");
    }
    // The environment belongs to the process, so a value left behind would point later tests at
    // this test's scratch folder.
    ~OpenTest() override { ::unsetenv("XDG_STATE_HOME"); }

    // A program whose chooser shows the boards' folder.
    void open_boards_folder(Application& app) {
        app.pass();
        act(app, "Open...");
        ASSERT_TRUE(app.file_chooser().is_open());
        choose_by_keys(app, "boards");
    }
};

TEST_F(OpenTest, TheChooserListsFoldersAndTheFilesTheProgramOpens) {
    Application app;
    open_boards_folder(app);
    EXPECT_EQ(names_listed(app),
              (std::vector<std::string>{"../", "folder.txt/", "sub/", "arena.map", "arena.map.scen", "small.txt"}));
    press_key(app, Key::BACKSPACE);
    EXPECT_EQ(app.file_chooser().entries()[app.file_chooser().highlighted()].name, "boards")
        << "back in the parent, at the folder one came from";
    press_key(app, Key::ESCAPE);
    EXPECT_FALSE(app.file_chooser().is_open());
    EXPECT_FALSE(app.window().should_close()) << "Esc closed the chooser, and must not quit";
}

// Each case opens one file in a new Application, so a board or scenario from the case before
// cannot make a check pass.
TEST_F(OpenTest, ABoardAMapAndAScenarioOpenAsFromTheCommandLine) {
    struct Case {
        std::string file;
        int rows;
        bool scenario;
    };
    const Case cases[] = {{"small.txt", 5, false}, {"arena.map", 49, false}, {"arena.map.scen", 49, true}};
    for (const Case& c : cases) {
        Application app;
        open_boards_folder(app);
        choose_by_keys(app, c.file);
        EXPECT_FALSE(app.file_chooser().is_open()) << c.file;
        EXPECT_EQ(app.board().get_rows(), c.rows) << c.file;
        EXPECT_EQ(app.scenario_shown() != nullptr, c.scenario) << c.file;
        // A scenario brings its map with it: the board's file is then arena.map, not the .scen
        // file that was chosen.
        EXPECT_EQ(fs::path(app.board().get_board_file()).filename(), fs::path(c.scenario ? "arena.map" : c.file));
    }
}

TEST_F(OpenTest, AClickOpensAFolderAndThenAFile) {
    Application app;
    app.pass();
    act(app, "Open...");
    // Looks the name up anew at each call, because the click on boards replaces the listing and
    // small.txt has an index only afterwards.
    const auto index_of = [&](const std::string& name) {
        const std::vector<ChooserEntry>& entries = app.file_chooser().entries();
        return static_cast<std::size_t>(std::find_if(entries.begin(), entries.end(), [&](const ChooserEntry& e) { return e.name == name; }) -
                                        entries.begin());
    };
    click_at(app, *app.file_chooser().entry_center(index_of("boards")));
    click_at(app, *app.file_chooser().entry_center(index_of("small.txt")));
    app.pass();
    EXPECT_EQ(app.board().get_rows(), 5);
    EXPECT_FALSE(app.file_chooser().is_open());
}

TEST_F(OpenTest, AFolderNamedLikeABoardIsEnteredNotOpened) {
    Application app;
    open_boards_folder(app);
    choose_by_keys(app, "folder.txt");
    EXPECT_TRUE(app.file_chooser().is_open());
    EXPECT_EQ(app.file_chooser().folder().filename(), "folder.txt");
}

TEST_F(OpenTest, AFifoAndAnUnreadableFileAreRefusedWithTheProgramsMessage) {
    // Opening a FIFO for plain reading waits for a writer, and there is none here, so a program
    // that tried it would hang instead of showing a message.
    ASSERT_EQ(::mkfifo((scratch.path() / "boards" / "pipe.txt").c_str(), 0644), 0);
    // The text is a well-formed 3 by 3 board, which leaves the permissions as the only ground for
    // refusing it.
    write_file(scratch.path() / "boards" / "locked.txt", "3 3\n1 0 0\n0 0 0\n0 0 2\n");
    fs::permissions(scratch.path() / "boards" / "locked.txt", fs::perms::none);
    const bool can_lock = ::access((scratch.path() / "boards" / "locked.txt").c_str(), R_OK) != 0;
    for (const std::string file : {"pipe.txt", "locked.txt"}) {
        if (file == "locked.txt" && !can_lock) continue;  // the superuser reads any file
        Application app;
        const std::string before = board_to_text(app.board());
        // Made before the file is chosen, so that it catches the message, and anew for each file,
        // so that the count of one belongs to this file alone.
        DialogRecorder dialogs;
        open_boards_folder(app);
        choose_by_keys(app, file);
        ASSERT_EQ(dialogs.messages().size(), 1U) << file;
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with these words.
        EXPECT_EQ(dialogs.messages()[0].rfind("Kan ikke åpne filen", 0), 0U) << dialogs.messages()[0];
        EXPECT_EQ(board_to_text(app.board()), before) << "a file refused changes nothing";
        EXPECT_TRUE(read_recent_files(recent_files_list()).empty()) << "a file refused is not kept";
    }
}

TEST_F(OpenTest, TheRecentFilesOutliveTheProgramAndADamagedListIsIgnored) {
    {
        // The inner scope ends the first program before the second starts, so the second can know
        // of small.txt only from what was kept on disk.
        Application app;
        open_boards_folder(app);
        choose_by_keys(app, "small.txt");
    }
    Application again;
    const std::vector<AppCommand> rows = again.commands();
    const auto recent = std::find_if(rows.begin(), rows.end(), [](const AppCommand& r) { return r.name == "  small.txt"; });
    ASSERT_NE(recent, rows.end()) << "the file opened is in the File menu after a restart";
    recent->act();
    again.pass();
    EXPECT_EQ(again.board().get_rows(), 5);

    // Damage: a NUL, control characters, relative paths, an overlong line; the one good
    // line still counts, the rest is left out, and nothing is shown to the user.
    const fs::path good = fs::absolute(scratch.path() / "boards" / "arena.map");
    // The length 10 is given because the literal starts with a NUL, which would otherwise end it
    // at once: two control bytes, seven letters and the newline.
    write_file(recent_files_list(), std::string("\x00\x01garbage\n", 10) + "relative.txt\n" + std::string(5000, 'x') +
                                        "\n" + good.string() + "\n");
    EXPECT_EQ(read_recent_files(recent_files_list()), std::vector<std::string>{good.string()});
    // The list is a plain file at this point and has to go before a folder can take its path.
    fs::remove_all(recent_files_list());
    fs::create_directories(recent_files_list());
    EXPECT_TRUE(read_recent_files(recent_files_list()).empty()) << "a folder in its place is no list";
    Application with_folder;  // and no error dialog
}

}  // namespace
