#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Cell.h"
#include "WindowKit.h"

// Where the board lies in the window: it always starts at the area's top-left corner and
// uses the largest square cells that fit the area.
inline constexpr int GRID_ORIGIN = 20;
inline constexpr int GRID_AREA_WIDTH = 980;
inline constexpr int GRID_AREA_HEIGHT = 830;

// The sizes that resizing and the save file allow, per side. Only a demo maze may be
// larger.
inline constexpr int GRID_MIN_SIDE = 5;
inline constexpr int GRID_MAX_SIDE = 70;

// The four unit steps in the order every neighbour scan takes them: up, down, left, right.
inline constexpr std::array<CellPos, 4> direc{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
// The maze generator's two-cell steps: up, down, left, right.
inline constexpr std::array<CellPos, 4> direc_gen{{{-2, 0}, {2, 0}, {0, -2}, {0, 2}}};

class GridBase {
public:
    virtual void draw(kit::AnimationWindow& win) const = 0;
    virtual void reset() = 0;
    virtual ~GridBase() = default;
};

// The board: rows by cols cells addressed as (row, column), or by their row-major index
// r * cols + c where a caller keeps flat tables over the board (the searches). Accessors
// do not check indices; every caller stays inside the board. Copies are deep and
// independent, which is what the one-level undo relies on.
class Grid : public GridBase {
public:
    Grid(int rows, int cols);

    int get_rows() const { return rows; }
    int get_cols() const { return cols; }
    int get_cell_size() const { return cell_size; }
    int get_current_demo() const { return current_demo; }
    void set_current_demo(int d) { current_demo = d; }
    // The board file the board was opened from (on the command line or by a drop), as
    // given; empty when it came from no such file. Copies carry it, so that an undo brings
    // it back with the board.
    const std::string& get_board_file() const { return board_file; }
    void set_board_file(std::string file) { board_file = std::move(file); }

    CellState get_cell(int r, int c) const { return get_cell_at(index_of(r, c)); }
    void set_cell(int r, int c, CellState s) { set_cell_at(index_of(r, c), s); }

    int index_of(int r, int c) const { return r * cols + c; }
    CellState get_cell_at(int index) const { return static_cast<CellState>(cells[slot(index)]); }
    void set_cell_at(int index, CellState s) { cells[slot(index)] = stored(s); }

    // The first Start (End) cell in row-major order.
    std::optional<CellPos> find_start() const;
    std::optional<CellPos> find_end() const;
    int count_state(CellState s) const;
    // Turns every Visited cell Empty.
    void clear_visited();

    // Every cell Empty; size and demo number stay.
    void reset() override;
    // Square board of rows + delta per side, clamped to the allowed sizes, all Empty.
    void resize(int delta);
    // The right-button rule: remove a start or end, else place the missing start, else
    // the missing end.
    void right_click(int r, int c);

    // Clears the window to the background and draws every cell; does not show the frame.
    void draw(kit::AnimationWindow& win) const override;
    // The cell under window pixel (mx, my), or nothing off the board.
    std::optional<CellPos> cell_at_pos(int mx, int my) const;

    // Writes as write_file_safely does (SafeFile.h). Throws GridException when the file
    // cannot be written; an existing file is then left as it was.
    void save_to_file(const std::string& filename) const;
    // Throws GridException on an unreadable or invalid file, or one that is not a regular
    // file.
    void load_from_file(const std::string& filename);
    // Carves a maze around the placed start and end; throws std::runtime_error when
    // either is missing, before changing anything.
    void generate_maze();
    // Adopts the maze's size and cells, whatever the size.
    void load_demo_maze(const Maze& maze);

private:
    // A cell's state in one byte. An enumeration rather than a plain byte: the compiler
    // must assume that a store through a plain byte may change any other value, and the
    // searches, which colour cells as they go, would then reload their tables each time.
    enum class StoredState : std::uint8_t {};

    static std::size_t slot(int index) { return static_cast<std::size_t>(index); }
    static constexpr StoredState stored(CellState s);
    // The first cell in state s, in row-major order.
    std::optional<CellPos> first_cell(CellState s) const;
    // All cells Empty, at a new size.
    void refill(int row_count, int col_count);
    void compute_cell_size();
    kit::Color state_to_color(CellState s) const;

    int rows = 0;
    int cols = 0;
    // Row by row, one byte per cell: a whole board is a few kilobytes, which keeps the
    // copies for undo and the passes over it (finding the ends, clearing the marks) cheap.
    std::vector<StoredState> cells;
    int cell_size = 0;
    int current_demo = -1;
    std::string board_file;
};

constexpr Grid::StoredState Grid::stored(CellState s) {
    assert(static_cast<unsigned>(s) <= static_cast<unsigned>(max_state) &&
           "a cell can only hold one of the six states; convert other values with "
           "char_to_state or check them as the file loader does");
    return static_cast<StoredState>(s);
}
