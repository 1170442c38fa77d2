#include "FontFile.h"

#include <stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "FontTables.h"

namespace kit::detail {

namespace {

// Bigger than any font of a desktop system; a bigger file is no font worth waiting for.
constexpr std::uintmax_t MAX_FONT_FILE_SIZE = 64u * 1024 * 1024;

// The table directory: a 12-byte header, then one 16-byte record per table. A file too
// short for one record holds no usable font.
constexpr std::size_t DIRECTORY_HEADER_SIZE = 12;
constexpr std::size_t TABLE_RECORD_SIZE = 16;

std::uint32_t big_endian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::optional<std::vector<unsigned char>> read_whole(const std::filesystem::path& path) {
    std::error_code error;
    // Anything but a regular file (a directory, a pipe that would block) is no font file.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MAX_FONT_FILE_SIZE) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// What stb_truetype, and so ImGui, will read without checking: the table directory of the
// first font in the file and every table it lists must lie inside the file, and what the
// rasteriser reads in them must hold together (see FontTables.h).
bool parses_as_font(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < DIRECTORY_HEADER_SIZE + TABLE_RECORD_SIZE) return false;
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0) return false;
    const std::size_t directory = static_cast<std::size_t>(offset);
    if (directory > bytes.size() - DIRECTORY_HEADER_SIZE) return false;
    const std::size_t tables = big_endian(bytes, directory + 4, 2);
    const std::size_t records = directory + DIRECTORY_HEADER_SIZE;
    if (tables == 0 || tables > (bytes.size() - records) / TABLE_RECORD_SIZE) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = records + i * TABLE_RECORD_SIZE;
        const std::uint64_t start = big_endian(bytes, record + 8, 4);
        const std::uint64_t length = big_endian(bytes, record + 12, 4);
        if (start + length > bytes.size()) return false;
    }
    return rasteriser_can_read(bytes, directory);
}

}  // namespace

std::optional<FontFile> read_first_usable_font(
    const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& path : candidates) {
        std::optional<std::vector<unsigned char>> bytes = read_whole(path);
        if (bytes && parses_as_font(*bytes)) return FontFile{path, std::move(*bytes)};
    }
    return std::nullopt;
}

}  // namespace kit::detail
