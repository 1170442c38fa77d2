#pragma once

// Where everything of the window sits, in the window's own pixels (1500 by 870 however
// large the window is shown): one name a place, for every file that draws or places a
// widget. The board area itself is the board's (GRID_ORIGIN, GRID_AREA_WIDTH and
// GRID_AREA_HEIGHT in Grid.h); the rest of the window is laid out from here.

#include <array>
#include <cstddef>
#include <string>

#include "Grid.h"
#include "WindowKit.h"

// ---- The window ----
inline constexpr int WINDOW_X = 50;
inline constexpr int WINDOW_Y = 50;
inline constexpr int WINDOW_WIDTH = 1500;
inline constexpr int WINDOW_HEIGHT = 870;
inline const std::string WINDOW_TITLE = "Pathfinding Visualizer";

// ---- The control column ----
// Right of the board, from the information box down to the "?" button. Its left edge,
// WX, is where the information column, the captions, the lists, the first control of
// each row and the comparison table begin.
inline constexpr int WX = 1010;  // left edge
inline constexpr int WW = 460;   // width
inline constexpr int BH = 32;    // height of the standard buttons
inline constexpr int B3W = 146;  // width of a button in the row of three
inline constexpr int B2W = 105;  // width of a button in the row of four
inline constexpr int LIST_HEIGHT = 35;
// RUN and the slider.
inline constexpr int TALL_WIDGET_HEIGHT = 40;
inline constexpr int WIDGET_GAP = 10;

// The x of each control in a row of three (GENERATE, UNDO, RESET), and in a row of four:
// the file row (SAVE, LOAD, GRID -, GRID +) and the run row. The row of four keeps the
// file buttons apart from the grid-size ones by a double gap, so that GRID + ends at
// the column's right edge.
inline constexpr std::array<int, 3> ROW_OF_THREE_X{WX, WX + B3W + WIDGET_GAP,
                                                   WX + 2 * (B3W + WIDGET_GAP)};
inline constexpr std::array<int, 4> ROW_OF_FOUR_X{WX, WX + B2W + WIDGET_GAP,
                                                  WX + 2 * B2W + 3 * WIDGET_GAP,
                                                  WX + 3 * B2W + 4 * WIDGET_GAP};
static_assert(ROW_OF_FOUR_X[3] + B2W == WX + WW);

// The bands of the column, from the top: the two lists, the run band, and the groups of
// the grid's controls, each under its caption.
inline constexpr int ALGORITHM_LIST_Y = 235;
inline constexpr int DEMO_LIST_Y = 290;
inline constexpr int MAZE_CAPTION_Y = 515;
inline constexpr int MAZE_ROW_Y = 543;
// The maze GENERATE makes, when not the perfect one: on the caption's line, after the
// caption, where the column is free (the run table ends above it).
inline constexpr kit::Point MAZE_STYLE_AT{WX + 60, MAZE_CAPTION_Y};
inline constexpr int RUN_BUTTON_Y = 580;
inline constexpr int FILE_CAPTION_Y = 650;  // also "Grid size", over GRID - and GRID +
inline constexpr int FILE_ROW_Y = 678;
inline constexpr int ANIM_CAPTION_Y = 720;
inline constexpr int ANIM_ROW_Y = 775;
// The "Instant" box, and beside it the slider to the column's right edge.
inline constexpr int INSTANT_BOX_WIDTH = 100;
inline constexpr int SLIDER_X = WX + INSTANT_BOX_WIDTH + WIDGET_GAP;
inline constexpr int SLIDER_WIDTH = WX + WW - SLIDER_X;

// The search marks' controls, in free room of the column: the choice to clear them
// before each run on the "Anim. step" caption's line, right of the caption above the
// slider; the button that clears them now in the bottom corner, left of the help's hint.
inline constexpr kit::Point CLEAR_BEFORE_RUN_AT{SLIDER_X, ANIM_CAPTION_Y + 2};
inline constexpr int CLEAR_BEFORE_RUN_HEIGHT = 24;
inline constexpr int CLEAR_BEFORE_RUN_WIDTH = WX + WW - SLIDER_X;
inline constexpr kit::Point CLEAR_MARKS_BUTTON_AT{WX, 828};
inline constexpr int CLEAR_MARKS_BUTTON_HEIGHT = 30;

// ---- The run band ----
// The run controls and the comparison table, between the demo-maze list (which ends at
// y 325) and the "Maze" caption: a caption line; the run row (PAUSE, STEP and STOP, and
// the steps-per-frame list); then the table, a header line and one line per algorithm.
inline constexpr int RUN_CAPTION_Y = 335;
inline constexpr int RUN_ROW_Y = 359;
inline constexpr int RUN_TABLE_Y = 399;
// Tighter than the information box's lines, so that four rows fit above "Maze".
inline constexpr int RUN_TABLE_LINE_HEIGHT = 21;
// The band has room for this many algorithms' lines above the "Maze" caption.
inline constexpr std::size_t RUN_TABLE_LINES = 4;
inline constexpr std::array<int, 5> RUN_TABLE_COLUMN_X{WX, 1090, 1175, 1275, 1385};
// Once more algorithms ran than the band has lines for, a hint at the comparison page
// under the table's right half, level with the "Maze" caption on the left.
inline constexpr kit::Point COMPARISON_HINT_AT{RUN_TABLE_COLUMN_X[3], MAZE_CAPTION_Y};

// ---- The menu strip ----
// The strip above the board and the information box, y 0 to GRID_ORIGIN: the menu bar on
// the left, the hint to a new user after it, the search settings' lists on the right,
// over the column (their lists open over the information box, never over the board).
inline constexpr int MENU_STRIP_HEIGHT = GRID_ORIGIN;
inline constexpr kit::Point MENU_BAR_AT{0, 0};
inline constexpr int MENU_BAR_WIDTH = 440;
inline constexpr kit::Point START_HINT_AT{MENU_BAR_AT.x + MENU_BAR_WIDTH + 10, 2};
// The moves rule, the heuristic, A*'s weight and the brush, left to right.
inline constexpr std::array<int, 4> SETTINGS_LIST_WIDTH{170, 108, 84, 112};
inline constexpr int SETTINGS_LIST_GAP = 4;
inline constexpr std::array<int, 4> SETTINGS_LIST_X{
    WX, WX + SETTINGS_LIST_WIDTH[0] + SETTINGS_LIST_GAP,
    WX + SETTINGS_LIST_WIDTH[0] + SETTINGS_LIST_WIDTH[1] + 2 * SETTINGS_LIST_GAP,
    WX + SETTINGS_LIST_WIDTH[0] + SETTINGS_LIST_WIDTH[1] + SETTINGS_LIST_WIDTH[2] + 3 * SETTINGS_LIST_GAP};
static_assert(SETTINGS_LIST_X[3] + SETTINGS_LIST_WIDTH[3] <= WINDOW_WIDTH);
static_assert(MENU_BAR_AT.x + MENU_BAR_WIDTH < WX);

// ---- The help button ----
// The "?" button, in the free corner below the slider, right-aligned with the column; the
// "F1: help" hint to its left, level with its label.
inline constexpr int HELP_BUTTON_SIDE = 30;
inline constexpr kit::Point HELP_BUTTON_AT{WX + WW - HELP_BUTTON_SIDE, 828};
inline constexpr kit::Point HELP_HINT_AT{HELP_BUTTON_AT.x - 62, HELP_BUTTON_AT.y + 6};

// ---- The information box ----
// At the top of the column, where the board area ends: two columns of lines, the
// information on the left, the path lengths on the right, each under a heading.
inline constexpr kit::Point INFO_BOX_AT{GRID_ORIGIN + GRID_AREA_WIDTH, GRID_ORIGIN};
inline constexpr int INFO_BOX_WIDTH = 480;
inline constexpr int INFO_BOX_HEIGHT = 195;
inline constexpr int INFO_TOP_Y = 30;
inline constexpr int PATH_LENGTH_COLUMN_X = 1240;
inline constexpr int PANEL_LINE_HEIGHT = 22;
// The extra gap below a heading, in the information box and on the help page.
inline constexpr int HEADING_GAP = 4;
// Long board file names are shortened to fit the box beside their label.
inline constexpr std::size_t BOARD_FILE_NAME_MAX_CHARS = 32;
// Shorter while the search choices stand in the path-length column beside it, so that the
// name ends before the column does.
inline constexpr std::size_t BOARD_FILE_NAME_BESIDE_CHOICES_MAX_CHARS = 18;
// A scenario's lines in the information column, which stand beside the choices, have
// about as much room; longer, they drop words so that their numbers stay whole.
inline constexpr std::size_t SCENARIO_LINE_MAX_CHARS = 32;

// The legend sits on the line after the information column's last possible one (the
// board file's, or the seed of a generated board), still inside the box. Each swatch is a cell's square in small, level with
// the text. The kit does not measure text: an entry's width comes from an estimate of
// the panel font's average character width, the gap between entries absorbing the error.
inline constexpr int INFO_LINES_AT_MOST = 6;
inline constexpr int LEGEND_Y =
    INFO_TOP_Y + PANEL_LINE_HEIGHT + HEADING_GAP + INFO_LINES_AT_MOST * PANEL_LINE_HEIGHT;
inline constexpr int SWATCH_SIDE = 14;
inline constexpr int SWATCH_TOP_OFFSET = 2;
inline constexpr int SWATCH_TEXT_GAP = 6;
inline constexpr int AVERAGE_CHAR_WIDTH = 7;
inline constexpr int LEGEND_ENTRY_GAP = 26;

// ---- The help page ----
// Over the board area but for a strip on its right, which keeps it apart from the
// information box. A page to read rather than a box to glance at: its lines stand
// further apart than the box's.
inline constexpr kit::Point HELP_PAGE_AT{GRID_ORIGIN, GRID_ORIGIN};
inline constexpr int HELP_PAGE_WIDTH = GRID_AREA_WIDTH - 10;
inline constexpr int HELP_PAGE_HEIGHT = GRID_AREA_HEIGHT;
inline constexpr int HELP_TOP_Y = 30;
inline constexpr int HELP_LINE_HEIGHT = 24;
inline constexpr int HELP_ENTRY_GAP = 5;
inline constexpr int HELP_SECTION_GAP = 24;
// Each column of the page: where an entry's name begins, and where what it does.
struct HelpColumn {
    int name_x;
    int does_x;
};
inline constexpr HelpColumn HELP_LEFT_COLUMN{40, 170};
inline constexpr HelpColumn HELP_RIGHT_COLUMN{520, 660};

// ---- The comparison page ----
// In the help page's place, with its lines (the two never show together): the table's
// columns, wider apart than the band's, so that the longest algorithm names fit.
inline constexpr std::array<int, 6> COMPARISON_PAGE_COLUMN_X{HELP_LEFT_COLUMN.name_x, 250, 350, 450, 560, 690};
// After the columns, the word that marks a row of an earlier board.
inline constexpr int COMPARISON_PAGE_NOTE_X = 800;

// ---- The notice ----
// Just below the board, which ends at y 850 at the most. The strip is as wide as the
// board area: about a hundred characters of panel text.
inline constexpr kit::Point NOTICE_AT{GRID_ORIGIN, GRID_ORIGIN + GRID_AREA_HEIGHT + 2};
inline constexpr std::size_t NOTICE_MAX_CHARS = 100;

// ---- The timeline and the frontier view's legend ----
// In the notice's strip below the board, which they leave to a notice while it shows: the
// track (a press anywhere on its height within the strip takes it), the step and the
// counters beside it, then the view's own legend entries.
inline constexpr kit::Point TIMELINE_AT{GRID_ORIGIN, NOTICE_AT.y + 4};
inline constexpr int TIMELINE_WIDTH = 200;
inline constexpr int TIMELINE_HEIGHT = 10;
inline constexpr int TIMELINE_KNOB_WIDTH = 6;
inline constexpr int TIMELINE_STRIP_TOP = GRID_ORIGIN + GRID_AREA_HEIGHT;
inline constexpr int TIMELINE_TEXT_X = TIMELINE_AT.x + TIMELINE_WIDTH + 12;
inline constexpr int VIEW_LEGEND_X = 610;
// The frontier view marks each reached cell's parent where cells are this large or more.
inline constexpr int PARENT_MARK_MIN_CELL = 16;
// It writes the numbers each reached cell is queued by (N) where cells are this large.
inline constexpr int QUEUE_NUMBERS_MIN_CELL = 36;

// ---- The race ----
// Its panes share the board area, two side by side or four two by two, RACE_PANE_GAP
// apart; each has a header over its board: the algorithm and its place, then its
// counters.
inline constexpr int RACE_PANE_GAP = 10;
inline constexpr int RACE_HEADER_PADDING = 4;
inline constexpr int RACE_HEADER_LINE_HEIGHT = 20;
inline constexpr int RACE_HEADER_HEIGHT = 2 * RACE_HEADER_PADDING + 2 * RACE_HEADER_LINE_HEIGHT;

// ---- The cell inspector ----
// A box beside the pointer, inside the board area, its lines as tight as the table's.
inline constexpr int INSPECTOR_OFFSET = 16;
inline constexpr int INSPECTOR_PADDING = 6;
inline constexpr int INSPECTOR_LINE_HEIGHT = 20;

// ---- The pseudo-code card ----
// Over the board's top right corner (K), clear of the control column: a title, the code
// (a dozen lines at the most, each level of indentation a step to the right), and below
// it the step shown, the frontier's size and the step's cell.
inline constexpr int CODE_CARD_WIDTH = 420;
inline constexpr int CODE_CARD_PADDING = 10;
inline constexpr int CODE_CARD_LINE_HEIGHT = 20;
inline constexpr int CODE_CARD_INDENT = 16;
inline constexpr int CODE_CARD_GAP = 6;  // below the title and above the step's lines
inline constexpr int CODE_CARD_CODE_LINES = 12;
inline constexpr int CODE_CARD_STATUS_LINES = 2;
inline constexpr int CODE_CARD_HEIGHT = 2 * CODE_CARD_PADDING + 2 * CODE_CARD_GAP +
                                        (1 + CODE_CARD_CODE_LINES + CODE_CARD_STATUS_LINES) * CODE_CARD_LINE_HEIGHT;
inline constexpr kit::Point CODE_CARD_AT{GRID_ORIGIN + GRID_AREA_WIDTH - CODE_CARD_WIDTH, GRID_ORIGIN};
static_assert(CODE_CARD_AT.x + CODE_CARD_WIDTH < WX);
