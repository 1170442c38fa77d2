/*
 * Draws what a recorded run knew at one step over the board, along with the inspector's box and
 * the timeline. Colours reach the board first, as the fills frontier_fills hands to its drawing;
 * draw_frontier_view then lays the marks on top, and draw_queue_numbers writes the numbers. These
 * share one cell geometry, square_of, and take the visible part from the board, so they agree at
 * any zoom. The timeline's drawing and its pointer lookup use the same travel for the knob and
 * must change together. No state is kept here between calls.
 */
#include "ui/SearchView.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"

namespace {

// As the board draws its cells (Grid::draw): the inset square of each where cells are
// outlined, the whole cell where they are an image's texels.
struct CellSquare {
    kit::Point corner;
    int edge;
};
CellSquare square_of(const Grid& board, const BoardGeometry& at, int index) {
    const int r = index / board.get_cols();
    const int c = index % board.get_cols();
    const int left = at.column_edge(c);
    const int top = at.row_edge(r);
    // Measured between neighbouring cell edges, taking the shorter side so that the result is
    // square, and at least one pixel.
    const int size = std::max(1, std::min(at.column_edge(c + 1) - left, at.row_edge(r + 1) - top));
    if (!at.outlined()) return {{left, top}, size};
    // An outlined cell of 20 pixels is inset by 2 on each side, leaving 16; one of 5 is inset by
    // 1, leaving 3.
    const int space = size > 5 ? 2 : 1;
    return {{left + space, top + space}, size - 2 * space};
}

// Whether the square lies wholly in the part of the board area that shows cells: the
// view marks no cell the area cuts or hides.
bool shown_whole(const Grid::PixelRect& shown, const CellSquare& square) {
    // The right and bottom of the shown part are exclusive, so a square may end exactly on them.
    return square.corner.x >= shown.left && square.corner.y >= shown.top &&
           square.corner.x + square.edge <= shown.right && square.corner.y + square.edge <= shown.bottom;
}

bool keeps_own_colour(CellState state) {
    return state == CellState::Start || state == CellState::End || state == CellState::Path ||
           state == CellState::Wall;
}

// Calls `visit` with the index of each cell the board area shows, whole or in part, in
// reading order: on the largest maps, zoomed in, a few thousand of millions.
template <typename Visit>
void for_each_cell_shown(const Grid& board, Visit visit) {
    const BoardGeometry at = board.geometry();
    const Grid::PixelRect shown = board.shown_pixels();
    const int first_row = std::max(0, at.row_at(shown.top));
    // The last visible pixel is one before the exclusive bottom. Clamping to the board keeps the
    // indices valid where the area reaches past its edge.
    const int last_row = std::min(board.get_rows() - 1, at.row_at(shown.bottom - 1));
    const int first_col = std::max(0, at.column_at(shown.left));
    const int last_col = std::min(board.get_cols() - 1, at.column_at(shown.right - 1));
    for (int r = first_row; r <= last_row; ++r) {
        for (int c = first_col; c <= last_col; ++c) visit(board.index_of(r, c));
    }
}

kit::Color view_fill(const Grid& board, const Recording::Frontier& known, int index) {
    // `known` must describe a board of the same size, since both are read with the same index.
    const Recording::CellPlace& place = known.cells[static_cast<std::size_t>(index)];
    // Comes before the frontier test, so a start, end, path or wall cell keeps its colour even
    // while it is in the frontier.
    if (place.place == Recording::Place::Unreached || keeps_own_colour(board.get_cell_at(index))) {
        return kit::Color::transparent;
    }
    if (place.place == Recording::Place::Frontier) return place.side == 1 ? COLOR_FRONTIER_FROM_END : COLOR_FRONTIER;
    return COLOR_VISITED;
}

}  // namespace

CellFills frontier_fills(const Grid& board, const Recording::Frontier& known) {
    return {[&board, &known](int index) { return view_fill(board, known, index); }, &known.place_codes};
}

void draw_frontier_view(kit::AnimationWindow& win, const Grid& board, const Recording::Frontier& known,
                        bool expanding_framed) {
    const BoardGeometry at = board.geometry();
    const Grid::PixelRect shown = board.shown_pixels();
    // parent_mark makes the same test for each cell; testing here spares the walk over all visible
    // cells when none could be marked.
    if (at.cell >= PARENT_MARK_MIN_CELL) {
        for_each_cell_shown(board, [&](int index) {
            const Recording::CellPlace& place = known.cells[static_cast<std::size_t>(index)];
            // A negative parent means the cell was reached from no other, so there is no side to
            // mark.
            if (place.place == Recording::Place::Unreached || place.parent < 0) return;
            if (const std::optional<ParentMark> mark = parent_mark(board, index, place.parent)) {
                // The mark's point is its middle while the rectangle starts at its corner, hence
                // half an edge back both ways.
                win.draw_rectangle({mark->at.x - mark->edge / 2, mark->at.y - mark->edge / 2}, mark->edge, mark->edge,
                                   COLOR_PARENT_MARK, kit::Color::transparent);
            }
        });
    }
    // Negative while no cell has been expanded at the step shown.
    if (known.last_expanded >= 0) {
        const CellSquare square = square_of(board, at, known.last_expanded);
        if (shown_whole(shown, square) && expanding_framed) {
            // Four bars round the cell: a rectangle's fill is never see-through, so a
            // framed rectangle would hide the cell's numbers' ground.
            const int bar = std::max(2, square.edge / 12);
            const kit::Point corner = square.corner;
            // Top, bottom, left and right in turn. The bars lie inside the square and overlap at
            // its corners; a square of 60 gets bars of 5, one of 16 the minimum of 2.
            win.draw_rectangle(corner, square.edge, bar, COLOR_EXPANDING, kit::Color::transparent);
            win.draw_rectangle({corner.x, corner.y + square.edge - bar}, square.edge, bar, COLOR_EXPANDING,
                               kit::Color::transparent);
            win.draw_rectangle(corner, bar, square.edge, COLOR_EXPANDING, kit::Color::transparent);
            win.draw_rectangle({corner.x + square.edge - bar, corner.y}, bar, square.edge, COLOR_EXPANDING,
                               kit::Color::transparent);
        } else if (shown_whole(shown, square)) {
            // A centred third of the square: an edge of 16 gives a mark of 5, set in by (16 - 5) /
            // 2 = 5.
            const int mark = std::max(3, square.edge / 3);
            win.draw_rectangle({square.corner.x + (square.edge - mark) / 2, square.corner.y + (square.edge - mark) / 2},
                               mark, mark, COLOR_EXPANDING, kit::Color::transparent);
        }
    }
}

bool numbers_fit(const Grid& board) { return board.geometry().cell >= QUEUE_NUMBERS_MIN_CELL; }

CellNumbersText cell_numbers_text(const QueueNumbers& numbers, const QueueOrder& order) {
    // One decimal is as much as a cell has room for.
    const auto text = [](double value) {
        char written[32];
        std::snprintf(written, sizeof written, "%.1f", value);
        std::string shown = written;
        // Whole numbers lose their decimal: 12.0 and 12.04 both read "12", while 12.5 stays. The
        // length test keeps the start position from wrapping below zero.
        if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0) shown.resize(shown.size() - 2);
        return shown;
    };
    // An f brings g and h with it into the corners; a missing h leaves its corner empty.
    if (numbers.f) return {text(*numbers.f), text(numbers.g), numbers.h ? text(*numbers.h) : std::string()};
    // Greedy best-first orders by h alone; the searches without an estimate by g.
    return {text(numbers.h && !order.orders_by_g_plus_h ? *numbers.h : numbers.g), {}, {}};
}

void draw_queue_numbers(kit::AnimationWindow& win, const Grid& board, const Recording::Frontier& known,
                        const Grid& before, const QueueOrder& order, const std::vector<ScreenBox>& keep_clear) {
    if (!numbers_fit(board)) return;
    const BoardGeometry at = board.geometry();
    const Grid::PixelRect shown = board.shown_pixels();
    // The ends are the same for every cell, so they are found once, ahead of the walk.
    const RunEnds ends = RunEnds::of(before);
    // A digit of the panel's face is about 0.55 of its size wide and 1.15 high.
    const auto width_of = [](const std::string& text, unsigned size) {
        // Multiplies before dividing to keep the fraction: 3 characters at size 18 give 2970 / 100
        // = 29 pixels.
        return static_cast<int>(text.size() * size * 55 / 100);
    };
    for_each_cell_shown(board, [&](int index) {
        if (known.cells[static_cast<std::size_t>(index)].place == Recording::Place::Unreached) return;
        const CellSquare square = square_of(board, at, index);
        if (!shown_whole(shown, square)) return;
        const ScreenBox cell_box{square.corner, square.edge, square.edge};
        // A cell that a card covers even partly gets no numbers, so the two texts never overlap.
        if (std::any_of(keep_clear.begin(), keep_clear.end(), [&](const ScreenBox& box) { return box.meets(cell_box); })) {
            return;
        }
        const CellNumbersText written = cell_numbers_text(queue_numbers(before, known, index, order, ends), order);
        // Sizes follow the square: an edge of 60 gives a key of size 18, corner numbers of size 12
        // and a key height of 20, so the key starts 20 pixels down.
        const auto key_size = static_cast<unsigned>(square.edge * 30 / 100);
        const auto corner_size = static_cast<unsigned>(square.edge * 20 / 100);
        const int key_height = static_cast<int>(key_size * 115 / 100);
        win.draw_text({square.corner.x + (square.edge - width_of(written.key, key_size)) / 2,
                       square.corner.y + (square.edge - key_height) / 2},
                      written.key, COLOR_QUEUE_NUMBERS, key_size, kit::Font::arial);
        if (!written.g.empty()) {
            win.draw_text({square.corner.x + 1, square.corner.y}, written.g, COLOR_QUEUE_NUMBERS, corner_size,
                          kit::Font::arial);
        }
        if (!written.h.empty()) {
            // Set back from the right edge by its estimated width, so a longer h grows toward g
            // and not out of the cell.
            win.draw_text({square.corner.x + square.edge - 1 - width_of(written.h, corner_size), square.corner.y},
                          written.h, COLOR_QUEUE_NUMBERS, corner_size, kit::Font::arial);
        }
    });
}

std::optional<ParentMark> parent_mark(const Grid& board, int index, int parent) {
    const BoardGeometry at = board.geometry();
    if (at.cell < PARENT_MARK_MIN_CELL) return std::nullopt;
    const CellSquare square = square_of(board, at, index);
    // A cell that the area cuts gets no mark, just as it gets no numbers.
    if (!shown_whole(board.shown_pixels(), square)) return std::nullopt;
    const int cols = board.get_cols();
    // Toward the parent, which may be further than a step away (a jump point's).
    const int dr = (parent / cols > index / cols) - (parent / cols < index / cols);
    // Subtracting the two comparisons leaves only a sign: a parent in column 7 seen from column 4
    // gives 1 - 0 = 1, to the right. Rows work alike, so a diagonal parent puts the mark in a
    // corner.
    const int dc = (parent % cols > index % cols) - (parent % cols < index % cols);
    const int edge = std::max(2, square.edge / 6);
    // Keeps the whole mark inside the square: an edge of 36 gives a mark of 6 and a reach of 12,
    // so its outer side lies 15 from the middle, with 18 available.
    const int reach = square.edge / 2 - edge;
    return ParentMark{{square.corner.x + square.edge / 2 + dc * reach, square.corner.y + square.edge / 2 + dr * reach},
                      edge};
}

ScreenBox inspector_box_at(kit::Point pointer, const std::vector<std::string>& lines,
                           const std::optional<ScreenBox>& keep_clear) {
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    // An estimate from the longest line's length in bytes and an average character width; the text
    // itself is not measured.
    const int width = static_cast<int>(longest) * AVERAGE_CHAR_WIDTH + 2 * INSPECTOR_PADDING;
    const int height = static_cast<int>(lines.size()) * INSPECTOR_LINE_HEIGHT + 2 * INSPECTOR_PADDING;
    // Right of and below the pointer where there is room, else on its other side.
    int x = pointer.x + INSPECTOR_OFFSET;
    int y = pointer.y + INSPECTOR_OFFSET;
    if (x + width > GRID_ORIGIN + GRID_AREA_WIDTH) x = pointer.x - INSPECTOR_OFFSET - width;
    if (y + height > GRID_ORIGIN + GRID_AREA_HEIGHT) y = pointer.y - INSPECTOR_OFFSET - height;
    // A box flipped to the other side can start before the window's edge when it is wide or tall;
    // it is then held at 0.
    ScreenBox box{{std::max(x, 0), std::max(y, 0)}, width, height};
    if (keep_clear && box.meets(*keep_clear)) {
        // Left of the pointer, or else below the card.
        box.at.x = std::max(pointer.x - INSPECTOR_OFFSET - width, 0);
        // Only the height changes on this second try; the box keeps the position left of the
        // pointer.
        if (box.meets(*keep_clear)) box.at.y = keep_clear->at.y + keep_clear->height + INSPECTOR_OFFSET;
    }
    return box;
}

void draw_inspector_box(kit::AnimationWindow& win, const ScreenBox& box, const std::vector<std::string>& lines) {
    win.draw_rectangle(box.at, box.width, box.height, COLOR_PANEL, COLOR_GRID_LINE);
    int line_y = box.at.y + INSPECTOR_PADDING;
    for (const std::string& line : lines) {
        draw_panel_text(win, {box.at.x + INSPECTOR_PADDING, line_y}, line, COLOR_TXT);
        line_y += INSPECTOR_LINE_HEIGHT;
    }
}

std::string timeline_text(const TimelineText& at) {
    return "Step " + std::to_string(at.step) + " / " + std::to_string(at.steps) + "   frontier " +
           std::to_string(at.frontier) + "   explored " + std::to_string(at.explored);
}

void draw_timeline(kit::AnimationWindow& win, const TimelineText& at) {
    draw_timeline_track(win, at.step, at.steps);
    draw_panel_text(win, {TIMELINE_TEXT_X, NOTICE_AT.y}, timeline_text(at), COLOR_NOTICE);
}

void draw_timeline_track(kit::AnimationWindow& win, std::size_t step, std::size_t steps) {
    win.draw_rectangle(TIMELINE_AT, TIMELINE_WIDTH, TIMELINE_HEIGHT, COLOR_TIMELINE_TRACK, COLOR_GRID_LINE);
    // The knob's left edge travels this far, so the knob stays within the track at the last step.
    const int room = TIMELINE_WIDTH - TIMELINE_KNOB_WIDTH;
    // A run of no steps counts as finished and puts the knob at the far end, which also avoids
    // dividing by zero. The product is taken in long long because a large step times the width can
    // exceed an int. With a room of 600, step 1 of 4 lands at 150.
    const int done = steps == 0 ? room : static_cast<int>(static_cast<long long>(room) *
                                                          static_cast<long long>(step) /
                                                          static_cast<long long>(steps));
    if (done > 0) {
        win.draw_rectangle({TIMELINE_AT.x + 1, TIMELINE_AT.y + 1}, done, TIMELINE_HEIGHT - 2, COLOR_TIMELINE_DONE,
                           kit::Color::transparent);
    }
    // Drawn last to cover the end of the done part, and 3 pixels taller than the track both above
    // and below.
    win.draw_rectangle({TIMELINE_AT.x + done, TIMELINE_AT.y - 3}, TIMELINE_KNOB_WIDTH, TIMELINE_HEIGHT + 6,
                       COLOR_TIMELINE_KNOB, COLOR_GRID_LINE);
}

std::size_t timeline_step_at(kit::Point pointer, std::size_t steps) {
    const int room = TIMELINE_WIDTH - TIMELINE_KNOB_WIDTH;
    // Taking off half the knob puts its middle under the pointer; the clamp turns positions beyond
    // the ends into the first or last step.
    const int along = std::clamp(pointer.x - TIMELINE_AT.x - TIMELINE_KNOB_WIDTH / 2, 0, room);
    // To the nearest step.
    return static_cast<std::size_t>((static_cast<long long>(along) * static_cast<long long>(steps) + room / 2) / room);
}

bool on_timeline(kit::Point pointer) {
    // The whole strip down to the window's bottom takes the press, not just the bar, while the
    // sides end with the track.
    return pointer.y >= TIMELINE_STRIP_TOP && pointer.y < WINDOW_HEIGHT && pointer.x >= TIMELINE_AT.x &&
           pointer.x < TIMELINE_AT.x + TIMELINE_WIDTH;
}

void draw_view_legend(kit::AnimationWindow& win, bool both_sides) {
    struct Entry {
        kit::Color colour;
        std::string_view name;
    };
    std::vector<Entry> entries{{COLOR_FRONTIER, "Frontier"}};
    if (both_sides) entries.push_back({COLOR_FRONTIER_FROM_END, "From end"});
    entries.push_back({COLOR_EXPANDING, "Expanding"});
    // The grey mark on a reached cell's side that faces the cell it was reached from.
    entries.push_back({COLOR_PARENT_MARK, "Parent"});
    int x = VIEW_LEGEND_X;
    for (const Entry& entry : entries) {
        win.draw_rectangle({x, NOTICE_AT.y + SWATCH_TOP_OFFSET}, SWATCH_SIDE, SWATCH_SIDE, entry.colour,
                           COLOR_GRID_LINE);
        draw_panel_text(win, {x + SWATCH_SIDE + SWATCH_TEXT_GAP, NOTICE_AT.y}, std::string(entry.name), COLOR_NOTICE);
        // Each entry starts where the estimated width of the one before ends, so leaving out "From
        // end" closes the gap.
        x += SWATCH_SIDE + SWATCH_TEXT_GAP + static_cast<int>(entry.name.size()) * AVERAGE_CHAR_WIDTH +
             LEGEND_ENTRY_GAP;
    }
}
