// The board drawn into the window: Grid's drawing members, here in the drawing layer, so
// that the board itself (Grid.h, Grid.cpp) needs neither the window kit nor the palette.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Grid.h"
#include "WindowKit.h"
#include "ui/CellFills.h"
#include "ui/Palette.h"

namespace {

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

}  // namespace

kit::Color Grid::fill_of(int index) const {
    const CellState state = get_cell_at(index);
    const int cost = get_cost(index);
    // A cost shows as terrain while the cell is open; a search's colours cover it.
    return state == CellState::Empty && cost > UNIT_COST ? terrain_color(cost) : state_to_color(state);
}

void Grid::draw(kit::AnimationWindow& win, bool costs_written, const CellFills* fills) const {
    win.setBackgroundColor(COLOR_BG);
    const BoardGeometry at = geometry();
    if (at.outlined()) {
        draw_outlined(win, at, shown_pixels(), costs_written, fills);
    } else {
        draw_as_image(win, at, shown_pixels(), 0, fills);
    }
}

namespace {

// The colour a view lays over a cell, if any.
std::optional<kit::Color> fill_over(const CellFills* fills, int index) {
    if (fills == nullptr) return std::nullopt;
    const kit::Color over = fills->fill(index);
    return over.alpha != 0 ? std::optional(over) : std::nullopt;
}

}  // namespace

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
                         bool costs_written, const CellFills* fills) const {
    const auto fill_at = [&](int index) { return fill_over(fills, index).value_or(fill_of(index)); };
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

// The board as the window last drew it as an image: a texel a cell, and the cells, costs
// and a view's changes the texels show, so that a frame recolours only the texels of
// cells that changed since. One for the board area, as the zoom is: whichever board is
// drawn there, the texels follow it; the panes of a race keep one each.
struct BoardImage {
    kit::TexelImage texels;
    std::vector<std::uint8_t> cells;
    std::vector<std::uint8_t> costs;    // empty while the board drawn had none
    std::vector<std::uint8_t> changes;  // empty while no view coloured the cells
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
        image.emplace(BoardImage{kit::TexelImage(cols, rows, kit::Color::transparent), {}, {}, {}});
    }
    return *image;
}

}  // namespace

void Grid::forget_pane_images() {
    for (std::size_t number = 1; number < BOARD_IMAGES; ++number) board_images()[number].reset();
}

void Grid::draw_as_image(kit::AnimationWindow& win, const BoardGeometry& at, const PixelRect& shown, int number,
                         const CellFills* fills) const {
    BoardImage& image = board_image(cols, rows, number);
    const auto* now = reinterpret_cast<const std::uint8_t*>(cells.data());
    const std::size_t count = cells.size();
    static const std::vector<std::uint8_t> no_changes;
    const std::vector<std::uint8_t>& changes = fills != nullptr && fills->changes != nullptr ? *fills->changes : no_changes;
    assert((fills == nullptr || changes.size() == count) && "a view's fills must tell their changes, a byte a cell");
    const auto repaint = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const int index = static_cast<int>(i);
            const bool own = changes.empty() || changes[i] == 0;
            image.texels.set(index % cols, index / cols,
                             own ? fill_of(index) : fill_over(fills, index).value_or(fill_of(index)));
        }
    };
    if (image.cells.size() != count || image.costs.empty() != costs.empty()) {
        repaint(0, count);
        image.cells.assign(now, now + count);
        image.costs = costs;
        image.changes = changes;
    } else {
        // Compared a block at a time, which the library does many bytes at once: a frame
        // in which a search coloured a few cells looks at the rest only that way, and
        // copies only the blocks that changed (a race draws four boards of millions). A
        // view turned on or off counts as bytes of 0 before or after, so that only the
        // cells it colours are painted anew.
        constexpr std::size_t BLOCK = 64;
        static const std::uint8_t zeros[BLOCK] = {};
        const bool view_before = !image.changes.empty();
        if (!changes.empty() && !view_before) image.changes.assign(count, 0);
        const auto view_changed = [&](std::size_t from, std::size_t length) {
            if (!changes.empty()) return std::memcmp(changes.data() + from, image.changes.data() + from, length) != 0;
            return view_before && std::memcmp(image.changes.data() + from, zeros, length) != 0;
        };
        for (std::size_t from = 0; from < count; from += BLOCK) {
            const std::size_t length = std::min(BLOCK, count - from);
            if (std::memcmp(now + from, image.cells.data() + from, length) != 0 ||
                (!costs.empty() && std::memcmp(costs.data() + from, image.costs.data() + from, length) != 0) ||
                view_changed(from, length)) {
                repaint(from, from + length);
                std::memcpy(image.cells.data() + from, now + from, length);
                if (!costs.empty()) std::memcpy(image.costs.data() + from, costs.data() + from, length);
                if (!changes.empty()) std::memcpy(image.changes.data() + from, changes.data() + from, length);
            }
        }
        if (changes.empty()) image.changes.clear();
    }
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
