#pragma once

// The lines of a benchmark file (a map or a scenario), numbered from 1 as an editor shows
// them, for readers whose every complaint names the file and the line.

#include <cstddef>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "board/Printable.h"

// A map or scenario file that cannot be read: what() names the file, the line where that
// applies, and what is wrong there, already printable (Printable.h), so that a NUL or an
// escape sequence quoted from the file neither ends the message nor drives a terminal.
class BenchmarkFileError : public std::runtime_error {
public:
    explicit BenchmarkFileError(const std::string& message) : std::runtime_error(printable(message)) {}
};

// Whether `filename` ends in `extension` (".map", say), in any case of letters.
bool has_extension(const std::string& filename, const std::string& extension);

class TextLines {
public:
    // Throws BenchmarkFileError when `filename` is not a regular file that can be read.
    explicit TextLines(std::string filename);

    // The next line without its line break (a Windows "\r\n" too), or nothing at the end.
    std::optional<std::string> next();
    // The next line; at the end of the file, fails saying that `expected` is missing.
    std::string next_or_fail(const std::string& expected);
    // The number of the line last read; 0 before the first.
    std::size_t number() const { return line_number; }

    // Throws BenchmarkFileError: "FILE, line N: problem" for the line last read.
    [[noreturn]] void fail(const std::string& problem) const;

private:
    std::string filename;
    std::ifstream in;
    std::size_t line_number = 0;
};
