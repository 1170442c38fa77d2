#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "DemoMazes.h"
#include "GridException.h"
#include "ui/Picture.h"
#include "board/Printable.h"
#include "board/SearchMarks.h"
#include "run/ScenarioRunner.h"
#include "search/DijkstraFinder.h"
#include "search/Inspector.h"
#include "search/Registry.h"
#include "files/GridLink.h"
#include "files/RecentFiles.h"
#include "ui/Commands.h"
#include "ui/KeyCommands.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/CodeCard.h"
#include "ui/RaceView.h"
#include "ui/RunBand.h"
#include "ui/Settings.h"
#include "ui/SearchView.h"
#include "ui/SidePanel.h"

namespace {


constexpr int SLIDER_MIN_MS = 0;
constexpr int SLIDER_MAX_MS = 100;

const std::vector<std::string> DEMO_OPTIONS = {"Demo Maze: 1", "Demo Maze: 2", "Demo Maze: 3",
                                               "Demo Maze: 4", "Demo Maze: 5"};

// The steps a run may take per frame; the first is the one at start.
constexpr int STEPS_PER_FRAME[] = {1, 4, 16, 64};

std::vector<std::string> steps_list_options() {
    std::vector<std::string> options;
    for (int steps : STEPS_PER_FRAME) {
        options.push_back(std::to_string(steps) + (steps == 1 ? " step" : " steps"));
    }
    return options;
}

// What the notice says after a save to a board file, and after a picture.
const std::string SAVED_TO = "Lagret: ";
const std::string PICTURE_SAVED_TO = "Bilde lagret: ";
// What the notice says after LOAD, where it tells of every action.
const std::string LOADED_FROM = "Lastet: ";

// Where pictures go: the working directory, named in full in the notice.
std::filesystem::path working_directory() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : folder;
}

const std::string PAUSE_LABEL = "PAUSE";
const std::string CLEAR_MARKS_LABEL = "CLEAR MARKS";
const std::string RESUME_LABEL = "RESUME";

// The algorithm list's options: the names of the finders, in list order, so that a name
// always turns back into the index of the finder that bears it. The information box's
// table of path lengths has a line for each of the first INFO_BOX_ALGORITHMS.
std::vector<std::string> fill_shared_tables(const std::vector<std::unique_ptr<PathfinderBase>>& algos) {
    std::vector<std::string> names;
    for (const auto& algo : algos) names.push_back(algo->name());
    const std::size_t in_box = std::min(names.size(), INFO_BOX_ALGORITHMS);
    g_algo_names.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(in_box));
    g_path_lengths.assign(in_box, -1);
    return names;
}

// A race begins with the four searches a course compares first: the uninformed ones, by
// moves and by cost, then the informed ones, shortest and greedy.
std::vector<std::string> first_race_algorithms() {
    return {PathFinder().name(), DijkstraFinder().name(), ASTARFinder().name(), GreedyFinder().name()};
}
constexpr std::size_t RACE_PANES_AT_MOST = 4;
constexpr std::size_t RACE_PANES_AT_LEAST = 2;

}  // namespace

ControlPanel::ControlPanel(std::vector<std::string>& algo_names,
                           std::vector<std::string>& demo_options,
                           std::vector<std::string>& steps_options)
    : algo_list({WX, ALGORITHM_LIST_Y}, WW, LIST_HEIGHT, algo_names),
      dem_mazes({WX, DEMO_LIST_Y}, WW, LIST_HEIGHT, demo_options),
      generate_btn({ROW_OF_THREE_X[0], MAZE_ROW_Y}, B3W, BH, "GENERATE"),
      undo_btn({ROW_OF_THREE_X[1], MAZE_ROW_Y}, B3W, BH, "UNDO"),
      reset_btn({ROW_OF_THREE_X[2], MAZE_ROW_Y}, B3W, BH, "RESET"),
      run_btn({WX, RUN_BUTTON_Y}, WW, TALL_WIDGET_HEIGHT, "RUN"),
      save_btn({ROW_OF_FOUR_X[0], FILE_ROW_Y}, B2W, BH, "SAVE"),
      load_btn({ROW_OF_FOUR_X[1], FILE_ROW_Y}, B2W, BH, "LOAD"),
      minus_btn({ROW_OF_FOUR_X[2], FILE_ROW_Y}, B2W, BH, "GRID -"),
      plus_btn({ROW_OF_FOUR_X[3], FILE_ROW_Y}, B2W, BH, "GRID +"),
      instant_anim({WX, ANIM_ROW_Y}, INSTANT_BOX_WIDTH, BH, "Instant"),
      anim_time({SLIDER_X, ANIM_ROW_Y}, SLIDER_WIDTH, TALL_WIDGET_HEIGHT, SLIDER_MIN_MS,
                SLIDER_MAX_MS, ANIMATION_STEP_START_MS, 1),
      pause_btn({ROW_OF_FOUR_X[0], RUN_ROW_Y}, B2W, BH, PAUSE_LABEL),
      step_btn({ROW_OF_FOUR_X[1], RUN_ROW_Y}, B2W, BH, "STEP"),
      stop_btn({ROW_OF_FOUR_X[2], RUN_ROW_Y}, B2W, BH, "STOP"),
      steps_list({ROW_OF_FOUR_X[3], RUN_ROW_Y}, B2W, BH, steps_options),
      help_btn(HELP_BUTTON_AT, HELP_BUTTON_SIDE, HELP_BUTTON_SIDE, "?"),
      clear_marks_btn(CLEAR_MARKS_BUTTON_AT, B3W, CLEAR_MARKS_BUTTON_HEIGHT, CLEAR_MARKS_LABEL),
      clear_before_run(CLEAR_BEFORE_RUN_AT, CLEAR_BEFORE_RUN_WIDTH, CLEAR_BEFORE_RUN_HEIGHT,
                       "Clear earlier marks before each run") {
    generate_btn.setButtonColor(COLOR_BUTTON_GENERATE);
    undo_btn.setButtonColor(COLOR_BUTTON_UNDO);
    reset_btn.setButtonColor(COLOR_BUTTON_DISCARDS);
    run_btn.setButtonColor(COLOR_BUTTON_RUN);
    save_btn.setButtonColor(COLOR_BUTTON_FILE);
    load_btn.setButtonColor(COLOR_BUTTON_FILE);
    minus_btn.setButtonColor(COLOR_BUTTON_PLAIN);
    plus_btn.setButtonColor(COLOR_BUTTON_PLAIN);
    pause_btn.setButtonColor(COLOR_BUTTON_PLAIN);
    step_btn.setButtonColor(COLOR_BUTTON_PLAIN);
    stop_btn.setButtonColor(COLOR_BUTTON_DISCARDS);
    help_btn.setButtonColor(COLOR_BUTTON_PLAIN);
    clear_marks_btn.setButtonColor(COLOR_BUTTON_PLAIN);
}

Application::Application(const std::string& board_file, const std::string& map_file)
    : grid(GRID_START_SIDE, GRID_START_SIDE),
      backup(grid),
      win(WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE),
      algos(make_finders()),
      algo_options(fill_shared_tables(algos)),
      d_mazes(DEMO_OPTIONS),
      steps_options(steps_list_options()),
      widgets(algo_options, d_mazes, steps_options),
      end_drag(backup, control, table, algos),
      race_algorithms(first_race_algorithms()) {
    mouse.end_listener = &end_drag;
    // A finger's taps, drags and long presses edit the cells the mouse edits.
    win.set_touch_board([this](kit::Point at) -> std::optional<kit::Point> {
        const std::optional<CellPos> cell = board_takes_mouse(at) ? grid.cell_at_pos(at.x, at.y) : std::nullopt;
        if (!cell) return std::nullopt;
        return kit::Point{cell->second, cell->first};
    });
    table.search_in_tables_of(*algos.front());
    // The finders are made with the choices a program starts with, the board fitted.
    search_choices = {};
    maze_style = {};
    clear_marks_before_run = false;
    board_zoom = {};
    connect_widgets();
    connect_menus();
    recent_files = read_recent_files(recent_files_list());
    if (board_file.empty()) return;
    try {
        open_file(board_file, map_file);
    } catch (const GridException& e) {
        // Not the half-read board a refused load may leave: the program starts as without.
        grid = backup;
        start_error = printable(e.what());
    }
}

void Application::connect_widgets() {
    widgets.algo_list.setCallback([this] {
        for (std::size_t i = 0; i < algo_options.size(); ++i) {
            if (widgets.algo_list.getSelectedValue() == algo_options[i]) {
                algo_idx = static_cast<int>(i);
            }
        }
    });
    widgets.dem_mazes.setCallback([this] {
        // The choice is taken now: a later choice made during the same search must not
        // change what this one loads.
        const std::string option = widgets.dem_mazes.getSelectedValue();
        when_board_is_free(option, [this, option] { load_demo(option); });
    });

    const std::pair<kit::Button*, Action> action_buttons[] = {
        {&widgets.generate_btn, Action::Generate}, {&widgets.undo_btn, Action::Undo},
        {&widgets.reset_btn, Action::Reset},       {&widgets.save_btn, Action::Save},
        {&widgets.load_btn, Action::Load},         {&widgets.minus_btn, Action::GridMinus},
        {&widgets.plus_btn, Action::GridPlus},     {&widgets.clear_marks_btn, Action::ClearMarks},
    };
    for (const auto& [button, action] : action_buttons) {
        button->setCallback([this, b = button, a = action] {
            when_board_is_free(b->label(), [this, a] {
                if (execute_action(a, grid, backup, win)) tell_action_done(a);
            });
        });
    }

    win.set_file_drop_handler([this](const std::string& file) {
        when_board_is_free("drop " + file, [this, file] {
            showing_errors(win, [&] { open_file(file, {}); });
        });
    });

    widgets.run_btn.setCallback([this] { run_request = RunStart::RunButton; });
    widgets.anim_time.setCallback(
        [this] { animation_step = widgets.anim_time.getValue() / 1000.0; });
    widgets.instant_anim.setCallback([] { instant = !instant; });
    widgets.clear_before_run.setCallback([] { clear_marks_before_run = !clear_marks_before_run; });

    widgets.pause_btn.setCallback([this] {
        if (race) {
            race_held = !race_held;
        } else {
            control.toggle_pause();
        }
    });
    widgets.step_btn.setCallback([this] {
        if (race) {
            serve_race_key(kit::KeyboardKey::RIGHT);
        } else if (control.running()) {
            control.step_once();
        } else if (control.step_forward()) {
            // An ended run looked back over: its next recorded step.
        } else {
            run_request = RunStart::Held;
        }
    });
    widgets.stop_btn.setCallback([this] {
        race.reset();
        control.stop();
    });
    widgets.help_btn.setCallback([this] { show_page(help_page.is_open() ? Page::None : Page::Help); });
    widgets.steps_list.setCallback([this] { take_steps_per_frame(); });

    // The run controls and the help come last, so that the first twelve keep their
    // precedence.
    for (kit::Widget* w : std::initializer_list<kit::Widget*>{
             &widgets.algo_list, &widgets.generate_btn, &widgets.undo_btn, &widgets.reset_btn,
             &widgets.run_btn, &widgets.save_btn, &widgets.load_btn, &widgets.minus_btn,
             &widgets.plus_btn, &widgets.anim_time, &widgets.instant_anim, &widgets.dem_mazes,
             &widgets.pause_btn, &widgets.step_btn, &widgets.stop_btn, &widgets.steps_list,
             &widgets.help_btn, &widgets.clear_marks_btn, &widgets.clear_before_run}) {
        win.add(*w);
    }
}

void Application::take_steps_per_frame() {
    for (std::size_t i = 0; i < steps_options.size(); ++i) {
        if (widgets.steps_list.getSelectedValue() == steps_options[i]) control.set_steps_per_frame(STEPS_PER_FRAME[i]);
    }
}

void Application::load_demo(const std::string& option) {
    showing_errors(win, [&] {
        for (std::size_t i = 0; i < d_mazes.size(); ++i) {
            if (option != d_mazes[i]) continue;
            if (i >= demo_mazes.size()) {
                throw GridException("Demo-labyrint " + std::to_string(i + 1) + " finnes ikke");
            }
            make_board_anew(grid, backup, UndoTo::NewBoard, [&] {
                grid.load_demo_maze(demo_mazes[i]);
                grid.set_current_demo(static_cast<int>(i));
                grid.set_maze_recipe(std::nullopt);
            });
        }
    });
}

void Application::when_board_is_free(const std::string& what, std::function<void()> action) {
    if (!control.running()) {
        action();
        return;
    }
    const bool waiting = std::any_of(held_back_actions.begin(), held_back_actions.end(),
                                     [&](const HeldBack& held) { return held.what == what; });
    if (!waiting) held_back_actions.push_back({what, std::move(action)});
}

void Application::begin_run(std::size_t finder_index, RunStart how) {
    PathfinderBase& finder = *algos[finder_index];
    run_finder = finder_index;
    backup = grid;
    if (clear_marks_before_run) clear_search_marks(grid);
    // The search runs whole on a copy, which it leaves as the run ends; the board shows the
    // run step by step as it plays.
    Grid left = grid;
    Recording run = Recording::of(finder, left);
    if (!run.began()) {
        // Nothing to play without a start or an end; RUN shows the length the algorithm's
        // latest path had, as it always did.
        if (how == RunStart::RunButton && run_finder < g_path_lengths.size()) {
            const auto len = static_cast<int>(finder.get_final_path().size());
            g_path_lengths[run_finder] = len > 0 ? len : -1;
        }
        if (NOTICE_TELLS_EVERY_ACTION) saved_notice.show(MSG_NEED_START_AND_END, Notice::Clock::now());
        return;
    }
    run_started = how;
    control.begin(std::move(run), std::move(left), finder, how == RunStart::Held, win.should_close());
}

bool Application::play_run(std::optional<double> longest_rest) {
    if (!control.play(grid, win.should_close(), instant)) {
        end_run();
        return false;
    }
    const PathfinderBase& search = *control.run_search();
    serve_timeline_mouse();
    zoom.serve(win, board_shown(), board_covered());
    draw_frame(board_shown(), search);
    // A run that waits changes nothing on its own: its frames may rest.
    if (control.waiting() && longest_rest) {
        win.next_frame_at_rest(rest_at_most(*longest_rest));
    } else {
        win.next_frame();
    }
    if (serve_menu_keys() || serve_chooser_keys()) {
        // An open menu, or the chooser, has the keyboard.
    } else if (const std::optional<kit::KeyboardKey> key = kh.any_key_pressed(win, run_keys)) {
        serve_run_key(*key, search);
    }
    if (control.running() && !control.waiting()) kit::AnimationWindow::wait_for(animation_step);
    return true;
}

void Application::serve_run_key(kit::KeyboardKey key, const PathfinderBase& search) {
    if (serve_escape_kept_running(key) || serve_page_key(key) || serve_picture_key(key, search) ||
        serve_menu_bar_key(key))
        return;
    switch (key) {
        case kit::KeyboardKey::V:
        case kit::KeyboardKey::N:
        case kit::KeyboardKey::HOME:
        case kit::KeyboardKey::K: serve_view_key(key); break;
        case kit::KeyboardKey::SPACE: control.toggle_pause(); break;
        case kit::KeyboardKey::RIGHT: control.step_once(); break;
        case kit::KeyboardKey::LEFT: control.step_back(); break;
        case kit::KeyboardKey::ESCAPE: control.stop(); break;
        default: break;
    }
}

double Application::rest_at_most(double longest_rest) const {
    const std::chrono::duration<double> notice_unchanged = saved_notice.unchanged_for(Notice::Clock::now());
    return std::min(longest_rest, notice_unchanged.count());
}

void Application::end_run() {
    const std::optional<RunReport> ran = control.take_report();
    if (!ran) return;
    // Only RUN keeps a length, and only the algorithms of the information box keep one
    // there; a run cut short keeps none.
    if (run_started == RunStart::RunButton && ran->outcome != RunOutcome::Stopped && run_finder < g_path_lengths.size()) {
        g_path_lengths[run_finder] = ran->moves > 0 ? ran->moves : -1;
    }
    // The undo copy holds the board from just before the run.
    if (ran->stopped_by_user) grid = backup;
    table.record(*ran, backup);
    if (const OpenedScenario* opened = scenario_shown()) scenario_run = opened->judge(*ran, backup);

    // An action may itself be held back no longer: the board is free from here on.
    std::vector<HeldBack> actions = std::move(held_back_actions);
    held_back_actions.clear();
    for (const HeldBack& held : actions) held.action();
}

void Application::draw_frame(const Grid& board, const PathfinderBase& search, bool with_notice) {
    widgets.pause_btn.setLabel(control.paused() || (race && race_held) ? RESUME_LABEL : PAUSE_LABEL);
    draw_menu_strip(board);
    if (race) {
        draw_race(win, *race);
    } else {
        Grid::forget_pane_images();
        // Written costs would show through the card (text lies over every box), and would mix
        // with the cells' numbers.
        const bool costs_written = !code_card_open && !queue_numbers_written(board);
        if (board_covered()) {
            // A page hides the board whole: drawn, a zoomed board's edge would show in the
            // strip the page leaves at the board area's right.
        } else if (inside_view && timeline_shown()) {
            const CellFills fills = frontier_fills(board, control.shown_run()->frontier());
            board.draw(win, costs_written, &fills);
        } else {
            board.draw(win, costs_written);
        }
    }
    std::optional<ScenarioPanel> scenario_lines;
    if (const OpenedScenario* opened = scenario_shown()) {
        // A verdict holds for the board its run left, and speaks for the algorithm shown.
        const bool verdict_holds = scenario_run && control.has_run() && !control.running() &&
                                   scenario_run->algorithm == search.name();
        scenario_lines = opened->panel(verdict_holds ? scenario_run : std::nullopt, search_choices.options.moves);
    }
    draw_panel(win, board, search, scenario_lines ? &*scenario_lines : nullptr);
    draw_legend(win, board.has_costs() || search_choices.brush != BRUSH_WALL);
    draw_run_band(win, board, table, held_back_actions.size());
    const Notice::Clock::time_point now = Notice::Clock::now();
    if (with_notice) saved_notice.draw(win, now);
    const bool notice_up = with_notice && saved_notice.opacity(now) > 0;
    if (race) {
        // The strip is the notice's while one shows.
        if (!notice_up) draw_race_timeline(win, *race);
    } else {
        const std::optional<InspectorBox> inspector = inspector_box(board);
        draw_view(board, notice_up, inspector ? &inspector->box : nullptr);
        ZoomHandler::draw_fit_control(win);
        // Not under a page: the pages are drawn over the board, and text lies over every box.
        if (code_card_open && !board_covered()) {
            // The card of the run shown; before the first run, of the algorithm chosen.
            const std::string shown = control.has_run() ? control.run_algorithm() : search.name();
            draw_code_card(win, code_card(shown, control.shown_run(), control.recorded_steps()), code_card_place(board));
        }
        if (inspector) draw_inspector_box(win, inspector->box, inspector->lines);
    }
    help_page.draw(win);
    comparison_view.draw(win, board, table);
    chooser.draw(win);
}

bool Application::queue_numbers_written(const Grid& board) const {
    return queue_numbers_on && inside_view && timeline_shown() && !board_covered() && numbers_fit(board);
}

void Application::draw_view(const Grid& board, bool notice_up, const ScreenBox* inspector) {
    if (!timeline_shown()) return;
    const RunCursor& run = *control.shown_run();
    const Recording::Frontier& known = run.frontier();
    const bool numbers = queue_numbers_written(board);
    if (inside_view) draw_frontier_view(win, board, known, /*expanding_framed=*/numbers);
    if (numbers) {
        if (const Algorithm* algorithm = find_algorithm(control.run_algorithm())) {
            // The boxes over the board, whose texts the numbers would mix with.
            std::vector<ScreenBox> keep_clear;
            if (inspector) keep_clear.push_back(*inspector);
            if (code_card_open) keep_clear.push_back({code_card_place(board), CODE_CARD_WIDTH, CODE_CARD_HEIGHT});
            draw_queue_numbers(win, board, known, run.recording().board_before(),
                               queue_order(*algorithm, control.run_options()), keep_clear);
        }
    }
    // The strip is the notice's while one shows.
    if (!notice_up) {
        draw_timeline(win, {run.step(), control.recorded_steps(), known.size[0] + known.size[1], run.explored()});
        if (inside_view) {
            draw_view_legend(win, /*both_sides=*/known.reached_from_end > 0);
        }
    }
}

std::optional<Application::InspectorBox> Application::inspector_box(const Grid& board) {
    if (!timeline_shown() || !inside_view || !control.can_review() || board_covered()) return std::nullopt;
    const kit::Point pointer = win.get_mouse_coordinates();
    // A cell under the card is out of sight.
    if (code_card_open && on_code_card(pointer, code_card_place(board))) return std::nullopt;
    const RunCursor& run = *control.shown_run();
    const Recording::Frontier& known = run.frontier();
    const std::optional<CellPos> cell = board.cell_at_pos(pointer.x, pointer.y);
    if (!cell) return std::nullopt;
    const Algorithm* algorithm = find_algorithm(control.run_algorithm());
    if (!algorithm) return std::nullopt;
    const CellInspection inspection = inspect(run.recording(), known, board, board.index_of(cell->first, cell->second),
                                              queue_order(*algorithm, control.run_options()));
    std::vector<std::string> lines = inspection_lines(inspection);
    const std::optional<ScreenBox> card =
        code_card_open ? std::optional<ScreenBox>({code_card_place(board), CODE_CARD_WIDTH, CODE_CARD_HEIGHT})
                       : std::nullopt;
    const ScreenBox box = inspector_box_at(pointer, lines, card);
    return InspectorBox{box, std::move(lines)};
}

bool Application::serve_view_key(kit::KeyboardKey key) {
    switch (key) {
        case kit::KeyboardKey::V: inside_view = !inside_view; return true;
        case kit::KeyboardKey::N: queue_numbers_on = !queue_numbers_on; return true;
        case kit::KeyboardKey::HOME: fit_board(); return true;
        case kit::KeyboardKey::K: code_card_open = !code_card_open; return true;
        case kit::KeyboardKey::LEFT: control.step_back(); return true;
        case kit::KeyboardKey::RIGHT: return control.step_forward();
        default: return false;
    }
}

void Application::serve_timeline_mouse() {
    const bool down = win.is_left_mouse_button_down();
    const kit::Point pointer = win.get_mouse_coordinates();
    if (down && !left_button_was_down && timeline_shown() && !board_covered() && on_timeline(pointer)) {
        timeline_dragging = true;
    }
    if (!down) timeline_dragging = false;
    if (timeline_dragging) control.show_step(timeline_step_at(pointer, control.recorded_steps()));
    left_button_was_down = down;
}

bool Application::serve_escape_kept_running(kit::KeyboardKey key) {
    if (key != kit::KeyboardKey::ESCAPE || ESC_ENDS_PROGRAM) return false;
    // The innermost thing open goes first, as a user sees them stacked.
    if (win.has_open_popup()) {
        win.close_popups();
    } else if (board_covered()) {
        show_page(Page::None);
    } else if (control.running()) {
        control.stop();
    } else if (race) {
        race.reset();
    } else if (code_card_open) {
        code_card_open = false;
    }
    return true;
}

bool Application::serve_page_key(kit::KeyboardKey key) {
    if (key == kit::KeyboardKey::F1) {
        show_page(help_page.is_open() ? Page::None : Page::Help);
        return true;
    }
    if (key == kit::KeyboardKey::C) {
        show_page(comparison_view.is_open() ? Page::None : Page::Comparison);
        return true;
    }
    if (!board_covered()) return false;
    if (key == kit::KeyboardKey::ESCAPE) show_page(Page::None);
    // The whole table is what a slide of the comparison wants.
    return !(comparison_view.is_open() && is_picture_key(key));
}

void Application::show_page(Page page) {
    help_page.set_open(page == Page::Help);
    comparison_view.set_open(page == Page::Comparison);
    if (page != Page::None) chooser.close();
    control.set_board_hidden(board_covered());
}

bool Application::is_picture_key(kit::KeyboardKey key) const {
    return key == kit::KeyboardKey::F12 || (key == kit::KeyboardKey::P && ctrl_held());
}

bool Application::serve_picture_key(kit::KeyboardKey key, const PathfinderBase& shown) {
    if (!is_picture_key(key)) return false;
    save_picture_of_window(shown);
    return true;
}

bool Application::serve_choice_key(kit::KeyboardKey key) {
    switch (key) {
        case kit::KeyboardKey::M: next_moves(search_choices); break;
        case kit::KeyboardKey::H: next_heuristic(search_choices); break;
        case kit::KeyboardKey::W: next_weight(search_choices); break;
        case kit::KeyboardKey::B: next_brush(search_choices); return true;
        case kit::KeyboardKey::G: next_maze_kind(maze_style); return true;
        case kit::KeyboardKey::D: next_maze_share(maze_style); return true;
        default: return false;
    }
    search_choices_changed();
    return true;
}

void Application::apply_search_choices() {
    for (const std::unique_ptr<PathfinderBase>& finder : algos) finder->set_options(search_choices.options);
}

void Application::search_choices_changed() {
    apply_search_choices();
    if (race && race->options() != search_choices.options) race->set_options(search_choices.options);
}

bool Application::open_link(const std::string& text) {
    try {
        const LinkedBoard linked = board_from_link_text(text);
        // The whole link is read before anything changes: a refused one changes nothing.
        const std::optional<WindowSetup> setup =
            linked.setup ? std::optional(window_setup(*linked.setup, algo_options)) : std::nullopt;
        open_board_link(linked, grid, backup);
        scenario.reset();
        if (setup) apply_setup(*setup);
        return true;
    } catch (const GridException& e) {
        start_error = printable(e.what());
        return false;
    }
}

void Application::apply_setup(const WindowSetup& setup) {
    const auto listed = std::find(algo_options.begin(), algo_options.end(), setup.algorithm);
    algo_idx = static_cast<int>(listed - algo_options.begin());
    widgets.algo_list.select(static_cast<std::size_t>(algo_idx));
    search_choices = setup.choices;
    apply_search_choices();
    inside_view = setup.frontier_view;
    queue_numbers_on = setup.numbers;
    code_card_open = setup.code_card;
}

WindowSetup Application::setup() const {
    return {.algorithm = algo_options[static_cast<std::size_t>(algo_idx)],
            .choices = search_choices,
            .frontier_view = inside_view,
            .numbers = queue_numbers_on,
            .code_card = code_card_open};
}

std::string Application::link_text() const {
    LinkedBoard linked = linked_board(grid);
    linked.setup = linked_setup(setup());
    return board_link_text(linked);
}

const OpenedScenario* Application::scenario_shown() const {
    return scenario && grid.get_board_file() == scenario->map_file() ? &*scenario : nullptr;
}

void Application::open_file(const std::string& file, const std::string& map_file) {
    if (!is_scenario_file_name(file)) {
        open_board_file(file, grid, backup);
        scenario.reset();
        return;
    }
    OpenedScenario opened(file, map_file);
    open_scenario_board(opened, grid, backup);
    scenario = std::move(opened);
    scenario_run.reset();
    // The rule the problems' optimal lengths assume.
    choose_moves(search_choices, BENCHMARK_MOVES);
    apply_search_choices();
}

bool Application::serve_scenario_key(kit::KeyboardKey key) {
    if (key != kit::KeyboardKey::PAGE_DOWN && key != kit::KeyboardKey::PAGE_UP) return false;
    if (!scenario_shown()) return true;
    const bool moved = key == kit::KeyboardKey::PAGE_DOWN ? scenario->next() : scenario->previous();
    if (moved) {
        show_scenario_problem(*scenario, grid, backup);
        scenario_run.reset();
    }
    return true;
}

bool Application::serve_file_key(kit::KeyboardKey key, const PathfinderBase& current) {
    if (serve_picture_key(key, current)) return true;
    if (key == kit::KeyboardKey::S && ctrl_held()) {
        save_to_board_file();
        return true;
    }
    return false;
}

bool Application::serve_race_key(kit::KeyboardKey key) {
    if (!race) {
        if (key != kit::KeyboardKey::A) return false;
        open_race(RACE_PANES_AT_MOST);
        return true;
    }
    switch (key) {
        case kit::KeyboardKey::A:
            open_race(race->panes() == RACE_PANES_AT_MOST ? RACE_PANES_AT_LEAST : RACE_PANES_AT_MOST);
            return true;
        case kit::KeyboardKey::SPACE: race_held = !race_held; return true;
        case kit::KeyboardKey::RIGHT:
            // As STEP does to a run: a race that goes on is held, a held one takes a step.
            if (race_held) race->go_to(race->step() + 1);
            race_held = true;
            return true;
        case kit::KeyboardKey::LEFT:
            race_held = true;
            if (race->step() > 0) race->go_to(race->step() - 1);
            return true;
        case kit::KeyboardKey::ESCAPE: race.reset(); return true;
        default: return false;
    }
}

void Application::open_race(std::size_t panes) {
    const std::size_t step = race ? race->step() : 0;
    Race opened(grid, {race_algorithms.begin(), race_algorithms.begin() + static_cast<std::ptrdiff_t>(panes)},
                search_choices.options);
    if (opened.steps() == 0) return;
    opened.go_to(step);
    if (!race) race_held = false;
    race = std::move(opened);
    raced_revision = grid.get_revision();
}

void Application::serve_race_mouse() {
    const bool down = win.is_left_mouse_button_down();
    const kit::Point pointer = win.get_mouse_coordinates();
    const bool pressed = down && !left_button_was_down && !board_covered();
    if (pressed && on_timeline(pointer)) race_timeline_dragging = true;
    if (!down) race_timeline_dragging = false;
    if (race_timeline_dragging) {
        race_held = true;
        race->go_to(timeline_step_at(pointer, race->steps()));
    } else if (pressed) {
        if (const std::optional<std::size_t> pane = race_pane_at(pointer, race->panes())) {
            const std::vector<std::string> names = algorithm_names();
            const auto now = std::find(names.begin(), names.end(), race->algorithm(*pane));
            const std::string next = now == names.end() || now + 1 == names.end() ? names.front() : *(now + 1);
            race_algorithms.at(*pane) = next;
            race->set_algorithm(*pane, next);
        }
    }
    left_button_was_down = down;
}

bool Application::advance_race() {
    if (!race || race_held || board_covered() || race->finished()) return false;
    const std::size_t steps = static_cast<std::size_t>(control.steps_per_frame());
    // "Instant" is the race's fast-forward, as it finishes a run at once.
    race->go_to(instant ? race->steps() : race->step() + steps);
    return true;
}

void Application::tell_action_done(Action action) {
    if (!NOTICE_TELLS_EVERY_ACTION) return;
    if (action == Action::Save) saved_notice.show(SAVED_TO + SAVE_FILE, Notice::Clock::now());
    if (action == Action::Load) saved_notice.show(LOADED_FROM + SAVE_FILE, Notice::Clock::now());
}

void Application::save_to_board_file() {
    const std::string& board_file = grid.get_board_file();
    const std::string file = board_file.empty() ? SAVE_FILE : board_file;
    showing_errors(win, [&] {
        save_board_file(grid, file);
        saved_notice.show(SAVED_TO + file, Notice::Clock::now());
        kit::hand_file_to_user(file);
    });
}

void Application::save_picture_of_window(const PathfinderBase& current) {
    win.capture_next_frame();
    draw_frame(board_shown(), current, /*with_notice=*/false);
    win.next_frame();
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    const std::tm local_time = local != nullptr ? *local : std::tm{};
    showing_errors(win, [&] {
        const std::filesystem::path written =
            save_picture(win.last_frame(), working_directory(), local_time);
        saved_notice.show(PICTURE_SAVED_TO + written.string(), Notice::Clock::now());
        kit::hand_file_to_user(written.string());
    });
}

void Application::pass(std::optional<double> longest_rest) {
    // The race is of the board as it was: a run or any change of the board ends it.
    if (race && (run_request || grid.get_revision() != raced_revision)) race.reset();

    if (run_request && !control.running()) {
        const RunStart how = *std::exchange(run_request, std::nullopt);
        showing_errors(win, [&] { begin_run(static_cast<std::size_t>(algo_idx), how); });
    }
    // The frames of a run, until it ended; the pass it ended in goes on with the finder
    // that ran, as its frames did.
    auto shown_finder = static_cast<std::size_t>(algo_idx);
    if (control.running()) {
        if (play_run(longest_rest)) return;
        shown_finder = run_finder;
    }
    PathfinderBase& current = *algos[shown_finder];

    // An ended run is looked back over only while the board is as the run left it.
    control.forget_run_unless_on(grid);
    if (race) {
        serve_race_mouse();
    } else {
        serve_timeline_mouse();
    }
    zoom.serve(win, grid, board_covered() || race);
    draw_frame(board_shown(), current);
    if (advance_race()) {
        // The race goes on: its frames come at the animation's pace, never at rest.
        win.next_frame();
        kit::AnimationWindow::wait_for(animation_step);
    } else if (longest_rest) {
        win.next_frame_at_rest(rest_at_most(*longest_rest));
    } else {
        win.next_frame();
    }
    if (!start_error.empty()) win.show_error_dialog(std::exchange(start_error, {}));

    if (serve_menu_keys() || serve_chooser_keys()) {
        // An open menu, or the chooser, has the keyboard.
    } else if (const auto key = kh.any_key_pressed(win, keys)) {
        serve_key(*key, current);
    }

    serve_chooser_mouse();
    if (board_takes_mouse(win.get_mouse_coordinates())) {
        mouse.determine_func(grid, win);
    } else {
        mouse.stand_aside(win);
    }
}

void Application::serve_key(kit::KeyboardKey key, const PathfinderBase& current) {
    if (serve_escape_kept_running(key) || serve_page_key(key) || serve_race_key(key) ||
        serve_file_key(key, current) || serve_menu_bar_key(key) || serve_choice_key(key)) {
        // Served.
    } else if (!serve_view_key(key) && !serve_scenario_key(key)) {
        // The board's own commands act on the board, not on the race over it.
        race.reset();
        if (key == kit::KeyboardKey::ENTER) {
            run_request = RunStart::ReturnKey;
        } else if (key == kit::KeyboardKey::RIGHT) {
            // One step between runs: the run starts, held before its first step.
            run_request = RunStart::Held;
        } else {
            showing_errors(win, [&] { key_to_func(grid, backup, win, key); });
        }
    }
}

bool Application::board_takes_mouse(kit::Point pointer) const {
    return !race && !board_covered() && !(code_card_open && on_code_card(pointer, code_card_place(grid))) &&
           !menu_bar.holds_pointer();
}

void Application::run() {
    // Nothing but the user's input and the notice changes the frames between runs.
    while (!win.should_close()) pass(std::numeric_limits<double>::infinity());
}
