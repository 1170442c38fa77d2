#pragma once

// Every colour the program draws in, in one place: the cells, the panel's text, the
// notice and the control panel's buttons.

#include "WindowKit.h"

// ---- The board ----
inline constexpr kit::Color COLOR_EMPTY{245, 245, 245, 255};
inline constexpr kit::Color COLOR_WALL{245, 230, 110, 255};
inline constexpr kit::Color COLOR_START{50, 255, 20, 255};
inline constexpr kit::Color COLOR_END{255, 50, 50, 255};
inline constexpr kit::Color COLOR_VISITED{75, 225, 255, 255};
inline constexpr kit::Color COLOR_PATH{200, 100, 255, 255};
inline constexpr kit::Color COLOR_BG{160, 160, 160, 255};
inline constexpr kit::Color COLOR_GRID_LINE{130, 130, 130, 255};
// Terrain: an open cell that costs more than one, in a shade between these two that
// darkens with its cost (light at the cheapest, dark at the dearest), its cost written on
// it in whichever of the two text colours reads on that shade.
inline constexpr kit::Color COLOR_TERRAIN_LIGHT{226, 206, 168, 255};
inline constexpr kit::Color COLOR_TERRAIN_DARK{112, 78, 44, 255};
inline constexpr kit::Color COLOR_TERRAIN_TEXT_DARK{60, 40, 20, 255};
inline constexpr kit::Color COLOR_TERRAIN_TEXT_LIGHT{250, 240, 225, 255};
// The frontier view: the cells waiting in the frontier (those the end's side of a search
// from both ends queued in a colour of their own), and the mark on the cell being
// expanded. The closed set keeps the explored colour.
inline constexpr kit::Color COLOR_FRONTIER{255, 160, 40, 255};
inline constexpr kit::Color COLOR_FRONTIER_FROM_END{235, 90, 175, 255};
inline constexpr kit::Color COLOR_EXPANDING{25, 35, 110, 255};
// Where cells are large enough: the mark on the side of a reached cell that faces the cell
// it was reached from.
inline constexpr kit::Color COLOR_PARENT_MARK{90, 90, 110, 255};
// The numbers written in the reached cells (g, h, f): dark on the frontier's and the
// closed set's light colours.
inline constexpr kit::Color COLOR_QUEUE_NUMBERS{25, 35, 110, 255};

// ---- Panel text ----
inline constexpr kit::Color COLOR_TXT{255, 255, 255, 255};
inline constexpr kit::Color COLOR_PANEL{42, 42, 58, 255};
// The headings of the information box's first column and of the help's sections.
inline constexpr const kit::Color& COLOR_HEADING = kit::Color::yellow;
// Panel text that stands out (headings, the current algorithm), and text that stands back.
inline constexpr kit::Color COLOR_HIGHLIGHT{255, 220, 80, 255};
inline constexpr kit::Color COLOR_DIMMED{150, 150, 150, 255};
// The information box's "Instant:" line, and its step line while Instant holds.
inline constexpr kit::Color COLOR_INSTANT_ON{100, 255, 100, 255};
inline constexpr kit::Color COLOR_INSTANT_OFF{255, 100, 100, 255};
inline constexpr kit::Color COLOR_STEP_WHILE_INSTANT = COLOR_DIMMED;
// A run on a benchmark problem: at the problem's optimal length, or not.
inline constexpr kit::Color COLOR_MATCHED = COLOR_INSTANT_ON;
inline constexpr kit::Color COLOR_MISSED = COLOR_INSTANT_OFF;
// The comparison table: rows of a board no longer on screen stand back; the count of
// grid actions waiting for a run stands out.
// On the page's dark ground a grey; in the band, on the window's grey, the panel's dark
// colour: each at least 4.5:1 against its ground, and apart from the current rows' white.
inline constexpr kit::Color COLOR_EARLIER_BOARD = COLOR_DIMMED;
inline constexpr kit::Color COLOR_EARLIER_BOARD_IN_BAND = COLOR_PANEL;
inline constexpr kit::Color COLOR_WAITING = COLOR_HIGHLIGHT;
// The notice below the board and the "F1: help" hint: dark text on the background.
inline constexpr kit::Color COLOR_NOTICE = COLOR_PANEL;
// The timeline below the board: its track, the part of the run shown so far, its knob.
inline constexpr kit::Color COLOR_TIMELINE_TRACK = COLOR_PANEL;
inline constexpr kit::Color COLOR_TIMELINE_DONE = COLOR_VISITED;
inline constexpr kit::Color COLOR_TIMELINE_KNOB = COLOR_HIGHLIGHT;

// The pseudo-code card: the bar behind the line of the step shown.
inline constexpr kit::Color COLOR_CODE_LINE_LIT{95, 80, 25, 255};

// ---- Button faces ----
inline constexpr kit::Color COLOR_BUTTON_GENERATE{120, 60, 200, 255};
inline constexpr kit::Color COLOR_BUTTON_UNDO{210, 100, 20, 255};
inline constexpr kit::Color COLOR_BUTTON_RUN{50, 180, 80, 255};
inline constexpr kit::Color COLOR_BUTTON_FILE{30, 120, 210, 255};
// RESET and STOP, which throw away what is on the board.
inline constexpr kit::Color COLOR_BUTTON_DISCARDS{210, 50, 50, 255};
// The buttons that neither make nor discard: the grid size, the run controls, the help.
inline constexpr kit::Color COLOR_BUTTON_PLAIN{65, 65, 80, 255};
