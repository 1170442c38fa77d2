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
#include "Scratch.h"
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

// Read in text mode, so that the platform's line end reads as '\n'.
inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_text(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file) << content;
}
