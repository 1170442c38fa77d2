/*
 * Turns the step a run shows into the text of a card, finds a corner of the board for the card and
 * paints it there. code_card reads the run once and returns plain data, so draw_code_card needs
 * neither the run nor the board. The corner from code_card_place has to go to both draw_code_card
 * and on_code_card, or the clicks held back would not match the card on the screen. Nothing is
 * kept here between calls.
 */
#include "ui/CodeCard.h"

#include "search/Inspector.h"
#include "search/Registry.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"

std::string step_kind_text(StepKind kind) {
    switch (kind) {
        case StepKind::Take: return "take a neighbour";
        case StepKind::Expand: return "expand a cell";
        case StepKind::DrawPath: return "draw the path";
        case StepKind::Begin: break;
    }
    return "the run begins";
}

CodeCard code_card(const std::string& algorithm, const RunCursor* run, std::size_t steps_played) {
    CodeCard card{algorithm, nullptr, std::nullopt, {}};
    // A name that matches no entry leaves the code null, which draw_code_card turns into a line of
    // its own.
    for (const Algorithm& entry : algorithms()) {
        if (entry.name == algorithm) card.code = entry.code;
    }
    if (run == nullptr) {
        card.about = {"No run to follow yet: RUN, or STEP for one step"};
        return card;
    }
    const std::size_t step = run->step();
    const Recording::StepDone done = run->recording().step_done(step);
    if (card.code != nullptr) card.lit = card.code->line_for(done.kind);
    const Recording::Frontier& known = run->frontier();
    const int columns = run->board().get_cols();
    // A cell's index counts row by row: on a board of 40 columns, cell 85 is row 2, column 5. A
    // negative index means the step has no cell, shown as "-".
    card.about = {
        "Step " + std::to_string(step) + " / " + std::to_string(steps_played) + ": " +
            step_kind_text(done.kind),
        "Frontier: " + std::to_string(known.size[0] + known.size[1]) + " cells    Cell: " +
            (done.cell < 0 ? std::string("-") : position_text({done.cell / columns, done.cell % columns})),
    };
    return card;
}

namespace {

// Whether the card placed at `at` covers any pixel of the cell at (r, c).
bool covers_cell(kit::Point at, const BoardGeometry& geometry, CellPos cell) {
    const auto [r, c] = cell;
    // Strict comparisons: a cell that only touches the card's edge is not covered.
    return geometry.column_edge(c) < at.x + CODE_CARD_WIDTH && geometry.column_edge(c + 1) > at.x &&
           geometry.row_edge(r) < at.y + CODE_CARD_HEIGHT && geometry.row_edge(r + 1) > at.y;
}

}  // namespace

kit::Point code_card_place(const Grid& board) {
    constexpr int right = CODE_CARD_AT.x;
    constexpr int left = GRID_ORIGIN;
    constexpr int top = CODE_CARD_AT.y;
    constexpr int bottom = GRID_ORIGIN + GRID_AREA_HEIGHT - CODE_CARD_HEIGHT;
    const BoardGeometry geometry = board.geometry();
    const std::optional<CellPos> start = board.find_start();
    const std::optional<CellPos> end = board.find_end();
    for (const kit::Point at : {kit::Point{right, top}, kit::Point{right, bottom}, kit::Point{left, top},
                                kit::Point{left, bottom}}) {
        const bool hides_start = start && covers_cell(at, geometry, *start);
        const bool hides_end = end && covers_cell(at, geometry, *end);
        if (!hides_start && !hides_end) return at;
    }
    // Reached only when each corner hides the start or the end, so at least one of these cells
    // reaches under several corners.
    return CODE_CARD_AT;
}

void draw_code_card(kit::AnimationWindow& win, const CodeCard& card, kit::Point at) {
    win.draw_rectangle(at, CODE_CARD_WIDTH, CODE_CARD_HEIGHT, COLOR_PANEL, COLOR_GRID_LINE);
    const int left = at.x + CODE_CARD_PADDING;
    int y = at.y + CODE_CARD_PADDING;
    draw_panel_text(win, {left, y}, card.algorithm + ": pseudo-code", COLOR_HEADING);
    y += CODE_CARD_LINE_HEIGHT + CODE_CARD_GAP;
    const int code_top = y;
    if (card.code == nullptr) {
        draw_panel_text(win, {left, y}, "This algorithm has no card.", COLOR_TXT);
    } else {
        for (std::size_t i = 0; i < card.code->lines.size(); ++i) {
            const std::string& text = card.code->lines[i].text;
            const std::size_t indent = text.find_first_not_of(' ');
            // Without a lit line the empty optional equals no index, and no line is marked.
            const bool lit = card.lit == i;
            if (lit) {
                // Drawn before the text, which would otherwise lie under the bar.
                win.draw_rectangle({at.x + 3, y}, CODE_CARD_WIDTH - 6, CODE_CARD_LINE_HEIGHT,
                                   COLOR_CODE_LINE_LIT, kit::Color::transparent);
            }
            // Two leading spaces make one level: a line with four starts 2 * CODE_CARD_INDENT
            // further right, its spaces cut off.
            const int x = left + static_cast<int>(indent / 2) * CODE_CARD_INDENT;
            draw_panel_text(win, {x, y}, text.substr(indent), lit ? COLOR_HIGHLIGHT : COLOR_TXT);
            y += CODE_CARD_LINE_HEIGHT;
        }
    }
    // Counted from the top of the code, not from its last line, so that the step's lines stay in
    // place however short the code is.
    y = code_top + CODE_CARD_CODE_LINES * CODE_CARD_LINE_HEIGHT + CODE_CARD_GAP;
    for (const std::string& line : card.about) {
        draw_panel_text(win, {left, y}, line, COLOR_TXT);
        y += CODE_CARD_LINE_HEIGHT;
    }
}

bool on_code_card(kit::Point pointer, kit::Point at) {
    // The right and bottom edges are outside, so the card takes exactly CODE_CARD_WIDTH by
    // CODE_CARD_HEIGHT pixels.
    return pointer.x >= at.x && pointer.x < at.x + CODE_CARD_WIDTH && pointer.y >= at.y &&
           pointer.y < at.y + CODE_CARD_HEIGHT;
}
