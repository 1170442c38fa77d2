#include "Grid.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "GridException.h"
#include "files/SafeFile.h"

namespace {

// The messages the user sees when a file operation fails; each is followed by the file
// name or by the offending values.
const std::string MSG_INVALID_STATE = "Ugyldig celletilstand: ";
const std::string MSG_TOO_LARGE_TO_SAVE = "Brettet er for stort for lagringsfilen (høyst " +
                                          std::to_string(GRID_MAX_SIDE) + " x " + std::to_string(GRID_MAX_SIDE) +
                                          " ruter); ingenting er lagret: ";

// The largest side the save file is written with: the format's own, and the largest demo
// maze's, which SAVE has always written (the loader refuses it: a board the format cannot
// hold). A larger board, a map's, is not written at all.
constexpr int SAVED_MAX_SIDE = 85;

// The line that opens a board file's block of cell costs, after the letters.
const std::string COSTS_HEADER = "costs";

bool side_allowed(int n) { return n >= GRID_MIN_SIDE && n <= GRID_MAX_SIDE; }

bool is_terminal(CellState s) { return s == CellState::Start || s == CellState::End; }

void write_board(const Grid& grid, std::ostream& out) {
    const int rows = grid.get_rows();
    const int cols = grid.get_cols();
    out << rows << ' ' << cols << '\n';
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c > 0) out << ' ';
            out << static_cast<int>(grid.get_cell(r, c));
        }
        out << '\n';
    }
    out << '\n';
    // The same board in the letter code, as brace-enclosed rows; the loader skips it.
    for (int r = 0; r < rows; ++r) {
        out << '{';
        for (int c = 0; c < cols; ++c) {
            if (c > 0) out << ", ";
            out << '\'' << state_to_char(grid.get_cell(r, c)) << '\'';
        }
        out << (r + 1 < rows ? "},\n" : "}");
    }
    // Costs only where a cell has one: a board without them is written as it always was.
    if (!grid.has_costs()) return;
    out << "\n\n" << COSTS_HEADER << '\n';
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c > 0) out << ' ';
            out << grid.get_cost(grid.index_of(r, c));
        }
        out << '\n';
    }
}

std::string board_text(const Grid& grid) {
    std::ostringstream text;
    write_board(grid, text);
    return text.str();
}

// Whether a line, less the spaces and carriage return an editor may leave, is `word`.
bool line_is(std::string line, const std::string& word) {
    const auto blank = [](unsigned char ch) { return std::isspace(ch) != 0; };
    line.erase(std::remove_if(line.begin(), line.end(), blank), line.end());
    return line == word;
}

// The whole of `word` as a number in decimal digits, or nothing.
std::optional<int> whole_number(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The number of lines `in` has read up to where it is now, for a message that names the
// line it reads next.
std::size_t lines_before(std::istream& in) {
    const std::istream::pos_type at = in.tellg();
    in.seekg(0);
    std::size_t lines = 0;
    for (std::string skipped; in.tellg() < at && std::getline(in, skipped);) ++lines;
    in.clear();
    in.seekg(at);
    return lines;
}

}  // namespace

void check_board_file_readable(const std::string& filename) {
    // Only a regular file (links followed) can be a save; a FIFO would block the program
    // for ever, and a directory would read as an empty file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(filename, error)) {
        throw GridException(MSG_CANNOT_OPEN + filename);
    }
    if (std::filesystem::file_size(filename, error) > MAX_BOARD_FILE_BYTES && !error) {
        throw GridException(MSG_FILE_TOO_LARGE + filename);
    }
}

void save_file_safely(const std::string& filename, const std::string& content) {
    // Every message names the file the user asked for, whatever file the write went to.
    switch (write_file_safely(filename, content)) {
        case WriteResult::Written: return;
        case WriteResult::CannotOpen: throw GridException(MSG_CANNOT_OPEN_FOR_WRITING + filename);
        case WriteResult::CannotWrite: throw GridException(MSG_CANNOT_WRITE + filename);
    }
}

Grid::Grid(int row_count, int col_count) { refill(row_count, col_count); }

void Grid::refill(int row_count, int col_count) {
    rows = row_count;
    cols = col_count;
    clear_costs();
    cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols),
                 stored(CellState::Empty));
    starts = {};
    ends = {};
    visited_cells = 0;
    count_walls_change();
    compute_cell_size();
}

void Grid::set_cost(int index, int cost) {
    assert(cost >= UNIT_COST && cost <= MAX_COST && "a cell costs from UNIT_COST to MAX_COST");
    if (costs.empty()) {
        if (cost == UNIT_COST) return;
        costs.assign(cells.size(), static_cast<std::uint8_t>(UNIT_COST));
    }
    std::uint8_t& kept = costs[slot(index)];
    costly_cells += (cost != UNIT_COST) - (kept != UNIT_COST);
    kept = static_cast<std::uint8_t>(cost);
    revision.count_change();
}

void Grid::keep_count(int index, CellState was, CellState now) {
    const auto kept_for = [this](CellState s) -> KeptCells* {
        return s == CellState::Start ? &starts : s == CellState::End ? &ends : nullptr;
    };
    if (KeptCells* left = kept_for(was)) leave(*left, was, index);
    if (KeptCells* joined = kept_for(now)) join(*joined, index);
    visited_cells += static_cast<int>(now == CellState::Visited) - static_cast<int>(was == CellState::Visited);
    if ((was == CellState::Wall) != (now == CellState::Wall)) count_walls_change();
}

void Grid::count_walls_change() {
    // Boards are edited on more than one thread at once (the scenario runner's), each its
    // own board.
    static std::atomic<std::uint64_t> versions{0};
    walls_version = ++versions;
}

void Grid::join(KeptCells& kept, int index) {
    if (++kept.count == 1 || index < kept.first) kept.first = index;
}

void Grid::leave(KeptCells& kept, CellState state, int index) {
    if (--kept.count == 0) {
        kept.first = -1;
    } else if (index == kept.first) {
        // A board may hold more than one (a board file may): the next one lies further on.
        // memchr is the fastest search for one byte the platform has.
        const void* found = std::memchr(cells.data() + index + 1, static_cast<int>(state), cells.size() - slot(index) - 1);
        kept.first = static_cast<int>(static_cast<const StoredState*>(found) - cells.data());
    }
}

int Grid::count_state(CellState s) const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), stored(s)));
}

void Grid::clear_visited() {
    constexpr StoredState visited = stored(CellState::Visited);
    constexpr StoredState empty = stored(CellState::Empty);
    revision.count_change();
    if (visited_cells == 0) return;
    visited_cells = 0;
    StoredState* const first = cells.data();
    StoredState* const last = first + cells.size();
    // A search on a large map marks few of its cells: memchr, the platform's fastest
    // search for one byte, then skips the unmarked stretches many cells at a time. Where
    // the marks lie close together, as after a search that explored most of a small board,
    // a call per mark costs more than rewriting every cell; after this many marks, the
    // rest of the board is done that way.
    std::size_t marks_left = cells.size() / 256 + 16;
    StoredState* cell = first;
    for (; marks_left > 0; --marks_left) {
        cell = static_cast<StoredState*>(std::memchr(cell, static_cast<int>(visited), static_cast<std::size_t>(last - cell)));
        if (cell == nullptr) return;
        *cell++ = empty;
    }
    // In blocks of a fixed length, without a branch, so that the compiler does each block
    // in a few vector instructions at every optimisation level: a pass over a 70 by 70
    // board then costs about a tenth of a microsecond.
    const auto clear = [&](StoredState& c) { c = c == visited ? empty : c; };
    constexpr std::size_t BLOCK = 32;
    for (; last - cell >= static_cast<std::ptrdiff_t>(BLOCK); cell += BLOCK) {
        for (std::size_t k = 0; k < BLOCK; ++k) clear(cell[k]);
    }
    for (; cell < last; ++cell) clear(*cell);
}

void Grid::clear_visited(const int* marked, std::size_t count) {
    revision.count_change();
    for (std::size_t i = 0; i < count && visited_cells > 0; ++i) {
        StoredState& cell = cells[slot(marked[i])];
        if (cell != stored(CellState::Visited)) continue;
        cell = stored(CellState::Empty);
        --visited_cells;
    }
    assert(visited_cells == 0 && "every Visited cell was among those given");
}

void Grid::reset() { refill(rows, cols); }

void Grid::resize(int delta) {
    const int side = std::clamp(rows + delta, GRID_MIN_SIDE, GRID_MAX_SIDE);
    refill(side, side);
}

void Grid::right_click(int r, int c) {
    if (is_terminal(get_cell(r, c))) {
        set_cell(r, c, CellState::Empty);
    } else if (starts.count == 0) {
        set_cell(r, c, CellState::Start);
    } else if (ends.count == 0) {
        set_cell(r, c, CellState::End);
    }
}

// ---- Geometry ----
// Drawn by the drawing layer (ui/GridDrawing.cpp).

int BoardGeometry::column_edge(int c) const { return static_cast<int>(std::ceil(left + c * cell - 0.5)); }

int BoardGeometry::row_edge(int r) const { return static_cast<int>(std::ceil(top + r * cell - 0.5)); }

int BoardGeometry::column_at(int x) const { return static_cast<int>(std::floor((x + 0.5 - left) / cell)); }

int BoardGeometry::row_at(int y) const { return static_cast<int>(std::floor((y + 0.5 - top) / cell)); }

void Grid::compute_cell_size() {
    cell_size = std::min(GRID_AREA_WIDTH / cols, GRID_AREA_HEIGHT / rows);
}

BoardGeometry Grid::geometry() const {
    // Fitted, cells keep whole pixels wherever they have one: the boards of the save file
    // and the demo mazes look as they always did.
    const double fitted = cell_size > 0 ? cell_size
                                        : std::min(static_cast<double>(GRID_AREA_WIDTH) / cols,
                                                   static_cast<double>(GRID_AREA_HEIGHT) / rows);
    return {fitted * board_zoom.factor, GRID_ORIGIN + board_zoom.pan_x, GRID_ORIGIN + board_zoom.pan_y};
}

BoardGeometry Grid::geometry_in(const BoardArea& area) const {
    const int whole = std::min(area.width / cols, area.height / rows);
    const double fitted = whole > 0 ? whole
                                    : std::min(static_cast<double>(area.width) / cols,
                                               static_cast<double>(area.height) / rows);
    return {fitted, static_cast<double>(area.left), static_cast<double>(area.top)};
}

Grid::PixelRect Grid::shown_pixels() const { return shown_pixels_in(BoardArea{}, geometry()); }

Grid::PixelRect Grid::shown_pixels_in(const BoardArea& area, const BoardGeometry& at) const {
    return {std::max(area.left, at.column_edge(0)), std::max(area.top, at.row_edge(0)),
            std::min(area.left + area.width, at.column_edge(cols)),
            std::min(area.top + area.height, at.row_edge(rows))};
}

std::optional<CellPos> Grid::cell_at_pos(int mx, int my) const {
    const PixelRect shown = shown_pixels();
    if (mx < shown.left || my < shown.top || mx >= shown.right || my >= shown.bottom) return std::nullopt;
    const BoardGeometry at = geometry();
    const int c = std::clamp(at.column_at(mx), 0, cols - 1);
    const int r = std::clamp(at.row_at(my), 0, rows - 1);
    return CellPos{r, c};
}

// ---- File format ----

void Grid::save_to_file(const std::string& filename) const {
    if (rows > SAVED_MAX_SIDE || cols > SAVED_MAX_SIDE) {
        throw GridException(MSG_TOO_LARGE_TO_SAVE + std::to_string(cols) + " x " + std::to_string(rows));
    }
    save_file_safely(filename, text_to_save(filename, board_text(*this), [&]() -> std::optional<std::string> {
                         Grid saved(GRID_MIN_SIDE, GRID_MIN_SIDE);
                         try {
                             saved.load_from_file(filename);
                         } catch (const GridException&) {
                             return std::nullopt;
                         }
                         return board_text(saved);
                     }));
}

void Grid::load_from_file(const std::string& filename) {
    check_board_file_readable(filename);
    std::ifstream in(filename);
    if (!in) throw GridException(MSG_CANNOT_OPEN + filename);

    int load_rows = 0;
    int load_cols = 0;
    if (!(in >> load_rows >> load_cols)) throw GridException(MSG_MISSING_DIMENSIONS + filename);
    if (!side_allowed(load_rows) || !side_allowed(load_cols)) {
        throw GridException(MSG_DIMENSIONS_OUT_OF_RANGE + std::to_string(load_rows) + "x" +
                            std::to_string(load_cols));
    }

    // From here on a failure leaves the new size with the cells read so far; the caller
    // keeps an undo copy from before the load.
    refill(load_rows, load_cols);

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            int value = 0;
            if (!(in >> value)) throw GridException(MSG_INCOMPLETE_GRID + filename);
            if (value < 0 || value > max_state) {
                throw GridException(MSG_INVALID_STATE + std::to_string(value));
            }
            set_cell(r, c, static_cast<CellState>(value));
        }
    }
    read_costs(in, filename);
}

void Grid::read_costs(std::istream& in, const std::string& filename) {
    // The letters that follow the numbers are skipped as before; only a line `costs`
    // after them opens the block of costs.
    std::string line;
    while (std::getline(in, line)) {
        if (line_is(line, COSTS_HEADER)) break;
    }
    if (!in) return;
    // A row per line, a cost per cell: a block of another shape would put the costs on the
    // wrong cells, and a save would write them there, so it is refused like a short one,
    // at the first line that does not fit.
    std::size_t line_number = lines_before(in);
    const auto refuse_line = [&] {
        throw GridException(MSG_INCOMPLETE_GRID + filename + ", line " + std::to_string(line_number));
    };
    for (int r = 0; r < rows; ++r) {
        ++line_number;
        if (!std::getline(in, line)) refuse_line();
        std::istringstream numbers(line);
        int c = 0;
        for (std::string word; numbers >> word; ++c) {
            const std::optional<int> cost = whole_number(word);
            if (!cost || c == cols) refuse_line();
            if (*cost < UNIT_COST || *cost > MAX_COST) throw GridException(MSG_INVALID_COST + std::to_string(*cost));
            set_cost(index_of(r, c), *cost);
        }
        if (c != cols) refuse_line();
    }
    // Blank lines may close the file, as an editor leaves them.
    while (std::getline(in, line)) {
        ++line_number;
        if (!line_is(line, "")) refuse_line();
    }
}

// ---- Maze generator ----

void Grid::generate_maze() {
    generate_maze([](int n) { return rand() % n; });
}

void Grid::generate_maze(const std::function<int(int)>& pick) {
    const auto start = find_start();
    const auto end = find_end();
    if (!start || !end) throw std::runtime_error(MSG_NEED_START_AND_END);

    for (int i = 0; i < rows * cols; ++i) {
        if (!is_terminal(get_cell_at(i))) set_cell_at(i, CellState::Wall);
    }
    // The end may lie off the lattice the walk carves; opening its neighbours joins it
    // to the passages whatever its parities.
    for (const auto& [dr, dc] : direc) {
        const int r = end->first + dr;
        const int c = end->second + dc;
        if (in_bounds(r, c) && get_cell(r, c) == CellState::Wall) set_cell(r, c, CellState::Empty);
    }

    std::vector<std::vector<bool>> visited(rows, std::vector<bool>(cols, false));
    const auto free_neighbors = [&](const CellPos& current) {
        std::vector<CellPos> found;
        for (const auto& [dr, dc] : direc_gen) {
            const int r = current.first + dr;
            const int c = current.second + dc;
            if (in_bounds(r, c) && !visited[r][c]) found.emplace_back(r, c);
        }
        return found;
    };

    std::vector<CellPos> stack{*start};
    visited[start->first][start->second] = true;
    while (!stack.empty()) {
        const CellPos current = stack.back();
        const auto neighbors = free_neighbors(current);
        if (neighbors.empty()) {
            stack.pop_back();
            continue;
        }
        const CellPos next = neighbors[static_cast<std::size_t>(pick(static_cast<int>(neighbors.size())))];
        const CellPos between{(current.first + next.first) / 2,
                              (current.second + next.second) / 2};
        for (const auto& [r, c] : {between, next}) {
            if (!is_terminal(get_cell(r, c))) set_cell(r, c, CellState::Empty);
        }
        visited[next.first][next.second] = true;
        stack.push_back(next);
    }
}

// ---- Demo mazes ----

void Grid::load_demo_maze(const Maze& maze) {
    refill(static_cast<int>(maze.size()), static_cast<int>(maze.front().size()));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) set_cell(r, c, char_to_state(maze[r][c]));
    }
}
