#pragma once

// What the fuzz targets share: how a broken invariant ends the run, where a target keeps
// its files, and the comparison of two boards' cells.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Grid.h"

// Ends the run with the invariant named, so that the fuzzer keeps the input that broke it.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

// The fuzzed input and a file written from it: one pair per fuzzing process, so that
// parallel workers keep apart, removed when the process ends normally.
struct ScratchFiles {
    ScratchFiles(const std::string& target, const std::string& extension)
        : input(named(target, "input", extension)), output(named(target, "output", extension)) {}
    ~ScratchFiles() {
        std::error_code ignored;
        std::filesystem::remove(input, ignored);
        std::filesystem::remove(output, ignored);
    }
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

    std::filesystem::path input;
    std::filesystem::path output;

private:
    static std::filesystem::path named(const std::string& target, const char* role, const std::string& extension) {
        return std::filesystem::temp_directory_path() /
               (target + "_" + std::to_string(getpid()) + "_" + role + extension);
    }
};

// The same size and every cell in the same state.
inline bool same_cells(const Grid& a, const Grid& b) {
    if (a.get_rows() != b.get_rows() || a.get_cols() != b.get_cols()) return false;
    for (int r = 0; r < a.get_rows(); ++r) {
        for (int c = 0; c < a.get_cols(); ++c) {
            if (a.get_cell(r, c) != b.get_cell(r, c)) return false;
        }
    }
    return true;
}
