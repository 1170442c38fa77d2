#pragma once

// Helpers of the board tests: routes and areas measured independently of the searches,
// and scratch directories for the file tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Boards.h"
#include "Grid.h"
#include "Utils.h"

inline std::optional<int> shortest_route(const Grid& grid, CellPos from, CellPos to) {
    const int d = distances_from(grid, from)[to.first][to.second];
    return d >= 0 ? std::optional<int>(d) : std::nullopt;
}

// The number of cells in each 4-connected area of non-wall cells.
inline std::vector<int> area_sizes(const Grid& grid) {
    std::vector<std::vector<bool>> seen(grid.get_rows(), std::vector<bool>(grid.get_cols()));
    std::vector<int> sizes;
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) {
            if (seen[r][c] || grid.get_cell(r, c) == CellState::Wall) continue;
            int size = 0;
            const auto dist = distances_from(grid, {r, c});
            for (int rr = 0; rr < grid.get_rows(); ++rr) {
                for (int cc = 0; cc < grid.get_cols(); ++cc) {
                    if (dist[rr][cc] < 0) continue;
                    seen[rr][cc] = true;
                    ++size;
                }
            }
            sizes.push_back(size);
        }
    }
    return sizes;
}

// A fresh directory under the system's temporary directory, removed with its content.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("grid_test_" + std::to_string(seed()) + "_" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Makes a directory the working directory while it lives, so that the file tests use
// the program's own relative save-file name.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// Read in text mode, so that the platform's line end reads as '\n'.
inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_text(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file) << content;
}
