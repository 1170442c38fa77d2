// Boards far larger than the save file's, opened from maps: drawn as an image where cells
// are too small for outlines, zoomed and panned with the mouse, edited under the pointer
// at any zoom, and refused by SAVE rather than written half.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "ui/Layout.h"
#include "ui/Palette.h"

namespace {

using kit::KeyboardKey;
namespace fs = std::filesystem;

// A map of `width` by `height` cells with a scattering of blocked ones, the same each time.
std::string scattered_map(int width, int height) {
    std::string text = "type octile\nheight " + std::to_string(height) + "\nwidth " + std::to_string(width) + "\nmap\n";
    unsigned state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245U + 12345U;
            text += (state >> 16) % 5 == 0 ? '@' : '.';
        }
        text += '\n';
    }
    return text;
}

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The colour every cell state shows, the terrain aside.
kit::Color colour_of(CellState s) {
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

// The window pixel in the middle of cell (r, c) as the board lies now: its corner and
// side from the fitted board and the zoom, worked out here on their own.
kit::Point middle_of(const Grid& board, int r, int c) {
    const double fitted = board.get_cell_size() > 0
                              ? board.get_cell_size()
                              : std::min(double(GRID_AREA_WIDTH) / board.get_cols(),
                                         double(GRID_AREA_HEIGHT) / board.get_rows());
    const double cell = fitted * board_zoom.factor;
    return {static_cast<int>(std::floor(GRID_ORIGIN + board_zoom.pan_x + (c + 0.5) * cell)),
            static_cast<int>(std::floor(GRID_ORIGIN + board_zoom.pan_y + (r + 0.5) * cell))};
}

bool in_board_area(kit::Point p) {
    return p.x >= GRID_ORIGIN && p.y >= GRID_ORIGIN && p.x < GRID_ORIGIN + GRID_AREA_WIDTH &&
           p.y < GRID_ORIGIN + GRID_AREA_HEIGHT;
}

class BigBoards : public ProgramTest {
protected:
    static void wheel(Application& app, kit::Point at, int steps) {
        app.window().inject_mouse_motion(at);
        app.window().inject_mouse_wheel(steps);
        app.pass();
    }
    static void press_key(Application& app, KeyboardKey key) {
        app.window().inject_key(key, true);
        app.pass();
        app.window().inject_key(key, false);
        app.pass();
    }
    // Every pixel of the board area that shows cells holds the colour of the cell under
    // it, as the program finds it there; where cells are outlined, the middle of each.
    static void expect_cells_drawn(Application& app, const std::string& label) {
        const Grid& board = app.board();
        const kit::Image& frame = app.window().last_frame();
        const Grid::PixelRect shown = board.shown_pixels();
        int checked = 0;
        int wrong = 0;
        const auto check = [&](int x, int y) {
            const std::optional<CellPos> cell = board.cell_at_pos(x, y);
            ASSERT_TRUE(cell.has_value()) << label << " at " << x << "," << y;
            ++checked;
            if (frame.at(x, y) != colour_of(board.get_cell(cell->first, cell->second))) ++wrong;
        };
        if (board.geometry().outlined()) {
            for (int r = 0; r < board.get_rows(); ++r) {
                for (int c = 0; c < board.get_cols(); ++c) {
                    const kit::Point p = middle_of(board, r, c);
                    if (p.x >= shown.left && p.y >= shown.top && p.x < shown.right && p.y < shown.bottom) {
                        check(p.x, p.y);
                    }
                }
            }
        } else {
            for (int y = shown.top; y < shown.bottom; ++y) {
                for (int x = shown.left; x < shown.right; ++x) check(x, y);
            }
        }
        EXPECT_GT(checked, 1000) << label;
        EXPECT_EQ(wrong, 0) << label << ": pixels unlike their cells, of " << checked;
    }
};

TEST_F(BigBoards, ABenchmarkSizedMapOpensWholeAndIsDrawnAsAnImageOfItsCells) {
    write_text("wide.map", scattered_map(1491, 656));
    Application app("wide.map");
    app.window().set_frame_capture(true);
    app.pass();
    ASSERT_EQ(app.board().get_cols(), 1491);
    ASSERT_EQ(app.board().get_rows(), 656);
    EXPECT_FALSE(app.board().geometry().outlined()) << "under a pixel a cell";
    const Grid::PixelRect shown = app.board().shown_pixels();
    EXPECT_EQ(shown.left, GRID_ORIGIN);
    EXPECT_EQ(shown.right, GRID_ORIGIN + GRID_AREA_WIDTH) << "the whole width of the area";
    expect_cells_drawn(app, "opened");

    // A run's marks and an edit recolour only their cells, and the frame shows them.
    app.board().right_click(0, 0);
    app.board().set_cell(0, 0, CellState::Start);
    app.board().set_cell(655, 1490, CellState::End);
    for (int c = 100; c < 900; ++c) app.board().set_cell(300, c, CellState::Path);
    app.board().set_cell(10, 10, CellState::Visited);
    app.pass();
    expect_cells_drawn(app, "edited");
}

TEST_F(BigBoards, AtEachZoomThePixelsShowTheCellsAndAClickLandsOnTheCellUnderThePointer) {
    write_text("field.map", scattered_map(400, 300));
    Application app("field.map");
    app.window().set_frame_capture(true);
    const std::vector<CellPos> clicked{{150, 200}, {140, 170}, {160, 215}};
    // Open, so that a start placed there and taken off leaves them as they were.
    for (const auto& [r, c] : clicked) app.board().set_cell(r, c, CellState::Empty);
    app.pass();
    const Grid original = app.board();
    const std::string board_before = board_to_text(app.board());
    const kit::Image fitted_frame = app.window().last_frame();

    const kit::Point pointer{400, 300};
    struct Level {
        int wheel_steps;
        bool outlined;
    } levels[] = {{0, false}, {1, false}, {6, true}};
    for (const Level& level : levels) {
        const std::string label = "after " + std::to_string(level.wheel_steps) + " more wheel steps";
        const std::optional<CellPos> under_before = app.board().cell_at_pos(pointer.x, pointer.y);
        if (level.wheel_steps > 0) wheel(app, pointer, level.wheel_steps);
        app.pass();
        EXPECT_EQ(app.board().geometry().outlined(), level.outlined) << label;
        EXPECT_EQ(app.board().cell_at_pos(pointer.x, pointer.y), under_before) << label << ": zoomed about the pointer";
        expect_cells_drawn(app, label);

        // Right clicks in the middle of cells here and there place the start and take it
        // off again on just those cells.
        for (const auto& [r, c] : clicked) {
            const kit::Point p = middle_of(app.board(), r, c);
            if (!in_board_area(p)) continue;
            app.window().inject_mouse_motion(p);
            app.window().inject_mouse_button(kit::MouseButton::right, true);
            app.pass();
            app.window().inject_mouse_button(kit::MouseButton::right, false);
            app.pass();
            const CellState before = app.board().get_cell(r, c);
            EXPECT_TRUE(before == CellState::Start || before == CellState::End) << label << " at " << r << "," << c;
            app.window().inject_mouse_button(kit::MouseButton::right, true);
            app.pass();
            app.window().inject_mouse_button(kit::MouseButton::right, false);
            app.pass();
        }
        EXPECT_EQ(board_to_text(app.board()), board_before) << label << ": each click undone by the next";
    }

    // A middle-button drag moves the board with the pointer.
    const kit::Point from{500, 400};
    const kit::Point to{450, 330};
    const std::optional<CellPos> grabbed = app.board().cell_at_pos(from.x, from.y);
    app.window().inject_mouse_motion(from);
    app.window().inject_mouse_button(kit::MouseButton::middle, true);
    app.pass();
    app.window().inject_mouse_motion(to);
    app.pass();
    app.window().inject_mouse_button(kit::MouseButton::middle, false);
    app.pass();
    EXPECT_EQ(app.board().cell_at_pos(to.x, to.y), grabbed) << "the cell grabbed follows the pointer";
    expect_cells_drawn(app, "panned");

    // A left drag while zoomed paints walls on the cells under the pointer.
    const std::vector<CellPos> painted{{150, 190}, {150, 191}, {150, 192}};
    for (const auto& [r, c] : painted) app.board().set_cell(r, c, CellState::Empty);
    app.window().inject_mouse_motion(middle_of(app.board(), 150, 190));
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    app.window().inject_mouse_motion(middle_of(app.board(), 150, 191));
    app.pass();
    app.window().inject_mouse_motion(middle_of(app.board(), 150, 192));
    app.pass();
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
    for (const auto& [r, c] : painted) EXPECT_EQ(app.board().get_cell(r, c), CellState::Wall) << r << "," << c;
    expect_cells_drawn(app, "painted");

    // Home fits the whole board again, drawn as before.
    for (const auto& [r, c] : painted) app.board().set_cell(r, c, original.get_cell(r, c));
    press_key(app, KeyboardKey::HOME);
    EXPECT_TRUE(board_zoom.fitted());
    app.pass();
    EXPECT_EQ(board_to_text(app.board()), board_before);
    EXPECT_EQ(app.window().last_frame().pixels, fitted_frame.pixels);
}

TEST_F(BigBoards, ZoomChangesNeitherTheBoardNorARunAndTheFrameIsTodaysOnceFittedAgain) {
    write_text("field.map", scattered_map(200, 150));
    Application app("field.map");
    app.window().set_frame_capture(true);
    app.board().set_cell(0, 0, CellState::Start);
    app.board().set_cell(149, 199, CellState::End);
    app.pass();
    const kit::Image fitted_frame = app.window().last_frame();
    const std::string board_before = board_to_text(app.board());

    wheel(app, {300, 300}, 4);
    app.pass();
    EXPECT_FALSE(board_zoom.fitted());
    EXPECT_EQ(board_to_text(app.board()), board_before);
    EXPECT_NE(app.window().last_frame().pixels, fitted_frame.pixels) << "zoomed in";

    // The "Fit" control below the board, shown while zoomed, fits it again.
    click_at(app, {FIT_CONTROL_AT.x + FIT_CONTROL_WIDTH / 2, FIT_CONTROL_AT.y + FIT_CONTROL_HEIGHT / 2});
    EXPECT_TRUE(board_zoom.fitted());
    app.pass();
    EXPECT_EQ(app.window().last_frame().pixels, fitted_frame.pixels) << "the frame of before, the control gone";

    // A run on the zoomed board finds what it finds fitted.
    instant = true;
    press_run(app);
    const int fitted_length = g_path_lengths[0];
    ASSERT_GT(fitted_length, 0);
    press_key(app, KeyboardKey::BACKSPACE);  // UNDO: the board before the run
    wheel(app, {500, 400}, 5);
    press_run(app);
    EXPECT_EQ(g_path_lengths[0], fitted_length);
}

// WCAG's contrast of two colours: 1 for the same, 21 for black on white.
double contrast(kit::Color a, kit::Color b) {
    const auto luminance = [](kit::Color c) {
        const auto channel = [](unsigned char v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(BigBoards, AZoomedBoardShowsNothingBesideAPageAndItsFitLabelReads) {
    Application app;
    app.window().set_frame_capture(true);
    wheel(app, {300, 300}, 4);
    app.pass();
    ASSERT_FALSE(board_zoom.fitted());
    const std::vector<kit::DrawnText>& texts = app.window().last_frame_texts();
    const auto fit = std::find_if(texts.begin(), texts.end(), [](const kit::DrawnText& t) { return t.text == "Fit"; });
    ASSERT_NE(fit, texts.end());
    EXPECT_GE(contrast(fit->color, COLOR_BUTTON_PLAIN), 4.5) << "the Fit label against its face";

    for (const KeyboardKey page : {KeyboardKey::C, KeyboardKey::F1}) {
        press_key(app, page);
        app.pass();
        const kit::Image& frame = app.window().last_frame();
        int board_pixels = 0;
        for (int y = GRID_ORIGIN; y < GRID_ORIGIN + GRID_AREA_HEIGHT; ++y) {
            for (int x = HELP_PAGE_AT.x + HELP_PAGE_WIDTH; x < GRID_ORIGIN + GRID_AREA_WIDTH; ++x) {
                board_pixels += frame.at(x, y) != COLOR_BG;
            }
        }
        EXPECT_EQ(board_pixels, 0) << "the zoomed board beside the page of key " << static_cast<int>(page);
        press_key(app, page);
    }
}

TEST_F(BigBoards, TheFrontierViewColoursTheCellsOfAnImageBoard) {
    write_text("field.map", scattered_map(300, 200));
    Application app("field.map");
    app.window().set_frame_capture(true);
    app.board().set_cell(0, 0, CellState::Start);
    app.board().set_cell(199, 299, CellState::End);
    app.board().set_cell(100, 150, CellState::Wall);
    instant = true;
    press_run(app);
    press_key(app, KeyboardKey::V);
    app.pass();
    ASSERT_FALSE(app.board().geometry().outlined()) << "cells of 3 pixels: an image";
    ASSERT_NE(app.shown_run(), nullptr);
    const Recording::Frontier& known = app.shown_run()->frontier();
    const kit::Image& frame = app.window().last_frame();
    int frontier = 0;
    int expanded = 0;
    for (std::size_t i = 0; i < known.cells.size(); ++i) {
        const int index = static_cast<int>(i);
        const CellState state = app.board().get_cell_at(index);
        if (state != CellState::Empty && state != CellState::Visited) continue;
        if (index == known.last_expanded) continue;  // marked apart
        const kit::Point p = middle_of(app.board(), index / 300, index % 300);
        const kit::Color shown = frame.at(p.x, p.y);
        switch (known.cells[i].place) {
            case Recording::Place::Frontier:
                ++frontier;
                EXPECT_EQ(shown, COLOR_FRONTIER) << index;
                break;
            case Recording::Place::Expanded:
                ++expanded;
                EXPECT_EQ(shown, COLOR_VISITED) << index;
                break;
            case Recording::Place::Unreached: EXPECT_EQ(shown, COLOR_EMPTY) << index; break;
        }
    }
    EXPECT_GT(frontier, 0);
    EXPECT_GT(expanded, 1000);
}

TEST_F(BigBoards, SaveRefusesABoardLargerThanTheSaveFileAndWritesNothing) {
    write_text("field.map", scattered_map(120, 90));
    write_text(SAVE_FILE, "what was saved before\n");
    const std::string map_before = read_file("field.map");
    DialogRecorder dialogs;
    Application app("field.map");
    app.pass();
    const std::string message = "Brettet er for stort for lagringsfilen (høyst 70 x 70 ruter); ingenting er lagret: 120 x 90";

    click(app, app.panel().save_btn);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{message});
    EXPECT_EQ(read_file(SAVE_FILE), "what was saved before\n");

    // Made anew (RESET), the board is no longer the map's: Ctrl+S goes to the save file
    // and is refused the same way; the map stays as it was.
    press_key(app, KeyboardKey::R);
    ASSERT_EQ(app.board().get_cols(), 120);
    app.window().inject_key(KeyboardKey::LEFT_CTRL, true);
    press_key(app, KeyboardKey::S);
    app.window().inject_key(KeyboardKey::LEFT_CTRL, false);
    app.pass();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{message, message}));
    EXPECT_EQ(read_file(SAVE_FILE), "what was saved before\n");
    EXPECT_EQ(read_file("field.map"), map_before);
    EXPECT_FALSE(app.window().should_close()) << "the program goes on";
}

}  // namespace
