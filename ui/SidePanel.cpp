#include "ui/SidePanel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Pathfinder.h"
#include "board/Printable.h"
#include "ui/Layout.h"
#include "ui/MazeChoices.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace {

// Captions over the widget groups of the control panel.
struct Caption {
    const char* text;
    kit::Point at;
};
constexpr Caption CAPTIONS[] = {
    {"Maze", {WX, MAZE_CAPTION_Y}},
    {"File", {WX, FILE_CAPTION_Y}},
    {"Anim. step", {WX, ANIM_CAPTION_Y}},
    {"Grid size", {ROW_OF_FOUR_X[2], FILE_CAPTION_Y}},
};

struct LegendEntry {
    kit::Color colour;
    std::string_view name;
};
constexpr LegendEntry LEGEND[] = {
    {COLOR_START, "Start"},      {COLOR_END, "End"},  {COLOR_WALL, "Wall"},
    {COLOR_VISITED, "Explored"}, {COLOR_PATH, "Path"},
};
// Where a cell costs more than one: shown once the board or the brush has costs.
constexpr LegendEntry TERRAIN_ENTRY{COLOR_TERRAIN_LIGHT, "Cost 2-9"};

// The moves line's label while the rule is the one a scenario's optimal lengths assume.
const std::string BENCHMARK_MOVES_LABEL = "Benchmark: ";

// Writes one line of text at (x, y) and moves y to the next line.
void draw_line(kit::AnimationWindow& win, int x, int& y, const std::string& text, kit::Color c) {
    draw_panel_text(win, {x, y}, text, c);
    y += PANEL_LINE_HEIGHT;
}

std::string demo_text(int current_demo) {
    return current_demo == -1 ? "ingen" : std::to_string(current_demo);
}

std::string path_length_text(int length) {
    return length < 0 ? "-" : std::to_string(length);
}

}  // namespace

void draw_panel(kit::AnimationWindow& win, const Grid& grid, const PathfinderBase& p, const ScenarioPanel* scenario) {
    win.draw_rectangle(INFO_BOX_AT, INFO_BOX_WIDTH, INFO_BOX_HEIGHT, COLOR_PANEL,
                       kit::Color::transparent);

    const std::string current = p.name();

    int y_1 = INFO_TOP_Y;
    draw_line(win, WX, y_1, "=== INFO ===", COLOR_HEADING);
    y_1 += HEADING_GAP;
    draw_line(win, WX, y_1, "Algorithm:  " + current, COLOR_TXT);
    if (scenario != nullptr) {
        draw_line(win, WX, y_1, scenario->problem_line, COLOR_TXT);
    } else {
        draw_line(win, WX, y_1, "Demo maze:  " + demo_text(grid.get_current_demo()), COLOR_TXT);
    }
    draw_line(win, WX, y_1,
              "Grid:       " + std::to_string(grid.get_cols()) + " x " +
                  std::to_string(grid.get_rows()),
              COLOR_TXT);
    const int step_ms = static_cast<int>(animation_step * 1000.0);
    draw_line(win, WX, y_1, "Anim. step: " + std::to_string(step_ms) + " ms",
              instant ? COLOR_STEP_WHILE_INSTANT : COLOR_TXT);
    if (instant) {
        draw_line(win, WX, y_1, "Instant:    YES", COLOR_INSTANT_ON);
    } else {
        draw_line(win, WX, y_1, "Instant:    NO", COLOR_INSTANT_OFF);
    }
    std::vector<std::string> choices = choices_lines(search_choices);
    if (scenario != nullptr) {
        // The map's name gives way to the problem's length: the user opened the scenario.
        draw_line(win, WX, y_1, scenario->optimal_line, scenario->optimal_colour);
        if (scenario->benchmark_moves && !choices.empty()) {
            choices.front() = BENCHMARK_MOVES_LABEL + moves_name(search_choices.options.moves);
        }
    } else if (!grid.get_board_file().empty()) {
        const std::size_t name_max = choices.empty() ? BOARD_FILE_NAME_MAX_CHARS : BOARD_FILE_NAME_BESIDE_CHOICES_MAX_CHARS;
        draw_line(win, WX, y_1, "Board file: " + shortened(printable(base_name(grid.get_board_file())), name_max),
                  COLOR_TXT);
    } else if (const std::optional<MazeRecipe>& recipe = grid.get_maze_recipe()) {
        // A generated board is never a file's (generating forgets the file), so the two
        // share the line.
        draw_line(win, WX, y_1, maze_seed_line(*recipe), COLOR_TXT);
    }

    int y_2 = INFO_TOP_Y;
    draw_line(win, PATH_LENGTH_COLUMN_X, y_2, "=== PATHLENGTH ===", COLOR_HIGHLIGHT);
    y_2 += HEADING_GAP;
    for (std::size_t i = 0; i < g_algo_names.size(); ++i) {
        draw_line(win, PATH_LENGTH_COLUMN_X, y_2,
                  g_algo_names[i] + ": " + path_length_text(g_path_lengths[i]),
                  g_algo_names[i] == current ? COLOR_HIGHLIGHT : COLOR_TXT);
    }
    // Below the path lengths, the choices for the searches, once any is not as at start.
    for (const std::string& line : choices) draw_line(win, PATH_LENGTH_COLUMN_X, y_2, line, COLOR_TXT);

    for (const Caption& caption : CAPTIONS) {
        int y = caption.at.y;
        draw_line(win, caption.at.x, y, caption.text, COLOR_TXT);
    }
    if (const std::string style = maze_style_text(maze_style); !style.empty()) {
        draw_panel_text(win, MAZE_STYLE_AT, style, COLOR_TXT);
    }
}

void draw_legend(kit::AnimationWindow& win, bool with_terrain) {
    int x = WX;
    std::vector<LegendEntry> entries(std::begin(LEGEND), std::end(LEGEND));
    if (with_terrain) entries.push_back(TERRAIN_ENTRY);
    for (const LegendEntry& entry : entries) {
        win.draw_rectangle({x, LEGEND_Y + SWATCH_TOP_OFFSET}, SWATCH_SIDE, SWATCH_SIDE,
                           entry.colour, COLOR_GRID_LINE);
        draw_panel_text(win, {x + SWATCH_SIDE + SWATCH_TEXT_GAP, LEGEND_Y},
                        std::string(entry.name), COLOR_TXT);
        x += SWATCH_SIDE + SWATCH_TEXT_GAP +
             static_cast<int>(entry.name.size()) * AVERAGE_CHAR_WIDTH + LEGEND_ENTRY_GAP;
    }
}
