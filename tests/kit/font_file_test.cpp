// The kit's choice of font file: a file that cannot be read or parsed is passed over for
// the next candidate, and with none left the kit falls back to its built-in font, instead
// of the GUI library stopping the program on it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FontFile.h"
#include "Scratch.h"

namespace {

namespace fs = std::filesystem;

// Faces the program's run-time packages install (fonts-liberation, fonts-dejavu-core).
const fs::path LIBERATION = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const fs::path DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void write_file(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Broken font files of every kind, side by side in a scratch directory.
class BrokenFonts : public ::testing::Test {
protected:
    BrokenFonts() {
        write_file(empty, "");
        std::string garbage;
        for (int i = 0; i < 200; ++i) garbage += "this is no font at all ";
        write_file(not_a_font, garbage);
        const std::string real = content_of(LIBERATION);
        write_file(truncated, real.substr(0, real.size() / 2));
        // A table directory that lists a table past the end of the file.
        write_file(table_outside, std::string("\0\1\0\0\0\1\0\0\0\0\0\0", 12) +
                                      std::string("cmap\0\0\0\0\0\0\x10\0\0\0\x10\0", 16));
        fs::create_directory(directory);
    }

    TempDir scratch;
    const fs::path empty = scratch.path() / "empty.ttf";
    const fs::path not_a_font = scratch.path() / "garbage.ttf";
    const fs::path truncated = scratch.path() / "truncated.ttf";
    const fs::path table_outside = scratch.path() / "table_outside.ttf";
    const fs::path directory = scratch.path() / "directory.ttf";
    const fs::path missing = scratch.path() / "missing.ttf";
};

TEST_F(BrokenFonts, TheFirstUsableCandidateWinsAndBrokenOnesArePassedOver) {
    ASSERT_TRUE(fs::is_regular_file(LIBERATION) && fs::is_regular_file(DEJAVU))
        << "install the run-time packages: scripts/install-deps run";
    struct Case {
        const char* what;
        std::vector<fs::path> candidates;
        std::optional<fs::path> chosen;
    };
    const std::vector<Case> cases{
        {"the first of two good faces", {LIBERATION, DEJAVU}, LIBERATION},
        {"the order of the list, not of the names", {DEJAVU, LIBERATION}, DEJAVU},
        {"an empty file", {empty, DEJAVU}, DEJAVU},
        {"a file that is no font", {not_a_font, LIBERATION}, LIBERATION},
        {"a font cut short", {truncated, DEJAVU}, DEJAVU},
        {"a table outside the file", {table_outside, DEJAVU}, DEJAVU},
        {"a directory and a missing file", {directory, missing, LIBERATION}, LIBERATION},
        {"nothing usable: the built-in font",
         {empty, not_a_font, truncated, table_outside, directory, missing},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto font = kit::detail::read_first_usable_font(c.candidates);
        ASSERT_EQ(font.has_value(), c.chosen.has_value());
        if (!font) continue;
        EXPECT_EQ(font->path, *c.chosen);
        EXPECT_TRUE(std::string(font->bytes.begin(), font->bytes.end()) == content_of(*c.chosen))
            << "the whole file, read once, is what the GUI library gets";
    }
}

// Runs `check` where file permissions apply: as this user when it is not root, else in a
// child process as the unprivileged user "nobody". Nothing where neither is possible.
std::optional<bool> without_privileges(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}

TEST_F(BrokenFonts, AFileThatCannotBeReadIsPassedOver) {
    const fs::path unreadable = scratch.path() / "unreadable.ttf";
    fs::copy_file(LIBERATION, unreadable);
    fs::permissions(unreadable, fs::perms::none);
    const auto passed_over = without_privileges([&] {
        const auto font = kit::detail::read_first_usable_font({unreadable, DEJAVU});
        return font && font->path == DEJAVU;
    });
    if (!passed_over) GTEST_SKIP() << "cannot run as a user the file's permissions apply to";
    EXPECT_TRUE(*passed_over);
}

}  // namespace
