#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Cell.h"
#include "board/HotPath.h"
#include "board/Moves.h"
#include "mazes/MazeRecipe.h"

// The window kit, named only: the board is drawn by the drawing layer (ui/GridDrawing.cpp),
// and what a caller draws with includes the kit itself.
namespace kit {
class AnimationWindow;
struct Color;
struct Point;
}  // namespace kit
struct CellFills;

// Where the board lies in the window: fitted whole, it starts at the area's top-left
// corner and uses the largest square cells that fit the area, whole pixels where a cell
// has one at least. Zoomed in, it may reach beyond the area, which shows part of it.
inline constexpr int GRID_ORIGIN = 20;
inline constexpr int GRID_AREA_WIDTH = 980;
inline constexpr int GRID_AREA_HEIGHT = 830;

// A rectangle of the window a board is drawn into, fitted whole: the board area, or a
// part of it (a pane of a race).
struct BoardArea {
    int left = GRID_ORIGIN;
    int top = GRID_ORIGIN;
    int width = GRID_AREA_WIDTH;
    int height = GRID_AREA_HEIGHT;
};

// The sizes that resizing and the save file allow, per side. Only a demo maze may be
// larger, and a map opened in the window of another size, up to BOARD_SHOWN_MAX_SIDE.
inline constexpr int GRID_MIN_SIDE = 5;
inline constexpr int GRID_MAX_SIDE = 70;
// The board a program starts with, per side.
inline constexpr int GRID_START_SIDE = 20;
// The largest board the window shows, per side: the largest map the map reader takes.
inline constexpr int BOARD_SHOWN_MAX_SIDE = 2048;
// Cells smaller than this, in pixels, are drawn as an image, a texel a cell, without
// outlines: a rectangle each would cost far more than the display's frame allows, and an
// outline would leave no colour inside.
inline constexpr double OUTLINED_CELL_MIN = 5;
// The largest a cell gets when zooming in, in pixels, unless the fitted board's are
// larger already.
inline constexpr double ZOOMED_CELL_MAX = 64;

// How the window shows the board: `factor` times as large as the whole board fitted
// into its area, moved by (pan_x, pan_y) pixels. One for the window, whichever board it
// shows: the board as it stands and a copy of it at a step of a recorded run are drawn
// alike, and a board of another size is shown by the same rule. The window's own state,
// not the board's: zooming changes neither the board nor a search.
struct BoardZoom {
    double factor = 1;
    double pan_x = 0;
    double pan_y = 0;
    bool fitted() const { return factor == 1 && pan_x == 0 && pan_y == 0; }
};
inline BoardZoom board_zoom;

// Where the cells of a board lie in the window: cell (r, c) covers the square of side
// `cell` at (left + c * cell, top + r * cell), and a pixel belongs to the cell its
// middle lies in.
struct BoardGeometry {
    double cell = 1;
    double left = GRID_ORIGIN;
    double top = GRID_ORIGIN;
    // The first pixel column (row) of column c (row r); for c = cols, the first after.
    int column_edge(int c) const;
    int row_edge(int r) const;
    // The column (row) whose cells pixel column x (row y) shows; may lie off the board.
    int column_at(int x) const;
    int row_at(int y) const;
    // Whether cells are drawn as outlined rectangles rather than an image.
    bool outlined() const { return cell >= OUTLINED_CELL_MIN; }
};

// What entering a cell costs: 1 unless a cost was painted on it, at most MAX_COST.
inline constexpr int UNIT_COST = 1;
inline constexpr int MAX_COST = 9;
// The costs a user paints and generated terrain has: each step dearer by about half again
// or more, so that a detour around a patch is worth seeing.
inline constexpr int TERRAIN_COSTS[] = {2, 3, 5, 9};
// The smallest cell, in pixels, that has room for its cost written on it.
inline constexpr int COST_NUMBER_MIN_CELL = 16;

class GridView;

// Throws GridException unless `filename` names a regular file (links followed) that is
// not larger than any board or map file: what a file must be before it is read as one.
void check_board_file_readable(const std::string& filename);
// Makes `content` the whole of `filename` as write_file_safely does (SafeFile.h). Throws
// GridException, naming the file, when it cannot be written; an existing file is then
// left as it was.
void save_file_safely(const std::string& filename, const std::string& content);

// The four unit steps in the order every neighbour scan takes them: up, down, left, right
// (the first four of STEPS).
inline constexpr std::array<CellPos, 4> direc{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
static_assert(direc[0] == STEPS[0] && direc[1] == STEPS[1] && direc[2] == STEPS[2] && direc[3] == STEPS[3]);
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
    // The side of a cell when the whole board is fitted, in whole pixels; 0 for a board
    // too large for a pixel a cell.
    int get_cell_size() const { return cell_size; }
    // Where the window shows the cells, zoomed as board_zoom says.
    BoardGeometry geometry() const;
    // The pixels of the board area that show cells: its own rectangle, clipped to the
    // area.
    struct PixelRect {
        int left;
        int top;
        int right;
        int bottom;
    };
    PixelRect shown_pixels() const;
    // Where the cells lie fitted whole into `area`, unzoomed: whole pixels where a cell
    // has one at least, as in the board area.
    BoardGeometry geometry_in(const BoardArea& area) const;
    int get_current_demo() const { return current_demo; }
    void set_current_demo(int d) { current_demo = d; }
    // The board file the board was opened from (on the command line or by a drop), as
    // given; empty when it came from no such file. Copies carry it, so that an undo brings
    // it back with the board.
    const std::string& get_board_file() const { return board_file; }
    void set_board_file(std::string file) { board_file = std::move(file); }
    // What the board was generated from, when a generator with a seed made it (not the
    // default maze, whose numbers come from the process's sequence); copies carry it too.
    const std::optional<MazeRecipe>& get_maze_recipe() const { return maze_recipe; }
    void set_maze_recipe(std::optional<MazeRecipe> recipe) { maze_recipe = recipe; }

    CellState get_cell(int r, int c) const { return get_cell_at(index_of(r, c)); }
    void set_cell(int r, int c, CellState s) { set_cell_at(index_of(r, c), s); }

    int index_of(int r, int c) const { return r * cols + c; }
    CellState get_cell_at(int index) const { return static_cast<CellState>(cells[slot(index)]); }
    void set_cell_at(int index, CellState s) {
        const CellState was = get_cell_at(index);
        cells[slot(index)] = stored(s);
        if (was != s) keep_count(index, was, s);
        revision.count_change();
    }
    // As set_cell_at, for a search colouring cells Visited or Path in its innermost loop:
    // the change is not counted here, the search counts its whole run as one
    // (PathfinderBase::search). A search never marks a start or an end, nor over one.
    void mark_at(int index, CellState s) {
        const CellState was = get_cell_at(index);
        assert(!is_start_or_end(was) && !is_start_or_end(s) && "a search marks neither start nor end");
        cells[slot(index)] = stored(s);
        visited_cells += static_cast<int>(s == CellState::Visited) - static_cast<int>(was == CellState::Visited);
    }

    // A number that changes whenever this board's cells or costs may have changed (an
    // edit, a search's run, another board assigned over it) and only grows: while it
    // stands, the cells and the costs are as they were. What follows the board (the run
    // kept for looking back) asks it instead of comparing every cell each frame.
    std::uint64_t get_revision() const { return revision.value(); }
    // Counts a change made through mark_at.
    void count_marks() { revision.count_change(); }
    // A number that changes whenever a cell becomes or stops being a wall, or the board is
    // made anew: what follows only the walls (a search's tables precomputed for a map)
    // asks it. Numbered in one sequence for every board of the program, so that two boards
    // with the same number (a copy and its original) have the same size and walls.
    std::uint64_t get_walls_version() const { return walls_version; }

    // ---- What a search asks of the board ----
    bool in_bounds(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    // Whether a route may enter a cell: anything but a wall.
    static bool enterable(CellState s) { return s != CellState::Wall; }
    bool can_enter(int index) const { return enterable(get_cell_at(index)); }
    // The board as a search's innermost loop reads it (neighbours, costs).
    GridView view() const;

    // ---- Costs ----
    // What entering the cell at `index` costs, UNIT_COST unless painted. A cost is kept
    // apart from the cell's state: a search's marks never change it.
    int get_cost(int index) const { return costs.empty() ? UNIT_COST : costs[slot(index)]; }
    // A cost from UNIT_COST to MAX_COST.
    void set_cost(int index, int cost);
    // Whether any cell costs more than UNIT_COST.
    bool has_costs() const { return costly_cells > 0; }
    // Every cell back to UNIT_COST.
    void clear_costs() {
        costs.clear();
        costly_cells = 0;
        revision.count_change();
    }

    // The first Start (End) cell in row-major order. Kept through every change of a cell,
    // so that a search, which needs both, pays nothing for them however large the board.
    std::optional<CellPos> find_start() const { return position(starts.first); }
    std::optional<CellPos> find_end() const { return position(ends.first); }
    int count_state(CellState s) const;
    // The cells now Visited, kept as count_state(CellState::Visited) would count them.
    int visited_count() const { return visited_cells; }
    // Turns every Visited cell Empty.
    void clear_visited();
    // The same where every Visited cell is among `marked` (a run's own marks, with nothing
    // left by an earlier run): only those cells are looked at.
    void clear_visited(const int* marked, std::size_t count);

    // Every cell Empty; size and demo number stay.
    void reset() override;
    // Square board of rows + delta per side, clamped to the allowed sizes, all Empty.
    void resize(int delta);
    // The right-button rule: remove a start or end, else place the missing start, else
    // the missing end.
    void right_click(int r, int c);

    // Clears the window to the background and draws every cell; does not show the frame.
    void draw(kit::AnimationWindow& win) const override { draw(win, true); }
    // The same, the costs written on their cells or not: a frame's texts lie over all of
    // its rectangles, so a cost written would show through a page drawn over the board.
    void draw(kit::AnimationWindow& win, bool costs_written) const { draw(win, costs_written, nullptr); }
    // With `fills` (ui/CellFills.h): a colour a cell, which the cell is filled with in place
    // of its own where it is not transparent, outlined or as an image (a view of a run
    // colours cells so, without a rectangle of its own over each).
    void draw(kit::AnimationWindow& win, bool costs_written, const CellFills* fills) const;
    // The cell under window pixel (mx, my), or nothing off the board or off its area.
    std::optional<CellPos> cell_at_pos(int mx, int my) const;
    // Draws every cell fitted whole into `area`, without clearing the window, the costs
    // written. Cells too small for outlines are painted into the window's board image
    // number `image` (1 and up; 0 is the board area's), so that boards drawn side by side
    // in one frame keep an image each.
    void draw_in(kit::AnimationWindow& win, const BoardArea& area, int image) const;
    // Lets the images of boards drawn side by side go (a large map's are many megabytes
    // each), once none is drawn any more.
    static void forget_pane_images();

    // Writes as write_file_safely does (SafeFile.h), and as text_to_save says: a file that
    // holds this board already keeps its bytes, another keeps its line ends. Throws
    // GridException when the file cannot be written; an existing file is then left as it was.
    void save_to_file(const std::string& filename) const;
    // Throws GridException on an unreadable or invalid file, or one that is not a regular
    // file.
    void load_from_file(const std::string& filename);
    // Carves a maze around the placed start and end, its random choices by rand(); throws
    // std::runtime_error when either is missing, before changing anything.
    void generate_maze();
    // The same maze, each random choice among n candidates made by pick(n), from 0 to n - 1.
    void generate_maze(const std::function<int(int)>& pick);
    // Adopts the maze's size and cells, whatever the size.
    void load_demo_maze(const Maze& maze);

private:
    friend class GridView;
    // A cell's state in one byte. An enumeration rather than a plain byte: the compiler
    // must assume that a store through a plain byte may change any other value, and the
    // searches, which colour cells as they go, would then reload their tables each time.
    enum class StoredState : std::uint8_t {};

    static std::size_t slot(int index) { return static_cast<std::size_t>(index); }
    static constexpr StoredState stored(CellState s);
    // The cells in one state of the two a board has at most one of in use (Start, End):
    // how many there are and the first in row-major order (-1 while there is none).
    struct KeptCells {
        int count = 0;
        int first = -1;
    };
    std::optional<CellPos> position(int index) const {
        if (index < 0) return std::nullopt;
        return CellPos{index / cols, index % cols};
    }
    // Keeps the counts and the first start and end after the cell at `index` went from
    // `was` to `now`.
    void keep_count(int index, CellState was, CellState now);
    void join(KeptCells& kept, int index);
    void leave(KeptCells& kept, CellState state, int index);
    // All cells Empty, at a new size.
    void refill(int row_count, int col_count);
    void compute_cell_size();
    // The block of costs a board file may carry after its letters; every cell costs
    // UNIT_COST where there is none.
    void read_costs(std::istream& in, const std::string& filename);
    kit::Color state_to_color(CellState s) const;
    // The colour a cell is filled with: its state's, or the terrain's of its cost.
    kit::Color fill_of(int index) const;
    // The pixels of `area` that show cells, placed as `at` says.
    PixelRect shown_pixels_in(const BoardArea& area, const BoardGeometry& at) const;
    void draw_outlined(kit::AnimationWindow& win, const BoardGeometry& at, const PixelRect& shown,
                       bool costs_written, const CellFills* fills = nullptr) const;
    void draw_as_image(kit::AnimationWindow& win, const BoardGeometry& at, const PixelRect& shown, int image,
                       const CellFills* fills = nullptr) const;
    // Writes a cell's cost on it, centred in the square of side `edge` at `corner`.
    static void draw_cost(kit::AnimationWindow& win, kit::Point corner, int edge, int cost);

    int rows = 0;
    int cols = 0;
    // Row by row, one byte per cell: a whole board is a few kilobytes, which keeps the
    // copies for undo and the passes over it (finding the ends, clearing the marks) cheap.
    std::vector<StoredState> cells;
    // The cost of each cell, row by row; empty while every cell costs UNIT_COST, so that a
    // board nobody painted costs nothing more to copy or to search.
    std::vector<std::uint8_t> costs;
    int costly_cells = 0;  // cells that cost more than UNIT_COST
    KeptCells starts;
    KeptCells ends;
    int visited_cells = 0;
    std::uint64_t walls_version = 0;
    // Gives the board a walls version no board had before.
    void count_walls_change();

    // The board's count of changes. A board assigned over this one takes a count above
    // both its own and the other's: the count of one board never goes back, so the same
    // count always means the same cells.
    class Revision {
    public:
        Revision() = default;
        Revision(const Revision&) = default;
        Revision& operator=(const Revision& other) {
            count = std::max(count, other.count) + 1;
            return *this;
        }
        void count_change() { ++count; }
        std::uint64_t value() const { return count; }

    private:
        std::uint64_t count = 0;
    };
    Revision revision;
    int cell_size = 0;
    int current_demo = -1;
    std::string board_file;
    std::optional<MazeRecipe> maze_recipe;
};

constexpr Grid::StoredState Grid::stored(CellState s) {
    assert(static_cast<unsigned>(s) <= static_cast<unsigned>(max_state) &&
           "a cell can only hold one of the six states; convert other values with "
           "char_to_state or check them as the file loader does");
    return static_cast<StoredState>(s);
}

// The board as a search's innermost loop reads it: its bounds and its tables held as plain
// values, which the compiler keeps in registers while the search writes its own tables
// (read through the Grid, each would be loaded again after every such write). Valid
// while the board keeps its size and its costs.
class GridView {
public:
    explicit GridView(const Grid& grid)
        : cells(grid.cells.data()),
          costs(grid.costs.empty() ? nullptr : grid.costs.data()),
          row_count(grid.rows),
          col_count(grid.cols) {}

    int rows() const { return row_count; }
    int cols() const { return col_count; }
    int index_of(int r, int c) const { return r * col_count + c; }
    bool in_bounds(int r, int c) const { return r >= 0 && r < row_count && c >= 0 && c < col_count; }
    CellState state(int index) const { return static_cast<CellState>(cells[index]); }
    bool can_enter(int index) const { return Grid::enterable(state(index)); }

    // Whether step (dr, dc) from (row, col) stays on the board. With the step known at
    // compile time, as in the unrolled neighbour scans, a unit step is one comparison and
    // a diagonal two.
    SEARCH_INLINE bool step_stays_inside(int row, int col, int dr, int dc) const {
        return (dr >= 0 || row > 0) && (dr <= 0 || row + 1 < row_count) && (dc >= 0 || col > 0) &&
               (dc <= 0 || col + 1 < col_count);
    }

    // Calls visit(step, next_index) for each neighbour of (row, col) that the rule lets a
    // route step to, in STEPS order, until a call answers true (then true). Whether the
    // neighbour itself can be entered is left to the visitor, which usually asks its own
    // marks first; a diagonal is offered only as the rule allows past the two cells beside
    // it.
    template <Moves M, class Visit>
    SEARCH_INLINE bool for_each_step(int row, int col, Visit visit) const {
        // Unrolled at compile time: each step's offset is a constant and its bounds test a
        // comparison or two.
        return visit_steps<M>(row, col, visit, std::make_index_sequence<step_count(M)>{});
    }

    // What a step onto the cell at `to` costs: the cell's cost, sqrt(2) times that for a
    // diagonal.
    double step_cost(int to, bool diagonal) const {
        const double cost = costs == nullptr ? UNIT_COST : costs[to];
        return diagonal ? cost * DIAGONAL_FACTOR : cost;
    }

    // Whether the rule lets a diagonal (dr, dc) from `index` pass the two cells beside it.
    template <Moves M>
    SEARCH_INLINE bool diagonal_allowed(int index, int dr, int dc) const {
        if constexpr (M == Moves::EightAlways) {
            return true;
        } else {
            const bool vertical_open = can_enter(index + dr * col_count);
            const bool horizontal_open = can_enter(index + dc);
            if constexpr (M == Moves::EightNoCornerCutting) return vertical_open && horizontal_open;
            return vertical_open || horizontal_open;
        }
    }

private:
    template <Moves M, class Visit, std::size_t... S>
    SEARCH_INLINE bool visit_steps(int row, int col, Visit& visit, std::index_sequence<S...>) const {
        const int index = row * col_count + col;
        return (visit_step<M, S>(row, col, index, visit) || ...);
    }
    template <Moves M, std::size_t S, class Visit>
    SEARCH_INLINE bool visit_step(int row, int col, int index, Visit& visit) const {
        constexpr int dr = STEPS[S].first;
        constexpr int dc = STEPS[S].second;
        if (!step_stays_inside(row, col, dr, dc)) return false;
        if constexpr (is_diagonal(S)) {
            if (!diagonal_allowed<M>(index, dr, dc)) return false;
        }
        return visit(static_cast<int>(S), index + dr * col_count + dc);
    }

    const Grid::StoredState* cells;
    const std::uint8_t* costs;
    int row_count;
    int col_count;
};

inline GridView Grid::view() const { return GridView(*this); }
