#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/Comparison.h"
#include "ui/ComparisonPage.h"
#include "Grid.h"
#include "ui/Help.h"
#include "ui/Commands.h"
#include "ui/Notice.h"
#include "Pathfinder.h"
#include "run/RunControl.h"
#include "WindowKit.h"
#include "search/Race.h"
#include "ui/Keys.h"
#include "ui/LiveEndDrag.h"
#include "ui/Mouse.h"
#include "ui/Zoom.h"
#include "ui/OpenedScenario.h"
#include "ui/SearchView.h"
#include "ui/SetupLink.h"
#include "ui/Layout.h"
#include "ui/FileChooser.h"
#include "ui/MenuCommands.h"
#include "ui/SettingsLists.h"

// The widgets of the control column, at their places: the twelve of the grid and the
// animation, the run controls, and the help's "?" button.
struct ControlPanel {
    ControlPanel(std::vector<std::string>& algo_names, std::vector<std::string>& demo_options,
                 std::vector<std::string>& steps_options);

    kit::DropdownList algo_list;
    kit::DropdownList dem_mazes;
    kit::Button generate_btn;
    kit::Button undo_btn;
    kit::Button reset_btn;
    kit::Button run_btn;
    kit::Button save_btn;
    kit::Button load_btn;
    kit::Button minus_btn;
    kit::Button plus_btn;
    kit::CheckBox instant_anim;
    kit::Slider anim_time;
    kit::Button pause_btn;
    kit::Button step_btn;
    kit::Button stop_btn;
    kit::DropdownList steps_list;
    kit::Button help_btn;
    kit::Button clear_marks_btn;
    kit::CheckBox clear_before_run;
};

// The program: owns every long-lived object, wires the control panel to the board and
// runs the main loop, one pass per frame.
//
// While a run plays, the board belongs to the run. The widgets stay live in its frames,
// so a grid action (an action button or the demo-maze list) requested meanwhile is held
// back and carried out, in the order requested, as soon as the run has ended and before
// the next frame is drawn; a repeat of one already waiting is not held back twice. The
// algorithm list, the slider, the "Instant" box and the run controls act at once; RUN
// starts the next run once this one ended.
//
// A run stopped by the user leaves the board as it was before the run; every run that
// began, started with RUN, Return or STEP, gets its row in the comparison table, and so
// does a drag of the start or the end that an ended run followed (LiveEndDrag), once.
//
// Board files: one given at start, or dropped onto the window (a drop waits for a run like
// the grid actions), is loaded as LOAD loads the save file, and Ctrl+S saves the board
// back to it while the board is still that file's (see execute_action); without one,
// Ctrl+S saves as SAVE does.
//
// A benchmark scenario file (.scen) opens as its map with the first problem's start and
// end, and switches the moves rule to the benchmark's. The scenario stays with the board
// while the board is its map's (the board file is the map): PageDown and PageUp then
// place the next and the previous problem, and the information box shows the problem and,
// after a run, whether the run found a path of its optimal length. Edits keep the
// scenario, but a run begun on a board that is not the problem's is not held against it.
// Any command that makes the board anew forgets the board file and so leaves the
// scenario; UNDO back to its board brings it back; opening another file ends it. F12 and Ctrl+P save a picture of the window in the working
// directory. Both say where in a notice below the board that fades out.
//
// The help (F1 or "?") and the comparison page (C) cover the board, one at a time: while
// either is open the board takes no mouse input, the page has the keyboard (its key and
// Esc close it, F1 and C show the other page, F12 and Ctrl+P take a picture of the
// comparison page, other keys do nothing), and a run in progress or started meanwhile
// waits for the board to show again. The panel beside it works as ever.
class Application {
public:
    // Opens the window; throws std::runtime_error when it cannot. With a board file, the
    // board starts as that file's; a file refused starts the default board, and its message
    // shows in the error dialog over the first frame.
    // A scenario file's map is `map_file` when given.
    explicit Application(const std::string& board_file = {}, const std::string& map_file = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Makes the board the one that link text `text` carries (open_board_link), such as a
    // web page's address hands out, and takes the setup it carries, if any: the algorithm,
    // the search choices and the views on. A malformed link changes nothing; its message
    // shows in the error dialog over the next frame, and the call returns false.
    bool open_link(const std::string& text);
    // The link text of the board with the whole setup (files/BoardLink.h).
    std::string link_text() const;
    // The algorithm chosen, the search choices and the views on.
    WindowSetup setup() const;
    // Runs passes until the window is asked to close; while nothing moves, the program
    // sleeps until the user acts or the notice is due to fade.
    void run();
    // One pass: a requested run begun (searched whole, then played), the frame, one key
    // command, the mouse editing; during a run, its next frame and the run keys. Given
    // longest_rest, the pass is one at rest, but for a run that plays: a frame like the one
    // shown is not shown again, and after a few such frames the pass sleeps until input
    // arrives, for longest_rest seconds at most, less where the notice is due to change
    // sooner.
    void pass(std::optional<double> longest_rest = std::nullopt);

    kit::AnimationWindow& window() { return win; }
    Grid& board() { return grid; }
    const Grid& undo_copy() const { return backup; }
    const ControlPanel& panel() const { return widgets; }
    const Comparison& comparison() const { return table; }
    const RunControl& run_control() const { return control; }
    const Notice& notice() const { return saved_notice; }
    const Help& help() const { return help_page; }
    // Whether the frontier view (V) is on: the frontier over the board, the inspector's
    // box, the timeline and its legend.
    bool frontier_view() const { return inside_view; }
    bool queue_numbers() const { return queue_numbers_on; }
    // Whether the pseudo-code card (K) is on, over the board's top right corner.
    bool code_card_shown() const { return code_card_open; }
    // The board the frames show: an earlier step of the recorded run while the user looks
    // back over it, else the board as it stands; and that run at the step shown.
    const Grid& board_shown() { return control.board_shown(grid); }
    const RunCursor* shown_run() { return control.shown_run(); }
    const ComparisonPage& comparison_page() const { return comparison_view; }
    // The scenario whose problem is on the board, or null.
    const OpenedScenario* scenario_shown() const;
    const std::vector<std::unique_ptr<PathfinderBase>>& finders() const { return algos; }
    // How many grid actions wait for the run in progress.
    std::size_t waiting_actions() const { return held_back_actions.size(); }
    // The race shown in the board area (A), or null; whether it is held.
    const Race* race_shown() const { return race ? &*race : nullptr; }
    bool race_paused() const { return race_held; }
    // The commands of the menu bar, as they stand now, and the bar; the search settings'
    // lists in the menu strip.
    std::vector<AppCommand> commands();
    const kit::MenuBar& menus() const { return menu_bar; }
    SettingsLists& settings_lists() { return settings; }
    // The chooser drawn in the window, open after Open… where the desktop has none.
    const FileChooser& file_chooser() const { return chooser; }

private:
    void connect_widgets();
    // The menu bar, the settings' lists and the tooltips (app/ApplicationMenus.cpp).
    void connect_menus();
    // A key pressed between runs, in the order the program serves them.
    void serve_key(kit::KeyboardKey key, const PathfinderBase& current);
    // F10 and Alt alone open the menu bar; false for any other key.
    bool serve_menu_bar_key(kit::KeyboardKey key);
    // While a menu is open, the keys are the menu's: the arrows, Return, Esc; false while
    // none is open.
    bool serve_menu_keys();
    // Carries out a menu item chosen, unless it cannot act now.
    void run_menu_choice(kit::MenuChoice choice);
    // Does what a press of `key` (with Ctrl, where `ctrl`) does now: a menu item's command.
    void act_as_key(kit::KeyboardKey key, bool ctrl);
    // Whether a press of `key` would act now: polled in this state, and not held off by a
    // page over the board.
    bool key_acts_now(kit::KeyboardKey key) const;
    // The strip above the board: the hint to a new user; and the run buttons' and the
    // settings' lists' look, following the program's state.
    void draw_menu_strip(const Grid& board);
    // Open…: the desktop's chooser where one answers, else the one in the window; Save as….
    void open_dialog();
    void save_as_dialog();
    // Opens a file chosen (as one dropped is opened) and keeps it in the recent files.
    void open_chosen(const std::string& file);
    // While the chooser is open, the keys and clicks on it are its own; false while it is not.
    bool serve_chooser_keys();
    void serve_chooser_mouse();
    void close_chooser();
    // The folder a chooser starts in: the opened file's, else the working folder.
    std::string folder_to_choose_in() const;
    // Either Ctrl key held, or a menu item acting as a key with Ctrl.
    bool ctrl_held() const { return ctrl_from_menu || win.is_ctrl_down(); }
    void load_demo(const std::string& option);
    // The steps per frame the list shows, for the runs.
    void take_steps_per_frame();
    // Opens a board file, map or scenario file (with `map_file` as its map when given).
    // Throws GridException as open_board_file does; a file refused changes nothing.
    void open_file(const std::string& file, const std::string& map_file);
    // PageDown and PageUp; false for any other key.
    bool serve_scenario_key(kit::KeyboardKey key);
    // Gives every finder the search choices made.
    void apply_search_choices();
    // The same for choices the user just changed (a key, a menu item, a settings list): a
    // race on the board follows them too, as the next run would.
    void search_choices_changed();
    // The algorithm, choices and views a link carries, chosen as by the list and the keys.
    void apply_setup(const WindowSetup& setup);
    // Carries out a grid action now, or after the run in progress unless the same
    // action (named by what the user chose: a button's label, a list option) waits
    // already.
    void when_board_is_free(const std::string& what, std::function<void()> action);
    // How a run is asked for: RUN (which records the path's length in the information
    // box), Return (which does not), STEP between runs (held before its first step).
    enum class RunStart { RunButton, ReturnKey, Held };
    // Searches the run of the finder at `finder_index` whole on the board and starts
    // playing it; the undo copy takes the board first.
    void begin_run(std::size_t finder_index, RunStart how);
    // The run's next frame, with the run keys served: false once the run ended, then
    // wound up (see end_run) and the pass goes on as between runs.
    bool play_run(std::optional<double> longest_rest);
    // Space, the arrows and Esc during a run, and the keys a run lets the program serve.
    void serve_run_key(kit::KeyboardKey key, const PathfinderBase& search);
    // How long a pass at rest may sleep: `longest_rest`, less where the notice is due to
    // change sooner.
    double rest_at_most(double longest_rest) const;
    // After a run: its path's length for RUN, the board put back if the user stopped it,
    // its row in the comparison table, the scenario's verdict, and the held-back actions.
    void end_run();
    // Everything of a frame but the widgets, with `search` as the algorithm shown; the
    // notice below the board is left out of a picture.
    void draw_frame(const Grid& board, const PathfinderBase& search, bool with_notice = true);
    // Carries out Ctrl+S, F12 and Ctrl+P; false for any other key.
    bool serve_file_key(kit::KeyboardKey key, const PathfinderBase& current);
    // M, H, W and B: the next moves rule, heuristic, A* weight or brush, for every finder;
    // G and D: the next kind of maze for GENERATE, or its share.
    bool serve_choice_key(kit::KeyboardKey key);
    // F12 and Ctrl+P alone: also served during a run, where a picture of a paused search
    // is what a slide wants. Ctrl+S waits for the run's end, as the board is the run's.
    bool serve_picture_key(kit::KeyboardKey key, const PathfinderBase& shown);
    // The pages that may cover the board, at most one at a time.
    enum class Page { None, Help, Comparison };
    // Esc where it never ends the program (ESC_ENDS_PROGRAM is false: the web page), in
    // and between runs: closes the open list, else the page over the board, else stops the
    // run, else ends the race, else closes the code card; else does nothing. False for any
    // other key, and for every key where Esc ends the program.
    bool serve_escape_kept_running(kit::KeyboardKey key);
    // F1 and C, and every key while a page is open but the picture keys over the
    // comparison page; false for any other key.
    bool serve_page_key(kit::KeyboardKey key);
    void show_page(Page page);
    bool board_covered() const { return help_page.is_open() || comparison_view.is_open() || chooser.is_open(); }
    // Whether the mouse at `pointer` edits the board: no race over it, no page covering
    // it, not on the pseudo-code card.
    bool board_takes_mouse(kit::Point pointer) const;
    // F12, or P with Ctrl held.
    bool is_picture_key(kit::KeyboardKey key) const;
    // V, N (the cells' numbers in the frontier view), K (the pseudo-code card), Home (the whole board fitted again), and between runs
    // the Left arrow (one step back) and the Right arrow while an ended run is looked back
    // over (one step forward); false for any other key.
    bool serve_view_key(kit::KeyboardKey key);
    // A press on the timeline and its drag choose the step shown, while one may be chosen.
    void serve_timeline_mouse();
    // The timeline shows with the frontier view, and while an earlier step is shown.
    bool timeline_shown() const { return control.has_run() && (inside_view || control.reviewing()); }
    // The frontier view's drawing over `board`, and the timeline with the counters.
    void draw_view(const Grid& board, bool notice_up, const ScreenBox* inspector);
    // The inspector's box for the cell under the pointer, with the frontier view on, and
    // its lines; none where no box shows.
    struct InspectorBox {
        ScreenBox box;
        std::vector<std::string> lines;
    };
    std::optional<InspectorBox> inspector_box(const Grid& board);
    // Whether the frontier view writes the cells' numbers over `board` (N, where cells are
    // large enough and nothing covers the board).
    bool queue_numbers_written(const Grid& board) const;
    // A, and while a race shows: Space, the arrows and Esc; false for any other key.
    bool serve_race_key(kit::KeyboardKey key);
    // Races the algorithms of the first `panes` race panes on the board; nothing without a
    // run to show (no start or end).
    void open_race(std::size_t panes);
    // A press on a pane gives it the next algorithm; the timeline's drag chooses the step.
    void serve_race_mouse();
    // The race's next frame's steps, unless it is held, hidden or finished; true when it
    // moved.
    bool advance_race();
    // SAVE and LOAD, done: said in the notice where it tells of every action.
    void tell_action_done(Action action);
    void save_to_board_file();
    // Shows the current frame once more, without the notice, and saves it as a picture.
    void save_picture_of_window(const PathfinderBase& current);

    Grid grid;
    Grid backup;
    kit::AnimationWindow win;
    KeyHandler kh;
    MouseHandler mouse;
    ZoomHandler zoom;
    // One finder of each algorithm, in list order.
    std::vector<std::unique_ptr<PathfinderBase>> algos;
    std::vector<std::string> algo_options;
    int algo_idx = 0;
    std::vector<std::string> d_mazes;
    std::vector<std::string> steps_options;
    ControlPanel widgets;
    // A run asked for, begun once no run plays.
    std::optional<RunStart> run_request;
    // The run that plays: how it was asked for, and the finder's place in the list.
    RunStart run_started = RunStart::RunButton;
    std::size_t run_finder = 0;
    Comparison table;
    RunControl control;
    LiveEndDrag end_drag;

    struct HeldBack {
        std::string what;
        std::function<void()> action;
    };
    std::vector<HeldBack> held_back_actions;

    std::string start_error;  // the refused board file's or link's message, for the next frame
    Notice saved_notice;
    Help help_page;
    ComparisonPage comparison_view;

    std::optional<OpenedScenario> scenario;
    // What the last run on the scenario's problem came to; shown while the board is as
    // that run left it.
    std::optional<ScenarioRun> scenario_run;

    bool inside_view = false;
    bool queue_numbers_on = false;
    bool code_card_open = false;
    bool timeline_dragging = false;
    bool left_button_was_down = false;

    // A race over the board (A): a view of copies of it, which leaves the board as it was.
    // It ends with Esc or STOP, with RUN, and once the board changes.
    std::optional<Race> race;
    std::uint64_t raced_revision = 0;
    bool race_held = false;
    bool race_timeline_dragging = false;
    // The algorithms of the panes of a race of four; a race of two takes the first two.
    std::vector<std::string> race_algorithms;

    kit::MenuBar menu_bar{MENU_BAR_AT, MENU_BAR_WIDTH, MENU_STRIP_HEIGHT, [this] { return menus_of(commands()); }};
    SettingsLists settings;
    bool ctrl_from_menu = false;
    FileChooser chooser;
    bool chooser_button_was_down = false;
    // The files opened last through the menus, newest first (files/RecentFiles.h).
    std::vector<std::string> recent_files;
};
