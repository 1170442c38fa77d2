#pragma once

// Helpers shared by the tests: boards written as text, and a recorder for error dialogs.

#include <memory>
#include <string>
#include <vector>

#include "Grid.h"
#include "search/Registry.h"
#include "WindowKit.h"

// A board as text: rows separated by '/', one character per cell:
//   '.' Empty   '#' Wall   'S' Start   'E' End   'v' Visited   '*' Path
// e.g. "S..../.###./.#E#./.#.#./.....".
Grid board_from_text(const std::string& text);
std::string board_to_text(const Grid& grid);

// Breadth-first distances in single steps from `from` over the non-wall cells; -1 where
// `from` cannot reach. Measured here, independently of the program's searches.
std::vector<std::vector<int>> distances_from(const Grid& grid, CellPos from);

// The cells that turn to board character `mark` frame by frame (boards as text), starting
// from the board `before`; cells that change within one frame are listed row by row.
std::vector<CellPos> newly_marked(const std::string& before, const std::vector<std::string>& frames,
                                  char mark);

// The cells of the board in a given state, in row-major order.
std::vector<CellPos> cells_in_state(const Grid& grid, CellState state);

// Records every error dialog shown while it lives, instead of failing the test.
class DialogRecorder {
public:
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

// A fresh headless window of the program's own size and title.
std::unique_ptr<kit::AnimationWindow> make_test_window();

// The listed algorithm of that name; naming one that is not listed throws, so that the
// test fails with the name instead of reading through a null.
const Algorithm& registered_algorithm(const std::string& name);
