// The kit's choice of font file: a file that cannot be read or parsed is passed over for
// the next candidate, and with none left the kit falls back to its built-in font, instead
// of the GUI library stopping the program on it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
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

// ---- Damaged faces: the rasteriser must never see one it cannot read ----

using Bytes = std::vector<unsigned char>;

Bytes bytes_of(const fs::path& path) {
    const std::string content = content_of(path);
    return Bytes(content.begin(), content.end());
}

void write_bytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t read_u32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Where a table of a font with one face lies: its offset and length.
std::pair<std::size_t, std::size_t> table_of(const Bytes& font, const std::string& tag) {
    const std::size_t tables = std::size_t{font[4]} << 8 | font[5];
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (std::string(font.begin() + static_cast<long>(record), font.begin() + static_cast<long>(record) + 4) == tag) {
            return {read_u32(font, record + 8), read_u32(font, record + 12)};
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return {0, 0};
}

// Bakes the face the kit would choose among the candidates, as the kit bakes it at its two
// commonest scales, in a child process: true when the child ended normally. A face the
// checks let through and the atlas cannot take ends the child, not the test.
bool bakes_in_a_child(const std::vector<fs::path>& candidates) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        std::optional<kit::detail::FontFile> face = kit::detail::read_first_usable_font(candidates);
        for (float size : {16.0f, 32.0f}) {
            ImFontAtlas atlas;
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false;
            if (face) {
                atlas.AddFontFromMemoryTTF(face->bytes.data(), static_cast<int>(face->bytes.size()),
                                           size, &config);
            } else {
                atlas.AddFontDefault(&config);
            }
            if (!atlas.Build()) _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(BrokenFonts, TheInstalledFacesPassTheRasterisersChecks) {
    for (const fs::path& face : {LIBERATION, DEJAVU}) {
        SCOPED_TRACE(face.string());
        const auto font = kit::detail::read_first_usable_font({face});
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->path, face);
    }
}

TEST_F(BrokenFonts, AFaceWithDamagedTablesIsPassedOverOrBakesSafely) {
    const Bytes real = bytes_of(LIBERATION);
    const fs::path damaged = scratch.path() / "damaged.ttf";

    // Damage aimed at what the rasteriser trusts, each refused.
    stbtt_fontinfo info;
    ASSERT_NE(stbtt_InitFont(&info, real.data(), 0), 0);
    const std::size_t a = static_cast<std::size_t>(stbtt_FindGlyphIndex(&info, 'A'));
    const std::size_t loca = table_of(real, "loca").first;
    // An entry of loca: a glyph's outline's offset in glyf, in 2 or 4 bytes.
    const std::size_t entry = info.indexToLocFormat == 0 ? 2 : 4;
    std::size_t a_offset = 0;
    for (std::size_t i = 0; i < entry; ++i) a_offset = a_offset << 8 | real[loca + entry * a + i];
    if (entry == 2) a_offset *= 2;
    const std::size_t a_outline = table_of(real, "glyf").first + a_offset;
    ASSERT_EQ(real[info.index_map + 1], 4) << "this fixture expects a format 4 character map";
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
    } aimed[] = {
        {"the box of 'A' turned inside out (xMin > xMax)",
         [&](Bytes& f) {
             const unsigned char x_min_then_x_max[] = {0x10, 0x00, 0x00, 0x00};  // 4096, 0
             f[a_outline + 2] = x_min_then_x_max[0];
             f[a_outline + 3] = x_min_then_x_max[1];
             f[a_outline + 6] = x_min_then_x_max[2];
             f[a_outline + 7] = x_min_then_x_max[3];
         }},
        {"the outline of 'A' before that of the glyph before it (loca)",
         [&](Bytes& f) { for (std::size_t i = 0; i < entry; ++i) f[loca + entry * a + i] = 0xFF; }},
        {"the character map's search fields", [&](Bytes& f) { f[info.index_map + 8] = 0xFF; }},
        {"the character map's segment count", [&](Bytes& f) { f[info.index_map + 6] = 0xFF; }},
    };
    for (const auto& c : aimed) {
        SCOPED_TRACE(c.what);
        Bytes font = real;
        c.damage(font);
        write_bytes(damaged, font);
        const auto chosen = kit::detail::read_first_usable_font({damaged, DEJAVU});
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->path, DEJAVU);
        EXPECT_TRUE(bakes_in_a_child({damaged, DEJAVU}));
    }

    // Tables emptied: every glyph reads well and draws nothing, in either face.
    for (const fs::path& face : {LIBERATION, DEJAVU}) {
        const Bytes whole = bytes_of(face);
        for (const std::string tag : {"glyf", "loca"}) {
            SCOPED_TRACE(face.filename().string() + ", its " + tag + " table zeroed");
            const auto [offset, length] = table_of(whole, tag);
            Bytes font = whole;
            std::fill(font.begin() + static_cast<long>(offset), font.begin() + static_cast<long>(offset + length), 0);
            write_bytes(damaged, font);
            const fs::path other = face == LIBERATION ? DEJAVU : LIBERATION;
            const auto chosen = kit::detail::read_first_usable_font({damaged, other});
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(chosen->path, other);
            EXPECT_FALSE(kit::detail::read_first_usable_font({damaged}).has_value()) << "then the built-in font";
        }
    }
    // The outline of 'A' alone emptied: it would be the one blank letter.
    {
        Bytes font = real;
        font[a_outline] = 0;
        font[a_outline + 1] = 0;
        write_bytes(damaged, font);
        EXPECT_EQ(kit::detail::read_first_usable_font({damaged, DEJAVU})->path, DEJAVU);
    }

    // About 5% of a table's bytes overwritten at random, the table directory intact:
    // whatever the checks decide, baking never ends the program.
    for (const std::string tag : {"glyf", "loca", "cmap"}) {
        const auto [offset, length] = table_of(real, tag);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(tag + " seed " + std::to_string(seed));
            std::mt19937 random(seed);
            Bytes font = real;
            std::uniform_int_distribution<std::size_t> where(offset, offset + length - 1);
            for (std::size_t i = 0; i < length / 20; ++i) font[where(random)] = static_cast<unsigned char>(random());
            write_bytes(damaged, font);
            EXPECT_TRUE(bakes_in_a_child({damaged, DEJAVU}));
        }
    }
}

}  // namespace
