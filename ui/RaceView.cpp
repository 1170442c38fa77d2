/*
 * Splits the board area into panes and draws a race's recorded runs in them at the step the race
 * stands at. Drawing and pointer lookup both take their boxes from race_pane, so a click finds the
 * pane the user sees. Nothing is kept between calls: places, counters and boards are read from the
 * Race each time. draw_race clears the window, so draw_race_timeline has to follow it.
 */
#include "ui/RaceView.h"

#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"
#include "ui/Text.h"

namespace {

std::string place_text(int place) {
    static const char* const names[] = {"1st", "2nd", "3rd"};
    // Places count from 1, so 2 reads names[1]; the caller must keep 0, a run with no place yet,
    // away from here.
    return place <= 3 ? names[place - 1] : std::to_string(place) + "th";
}

}  // namespace

ScreenBox race_pane(std::size_t pane, std::size_t panes) {
    // Three panes get the two-by-two layout as well, with its last place empty. `panes` must be at
    // least 1, as the column count divides below.
    const int columns = panes > 2 ? 2 : static_cast<int>(panes);
    const int rows = panes > 2 ? 2 : 1;
    // The gaps come off before the division: 801 pixels with a gap of 10 would give two panes of
    // 395, the odd pixel staying unused at the far side.
    const int width = (GRID_AREA_WIDTH - (columns - 1) * RACE_PANE_GAP) / columns;
    const int height = (GRID_AREA_HEIGHT - (rows - 1) * RACE_PANE_GAP) / rows;
    const int column = static_cast<int>(pane) % columns;
    const int row = static_cast<int>(pane) / columns;
    return {{GRID_ORIGIN + column * (width + RACE_PANE_GAP), GRID_ORIGIN + row * (height + RACE_PANE_GAP)},
            width,
            height};
}

std::optional<std::size_t> race_pane_at(kit::Point pointer, std::size_t panes) {
    for (std::size_t pane = 0; pane < panes; ++pane) {
        // The pointer counts as a box of one pixel, so a pane's right and bottom edges lie outside
        // it.
        if (race_pane(pane, panes).meets({pointer, 1, 1})) return pane;
    }
    return std::nullopt;
}

std::vector<std::string> race_pane_lines(const Race& race, std::size_t pane) {
    const RunCursor& run = race.shown(pane);
    const RunReport& report = run.recording().report();
    const bool found = report.outcome == RunOutcome::Found;
    std::string title = race.algorithm(pane);
    if (const int place = race.place(pane)) title += "   " + place_text(place) + (found ? "" : ", no path");
    const Recording::Frontier& known = run.frontier();
    std::string counters = "explored " + std::to_string(run.explored()) + "   frontier " +
                           std::to_string(known.size[0] + known.size[1]);
    // The report covers the whole recording, so the outcome is known from the first step; waiting
    // for the place keeps the cost from showing early.
    if (found && race.place(pane) != 0) counters += "   cost " + cost_text(report.cost);
    return {title, counters};
}

void draw_race(kit::AnimationWindow& win, const Race& race) {
    win.setBackgroundColor(COLOR_BG);
    for (std::size_t pane = 0; pane < race.panes(); ++pane) {
        const ScreenBox box = race_pane(pane, race.panes());
        win.draw_rectangle(box.at, box.width, RACE_HEADER_HEIGHT, COLOR_PANEL, COLOR_GRID_LINE);
        const std::vector<std::string> lines = race_pane_lines(race, pane);
        int y = box.at.y + RACE_HEADER_PADDING;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            draw_panel_text(win, {box.at.x + RACE_HEADER_PADDING * 2, y}, lines[i], i == 0 ? COLOR_HIGHLIGHT : COLOR_TXT);
            y += RACE_HEADER_LINE_HEIGHT;
        }
        // The start moves down by as much as the height shrinks, so the board ends at the pane's
        // bottom edge.
        const BoardArea area{box.at.x, box.at.y + RACE_HEADER_HEIGHT + RACE_HEADER_PADDING, box.width,
                             box.height - RACE_HEADER_HEIGHT - RACE_HEADER_PADDING};
        race.shown(pane).board().draw_in(win, area, static_cast<int>(pane) + 1);
    }
}

void draw_race_timeline(kit::AnimationWindow& win, const Race& race) {
    draw_timeline_track(win, race.step(), race.steps());
    draw_panel_text(win, {TIMELINE_TEXT_X, NOTICE_AT.y},
                    "Race: step " + std::to_string(race.step()) + " / " + std::to_string(race.steps()) +
                        "   click a pane: its next algorithm   Esc: back to the board",
                    COLOR_NOTICE);
}
