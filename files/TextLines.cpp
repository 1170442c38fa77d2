#include "files/TextLines.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "GridException.h"

bool has_extension(const std::string& filename, const std::string& extension) {
    std::string own = std::filesystem::path(filename).extension().string();
    for (char& c : own) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return own == extension;
}

TextLines::TextLines(std::string file) : filename(std::move(file)) {
    // Only a regular file: a FIFO would block for ever, a directory read as empty.
    std::error_code error;
    if (!std::filesystem::is_regular_file(filename, error)) {
        throw BenchmarkFileError(filename + ": not a file that can be read");
    }
    // The largest map or scenario file is a few megabytes: a far larger one is refused at
    // once rather than read for many seconds first.
    if (std::filesystem::file_size(filename, error) > MAX_BOARD_FILE_BYTES && !error) {
        throw BenchmarkFileError(filename + ": larger than " + std::to_string(MAX_BOARD_FILE_MEGABYTES) +
                                 " MB, more than any map or scenario file holds");
    }
    in.open(filename, std::ios::binary);
    if (!in) throw BenchmarkFileError(filename + ": cannot be opened");
}

std::optional<std::string> TextLines::next() {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string TextLines::next_or_fail(const std::string& expected) {
    std::optional<std::string> line = next();
    if (!line) {
        ++line_number;  // the line that is missing
        fail("the file ends where " + expected + " should be");
    }
    return std::move(*line);
}

void TextLines::fail(const std::string& problem) const {
    throw BenchmarkFileError(filename + ", line " + std::to_string(line_number) + ": " + problem);
}
