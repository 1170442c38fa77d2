// Names from outside the program shown on one line, their control characters written out,
// wherever the program shows them: the information box, a notice, the terminal.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AppDriver.h"
#include "Boards.h"
#include "app/CommandLine.h"
#include "ui/Notice.h"
#include "board/Printable.h"
#include "ui/Commands.h"

namespace {

TEST(Printable, ControlCharactersAreEscapedAndEverythingElseKept) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"exercise.txt", "exercise.txt"},
        {"øving æ å µ.txt", "øving æ å µ.txt"},
        {"C:\\boards\\a.txt", "C:\\boards\\a.txt"},
        {"two\nlines.txt", "two\\nlines.txt"},
        {"tab\there\r", "tab\\there\\r"},
        {"\x1b[2Jclear.txt", "\\x1b[2Jclear.txt"},
        {std::string("nul\0.txt", 8), "nul\\x00.txt"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"csi\xc2\x9b" "2J next\xc2\x85", "csi\\u009b2J next\\u0085"},
        {"nbsp\xc2\xa0 ok", "nbsp\xc2\xa0 ok"},
        {"emoji \xf0\x9f\x97\xba map", "emoji \xf0\x9f\x97\xba map"},
        {"last \xf4\x8f\xbf\xbf one", "last \xf4\x8f\xbf\xbf one"},
        // Bytes that are no part of a well-formed UTF-8 sequence: shown by their value.
        {"cut at the end\xc2", "cut at the end\\xc2"},
        {"nope\xe5xt", "nope\\xe5xt"},
        {"Latin-1 \xf8ving.txt", "Latin-1 \\xf8ving.txt"},
        {"stray \x85 continuation", "stray \\x85 continuation"},
        {"overlong \xc0\xaf slash", "overlong \\xc0\\xaf slash"},
        {"overlong \xe0\x80\xaf three", "overlong \\xe0\\x80\\xaf three"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
        {"lead \xf5\x80", "lead \\xf5\\x80"},
        {"three cut \xe2\x82 short", "three cut \\xe2\\x82 short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(printable(c.text), c.shown);
        // What is shown once is shown alike again: a message escaped where it is made
        // passes unchanged where it is shown.
        EXPECT_EQ(printable(c.shown), c.shown);
    }
}

TEST(Printable, ANoticeShowsANameOnOneLine) {
    Notice notice;
    notice.show("Lagret: two\nlines\x1b[31m.txt", Notice::Clock::now());
    EXPECT_EQ(notice.text(), "Lagret: two\\nlines\\x1b[31m.txt");
}

TEST(Printable, TheTerminalGetsTheRefusedNameEscaped) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = run_without_window(
        parse_command_line({"--compare", "gone\n\x1b[2J.txt"}), out, err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(), "Kan ikke åpne filen: gone\\n\\x1b[2J.txt\n");
}

// A refused file's message, in the window's error box and on the terminal: the same
// text, whole past a NUL, with nothing raw.
class RefusedFile : public ProgramTest {};

TEST_F(RefusedFile, TheBoxAndTheTerminalShowTheSameEscapedMessage) {
    using namespace std::string_literals;
    std::ofstream("nul.map") << "type octile\nheight 2\nwid\0th 2\nmap\n..\n..\n"s;
    const struct {
        std::string file;
        std::string terminal;  // what --compare prints
        std::string box;       // what the window shows
    } cases[] = {
        {"nul.map", "nul.map, line 3: expected 'width N', found 'wid\\x00th 2'",
         "Ugyldig kartfil: nul.map, line 3: expected 'width N', found 'wid\\x00th 2'"},
        {"nope\xe5xt.txt", "Kan ikke åpne filen: nope\\xe5xt.txt", "Kan ikke åpne filen: nope\\xe5xt.txt"},
        {"nope\xe5xt.map", "nope\\xe5xt.map: not a file that can be read",
         "Kan ikke åpne filen: nope\\xe5xt.map"},
    };
    const std::unique_ptr<kit::AnimationWindow> win = make_test_window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run_without_window(parse_command_line({"--compare", c.file}), out, err), 1);
        EXPECT_EQ(err.str(), c.terminal + "\n");

        DialogRecorder dialogs;
        Grid grid(5, 5);
        Grid backup(5, 5);
        showing_errors(*win, [&] { open_board_file(c.file, grid, backup); });
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.box});
    }
}

}  // namespace
