#include "Grid.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "GridException.h"
#include "SafeFile.h"
#include "ui/Palette.h"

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

// The shade of terrain of a cost from 2 to MAX_COST, and the text that reads on it.
kit::Color terrain_color(int cost) {
    const auto mix = [cost](unsigned char light, unsigned char dark) {
        return static_cast<unsigned char>(light + (dark - light) * (cost - 2) / (MAX_COST - 2));
    };
    return {mix(COLOR_TERRAIN_LIGHT.red, COLOR_TERRAIN_DARK.red), mix(COLOR_TERRAIN_LIGHT.green, COLOR_TERRAIN_DARK.green),
            mix(COLOR_TERRAIN_LIGHT.blue, COLOR_TERRAIN_DARK.blue)};
}
kit::Color terrain_text_color(int cost) {
    return cost * 2 > MAX_COST + 2 ? COLOR_TERRAIN_TEXT_LIGHT : COLOR_TERRAIN_TEXT_DARK;
}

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

// Whether a line, less the spaces and carriage return an editor may leave, is `word`.
bool line_is(std::string line, const std::string& word) {
    const auto blank = [](unsigned char ch) { return std::isspace(ch) != 0; };
    line.erase(std::remove_if(line.begin(), line.end(), blank), line.end());
    return line == word;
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

// ---- Geometry and drawing ----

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

kit::Color Grid::fill_of(int index) const {
    const CellState state = get_cell_at(index);
    const int cost = get_cost(index);
    // A cost shows as terrain while the cell is open; a search's colours cover it.
    return state == CellState::Empty && cost > UNIT_COST ? terrain_color(cost) : state_to_color(state);
}

void Grid::draw(kit::AnimationWindow& win, bool costs_written, const std::vector<kit::Color>* fills) const {
    win.setBackgroundColor(COLOR_BG);
    const BoardGeometry at = geometry();
    if (at.outlined()) {
        draw_outlined(win, at, shown_pixels(), costs_written, fills);
    } else {
        draw_as_image(win, at, shown_pixels(), 0);
    }
}

namespace {

// A board drawn beside others into a smaller area (a race's pane) is drawn as an image
// below this size already: cells of a few pixels would show little but their outlines.
constexpr double OUTLINED_PANE_CELL_MIN = 10;

}  // namespace

void Grid::draw_in(kit::AnimationWindow& win, const BoardArea& area, int image) const {
    const BoardGeometry at = geometry_in(area);
    if (at.cell >= OUTLINED_PANE_CELL_MIN) {
        draw_outlined(win, at, shown_pixels_in(area, at), /*costs_written=*/true);
    } else {
        draw_as_image(win, at, shown_pixels_in(area, at), image);
    }
}

void Grid::draw_outlined(kit::AnimationWindow& win, const BoardGeometry& at, const PixelRect& shown,
                         bool costs_written, const std::vector<kit::Color>* fills) const {
    const auto fill_at = [&](int index) {
        if (fills != nullptr) {
            const kit::Color over = (*fills)[static_cast<std::size_t>(index)];
            if (over.alpha != 0) return over;
        }
        return fill_of(index);
    };
    // Only the cells the area shows, each clipped to it.
    const int first_row = std::max(0, at.row_at(shown.top));
    const int last_row = std::min(rows - 1, at.row_at(shown.bottom - 1));
    const int first_col = std::max(0, at.column_at(shown.left));
    const int last_col = std::min(cols - 1, at.column_at(shown.right - 1));
    for (int r = first_row; r <= last_row; ++r) {
        const int top = at.row_edge(r);
        const int height = at.row_edge(r + 1) - top;
        for (int c = first_col; c <= last_col; ++c) {
            const int left = at.column_edge(c);
            const int size = std::min(height, at.column_edge(c + 1) - left);
            // The inset leaves a strip of background between neighbouring cells.
            const int space = size > 5 ? 2 : 1;
            const int edge = size - 2 * space;
            const int index = index_of(r, c);
            const kit::Point corner{left + space, top + space};
            if (corner.x >= shown.left && corner.y >= shown.top && corner.x + edge <= shown.right &&
                corner.y + edge <= shown.bottom) {
                win.draw_rectangle(corner, edge, edge, fill_at(index), COLOR_GRID_LINE);
                const int cost = get_cost(index);
                if (costs_written && cost > UNIT_COST && get_cell_at(index) != CellState::Wall &&
                    size >= COST_NUMBER_MIN_CELL) {
                    draw_cost(win, corner, edge, cost);
                }
                continue;
            }
            // Cut by the area's edge: outlined on its own sides only, so that the cut
            // shows as a cut.
            const int x0 = std::max(corner.x, shown.left);
            const int y0 = std::max(corner.y, shown.top);
            const int x1 = std::min(corner.x + edge, shown.right);
            const int y1 = std::min(corner.y + edge, shown.bottom);
            if (x1 <= x0 || y1 <= y0) continue;
            win.draw_rectangle({x0, y0}, x1 - x0, y1 - y0, COLOR_GRID_LINE);
            const int fill_x0 = x0 == corner.x ? x0 + 1 : x0;
            const int fill_y0 = y0 == corner.y ? y0 + 1 : y0;
            const int fill_x1 = x1 == corner.x + edge ? x1 - 1 : x1;
            const int fill_y1 = y1 == corner.y + edge ? y1 - 1 : y1;
            if (fill_x1 > fill_x0 && fill_y1 > fill_y0) {
                win.draw_rectangle({fill_x0, fill_y0}, fill_x1 - fill_x0, fill_y1 - fill_y0, fill_at(index));
            }
        }
    }
}

namespace {

// The board as the window last drew it as an image: a texel a cell, and the cells and
// costs the texels show, so that a frame recolours only the texels of cells that changed
// since. One for the board area, as the zoom is: whichever board is drawn there, the
// texels follow it; the panes of a race keep one each.
struct BoardImage {
    kit::TexelImage texels;
    std::vector<std::uint8_t> cells;
    std::vector<std::uint8_t> costs;  // empty while the board drawn had none
};

// The images a frame may hold at once: the board area's and one for each pane of a race.
constexpr std::size_t BOARD_IMAGES = 5;

std::array<std::optional<BoardImage>, BOARD_IMAGES>& board_images() {
    static std::array<std::optional<BoardImage>, BOARD_IMAGES> images;
    return images;
}

BoardImage& board_image(int cols, int rows, int number) {
    std::optional<BoardImage>& image = board_images().at(static_cast<std::size_t>(number));
    if (!image || image->texels.width() != cols || image->texels.height() != rows) {
        image.emplace(BoardImage{kit::TexelImage(cols, rows, kit::Color::transparent), {}, {}});
    }
    return *image;
}

}  // namespace

void Grid::forget_pane_images() {
    for (std::size_t number = 1; number < BOARD_IMAGES; ++number) board_images()[number].reset();
}

void Grid::draw_as_image(kit::AnimationWindow& win, const BoardGeometry& at, const PixelRect& shown,
                         int number) const {
    BoardImage& image = board_image(cols, rows, number);
    const auto* now = reinterpret_cast<const std::uint8_t*>(cells.data());
    const std::size_t count = cells.size();
    const auto repaint = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const int index = static_cast<int>(i);
            image.texels.set(index % cols, index / cols, fill_of(index));
        }
    };
    if (image.cells.size() != count || image.costs.empty() != costs.empty()) {
        repaint(0, count);
    } else {
        // Compared a block at a time, which the library does many bytes at once: a frame
        // in which a search coloured a few cells looks at the rest only that way.
        constexpr std::size_t BLOCK = 64;
        for (std::size_t from = 0; from < count; from += BLOCK) {
            const std::size_t length = std::min(BLOCK, count - from);
            if (std::memcmp(now + from, image.cells.data() + from, length) != 0 ||
                (!costs.empty() && std::memcmp(costs.data() + from, image.costs.data() + from, length) != 0)) {
                repaint(from, from + length);
            }
        }
    }
    image.cells.assign(now, now + count);
    image.costs = costs;
    win.draw_image(image.texels, {at.left, at.top, at.cell}, {shown.left, shown.top}, shown.right - shown.left,
                   shown.bottom - shown.top);
}

void Grid::draw_cost(kit::AnimationWindow& win, kit::Point corner, int edge, int cost) {
    // A digit of the panel's face is about 0.55 of its size wide and 1.15 high.
    const auto size = static_cast<unsigned>(edge * 6 / 10);
    const int width = static_cast<int>(size) * 55 / 100;
    const int height = static_cast<int>(size) * 115 / 100;
    win.draw_text({corner.x + (edge - width) / 2, corner.y + (edge - height) / 2}, std::to_string(cost),
                  terrain_text_color(cost), size, kit::Font::arial);
}

kit::Color Grid::state_to_color(CellState s) const {
    switch (s) {
        case CellState::Wall: return COLOR_WALL;
        case CellState::Start: return COLOR_START;
        case CellState::End: return COLOR_END;
        case CellState::Visited: return COLOR_VISITED;
        case CellState::Path: return COLOR_PATH;
        case CellState::Empty: break;
    }
    return COLOR_EMPTY;
}

// ---- File format ----

void Grid::save_to_file(const std::string& filename) const {
    if (rows > SAVED_MAX_SIDE || cols > SAVED_MAX_SIDE) {
        throw GridException(MSG_TOO_LARGE_TO_SAVE + std::to_string(cols) + " x " + std::to_string(rows));
    }
    std::ostringstream text;
    write_board(*this, text);
    save_file_safely(filename, text.str());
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
    for (int i = 0; i < rows * cols; ++i) {
        int cost = 0;
        if (!(in >> cost)) throw GridException(MSG_INCOMPLETE_GRID + filename);
        if (cost < UNIT_COST || cost > MAX_COST) throw GridException(MSG_INVALID_COST + std::to_string(cost));
        set_cost(i, cost);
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
