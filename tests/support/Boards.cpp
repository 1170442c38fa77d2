/*
 * Converts boards to text and back through one character table, so a parsed board prints as the
 * text it came from. Parsing takes the grid's size from the rows it splits off, then fills the
 * cells; the frame comparison works on such text alone, without a grid. The dialog recorder takes
 * over a handler set on the window class itself, not on one window.
 */
#include "Boards.h"

#include <gtest/gtest.h>

#include <queue>
#include <stdexcept>

#include "Utils.h"

namespace {

// Indexed by the numeric value of CellState, so the order here must follow the enum; both
// directions of the conversion read it.
constexpr char BOARD_CHARS[] = {'.', '#', 'S', 'E', 'v', '*'};

CellState state_of(char c) {
    for (int s = 0; s <= max_state; ++s) {
        if (BOARD_CHARS[s] == c) return static_cast<CellState>(s);
    }
    throw std::invalid_argument(std::string("unknown board character: ") + c);
}

}  // namespace

Grid board_from_text(const std::string& text) {
    // Starting with one row makes a board without '/' a single row. A '/' at the end adds an empty
    // row, which is then rejected as ragged unless the first is empty too.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '/') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    Grid grid(static_cast<int>(lines.size()), static_cast<int>(lines[0].size()));
    for (int r = 0; r < grid.get_rows(); ++r) {
        // Checked before the row is read: the column count comes from row 0, and a shorter row
        // would be indexed past its end.
        if (lines[r].size() != lines[0].size()) throw std::invalid_argument("ragged board: " + text);
        for (int c = 0; c < grid.get_cols(); ++c) grid.set_cell(r, c, state_of(lines[r][c]));
    }
    return grid;
}

std::string board_to_text(const Grid& grid) {
    std::string text;
    for (int r = 0; r < grid.get_rows(); ++r) {
        if (r > 0) text += '/';
        for (int c = 0; c < grid.get_cols(); ++c) {
            text += BOARD_CHARS[static_cast<int>(grid.get_cell(r, c))];
        }
    }
    return text;
}

std::vector<std::vector<int>> distances_from(const Grid& grid, CellPos from) {
    std::vector<std::vector<int>> dist(static_cast<std::size_t>(grid.get_rows()),
                                       std::vector<int>(static_cast<std::size_t>(grid.get_cols()), -1));
    std::queue<CellPos> queue;
    dist[from.first][from.second] = 0;
    queue.push(from);
    while (!queue.empty()) {
        const auto [r, c] = queue.front();
        queue.pop();
        for (const auto& [dr, dc] : direc) {
            const int nr = r + dr;
            const int nc = c + dc;
            if (!grid.in_bounds(nr, nc)) continue;
            // A distance of 0 or more also marks a cell as queued. The queue runs in order of
            // distance, so the first value written is the shortest and must stay.
            if (grid.get_cell(nr, nc) == CellState::Wall || dist[nr][nc] >= 0) continue;
            dist[nr][nc] = dist[r][c] + 1;
            queue.push({nr, nc});
        }
    }
    return dist;
}

std::vector<CellPos> newly_marked(const std::string& before, const std::vector<std::string>& frames,
                                  char mark) {
    std::vector<CellPos> order;
    std::string previous = before;
    for (const std::string& frame : frames) {
        int r = 0;
        int c = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            if (frame[i] == '/') {
                ++r;
                c = 0;
                continue;
            }
            // Compared with the frame just before, so a cell that loses the mark and regains it is
            // listed twice. From "S.E", the frame "SvE" gives (0, 1).
            if (frame[i] == mark && previous[i] != mark) order.emplace_back(r, c);
            ++c;
        }
        previous = frame;
    }
    return order;
}

std::vector<CellPos> cells_in_state(const Grid& grid, CellState state) {
    std::vector<CellPos> found;
    for (int r = 0; r < grid.get_rows(); ++r) {
        for (int c = 0; c < grid.get_cols(); ++c) {
            if (grid.get_cell(r, c) == state) found.emplace_back(r, c);
        }
    }
    return found;
}

DialogRecorder::DialogRecorder() {
    kit::AnimationWindow::set_error_dialog_handler(
        [this](const std::string& message) { messages_.push_back(message); });
}

DialogRecorder::~DialogRecorder() {
    // The old handler captured this object and must not outlive it. The replacement fails the
    // test, whatever handler was set before the recorder.
    kit::AnimationWindow::set_error_dialog_handler([](const std::string& message) {
        ADD_FAILURE() << "unexpected error dialog: " << message;
    });
}

std::unique_ptr<kit::AnimationWindow> make_test_window() {
    return std::make_unique<kit::AnimationWindow>(WINDOW_X, WINDOW_Y, WINDOW_WIDTH,
                                                  WINDOW_HEIGHT, WINDOW_TITLE);
}

const Algorithm& registered_algorithm(const std::string& name) {
    const Algorithm* entry = find_algorithm(name);
    if (!entry) throw std::invalid_argument("no algorithm is named " + name);
    return *entry;
}
