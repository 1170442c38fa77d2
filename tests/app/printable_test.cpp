// Names from outside the program shown on one line, their control characters written out,
// wherever the program shows them: the information box, a notice, the terminal.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CommandLine.h"
#include "Notice.h"
#include "Printable.h"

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
        {"cut at the end\xc2", "cut at the end\xc2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(printable(c.text), c.shown);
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

}  // namespace
