// The program's menus: every command a row, under its menu, with the key that does the
// same; the keyboard of an open menu; the search settings' lists and the tooltips of the
// control column; the hint in the strip above the board.

#include <algorithm>
#include <string>
#include <utility>

#include "DemoMazes.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "mazes/MazeRecipe.h"
#include "search/Heuristics.h"
#include "board/Printable.h"
#include "ui/Commands.h"
#include "ui/Text.h"
#include "ui/MazeChoices.h"
#include "ui/Palette.h"
#include "ui/PanelText.h"
#include "ui/Settings.h"

namespace {

using Key = kit::KeyboardKey;
using Mark = kit::MenuItem::Mark;

// What a new user is told while the board has no start.
const std::string START_HINT = "Right click: place the start, then the end; left drag: walls";

// A recent file shows by its name in the menu, by its whole path in the tooltip.
constexpr std::size_t RECENT_NAME_MAX_CHARS = 40;
// Both limits go to shortened after printable has run, so they apply to the text as shown. The
// path that gets opened is the untouched one.
constexpr std::size_t RECENT_PATH_MAX_CHARS = 100;

// The keys an open menu takes; every other key does nothing while it is open.
const std::vector<Key> MENU_KEYS{Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::ENTER, Key::NUMPAD_ENTER,
                                 Key::ESCAPE, Key::F10, Key::ALT_ALONE};

// A row whose item does what its key does.
AppCommand key_row(std::string menu, std::string name, Key key, std::string key_text, std::string tooltip) {
    // Leaves act and can_act unset, which add_key_row takes as a request to fill them from the
    // key. Designated initializers must follow the order in which AppCommand declares its fields,
    // so a field added here has to go in its declared place.
    return {.menu = std::move(menu), .name = std::move(name), .key_text = std::move(key_text), .key = key,
            .tooltip = std::move(tooltip)};
}

// Sets the menu alone. With no act given, run_menu_choice has nothing to call for such a row.
AppCommand separator(std::string menu) { return {.menu = std::move(menu)}; }

// One of a choice: a radio dot where it is the one chosen.
AppCommand choice_row(std::string menu, std::string name, std::string tooltip, std::function<bool()> chosen,
                      std::function<void()> choose) {
    // The test is stored as a function and not as a bool, so the dot reflects the state at the
    // moment it is asked for, not at the moment the row was built.
    return {.menu = std::move(menu), .name = std::move(name), .tooltip = std::move(tooltip), .mark = Mark::radio,
            .marked = std::move(chosen), .act = std::move(choose)};
}

// Takes the row by value and hands back the changed copy, so it can wrap key_row or a braced row
// in one expression. It adds the check mark and its test and leaves act alone: what flips the
// state still has to come from the row itself or from its key.
AppCommand toggled(AppCommand row, std::function<bool()> on) {
    row.mark = Mark::check;
    row.marked = std::move(on);
    return row;
}

// Sets the row's own condition. Inside add_key_row it is joined with the key's condition, so both
// must hold; on a row pushed directly, as Stop is, it stands alone.
AppCommand when(AppCommand row, std::function<bool()> can) {
    row.can_act = std::move(can);
    return row;
}

}  // namespace

// Wires the menu bar and the settings lists to the application, gives the control column its
// tooltips, and adds the bar and the lists to the window. The callbacks keep this and the list
// pointers, so the application and its lists must stay where they are for as long as the widgets
// can call back.
void Application::connect_menus() {
    menu_bar.setCallback([this] {
        if (const std::optional<kit::MenuChoice> choice = menu_bar.chosen()) run_menu_choice(*choice);
    });
    // Each list gets its own callback, holding its own pointer, so settings.chosen knows which
    // list was used. The previous choices are kept for comparison: search_choices is stored in
    // every case, but search_choices_changed runs only when options differ, so picking the same
    // entry again does not count as a change.
    for (kit::DropdownList* list : settings.lists()) {
        list->setCallback([this, list] {
            const SearchChoices before = search_choices;
            search_choices = settings.chosen(search_choices, *list);
            if (search_choices.options != before.options) search_choices_changed();
        });
    }
    // Pointers to the common base let buttons, lists and tick boxes share one table. A new control
    // needs just a row here, as the loop below sets them all.
    const std::pair<kit::Widget*, const char*> tooltips[] = {
        {&widgets.algo_list, "The algorithm RUN, STEP and Return use"},
        {&widgets.dem_mazes, "Loads one of the built-in boards"},
        {&widgets.generate_btn, "A random maze around the start and the end (G: kind, D: share)"},
        {&widgets.undo_btn, "The board before the last change of it as a whole (Backspace)"},
        {&widgets.reset_btn, "Empties every cell (R)"},
        {&widgets.run_btn, "Runs the algorithm; its path length goes into the information box"},
        {&widgets.save_btn, "Writes the board to grid_save.txt"},
        {&widgets.load_btn, "Reads the board from grid_save.txt"},
        {&widgets.minus_btn, "5 cells fewer per side; empties the board (keypad -)"},
        {&widgets.plus_btn, "5 cells more per side; empties the board (keypad +)"},
        {&widgets.instant_anim, "Runs without animation; during a run, finishes it at once"},
        {&widgets.anim_time, "The pause after each frame of a run, 0 to 100 ms"},
        {&widgets.pause_btn, "Holds the run in progress, or lets it go on (Space)"},
        {&widgets.step_btn, "One step of the run; between runs, starts one paused (Right arrow)"},
        {&widgets.stop_btn, "Ends the run and puts the board back as before it (Esc)"},
        {&widgets.steps_list, "The steps a run shows per frame"},
        {&widgets.help_btn, "Opens and closes the help (F1)"},
        {&widgets.clear_marks_btn, "Explored and path cells back to empty; walls, costs, start and end stay (X)"},
        {&widgets.clear_before_run, "Every run starts on a board without earlier runs' marks"},
    };
    for (const auto& [widget, tooltip] : tooltips) widget->setTooltip(tooltip);
    // After the others, so that the first twelve keep their precedence.
    win.add(menu_bar);
    for (kit::DropdownList* list : settings.lists()) win.add(*list);
}

// Opens the bar and reports whether the key was used, so the caller can try other uses of a key
// that gets false. It does not close the bar: the same two keys are in MENU_KEYS, and
// serve_menu_keys closes an open menu on them.
bool Application::serve_menu_bar_key(kit::KeyboardKey key) {
    if (key != Key::F10 && key != Key::ALT_ALONE) return false;
    menu_bar.open();
    return true;
}

// Serves the keyboard while a menu is open. The result says whether the menu holds the keyboard,
// not whether a key was pressed: it is true for every call with the menu open, even one without a
// key, and false only when the menu was closed at the start.
bool Application::serve_menu_keys() {
    if (!menu_bar.is_open()) return false;
    const std::optional<Key> key = kh.any_key_pressed(win, MENU_KEYS);
    if (!key) return true;
    switch (*key) {
        case Key::LEFT: menu_bar.move_menu(-1); break;
        case Key::RIGHT: menu_bar.move_menu(1); break;
        case Key::UP: menu_bar.move_item(-1); break;
        case Key::DOWN: menu_bar.move_item(1); break;
        case Key::ENTER:
        case Key::NUMPAD_ENTER:
            if (const std::optional<kit::MenuChoice> choice = menu_bar.choose()) run_menu_choice(*choice);
            break;
        // Esc, F10 and Alt alone end here, being the MENU_KEYS without a case of their own. A key
        // added to MENU_KEYS without a case would close the menu too.
        default: menu_bar.close(); break;
    }
    return true;
}

// Choices by pointer, through the bar's callback, and by Enter both end here. The rows are built
// afresh and the choice is looked up in them, so whether the command can act is decided on the
// state of this moment.
void Application::run_menu_choice(kit::MenuChoice choice) {
    const std::vector<AppCommand> rows = commands();
    // The pointer leads into rows, which therefore has to live until act returns. As rows is a
    // local copy, an act that changes the application's own lists, such as opening a recent file,
    // does not pull the running function away.
    const AppCommand* command = command_at(rows, choice);
    if (command && can_act(*command) && command->act) command->act();
}

// Sends a menu row through the same handlers as the keyboard, so a row and its key cannot drift
// apart. ctrl_from_menu carries the row's Ctrl for the length of this call: it is set before the
// key is served and cleared afterwards, so it does not colour the next real key press.
void Application::act_as_key(kit::KeyboardKey key, bool ctrl) {
    ctrl_from_menu = ctrl;
    // A run in progress has its own key handler, which gets the search being run. Otherwise the
    // key goes to the general handler with the algorithm at algo_idx, which must be a valid index
    // into algos.
    if (control.running()) {
        serve_run_key(key, *control.run_search());
    } else {
        serve_key(key, *algos[static_cast<std::size_t>(algo_idx)]);
    }
    ctrl_from_menu = false;
}

// Tells whether a key would have an effect now, for the menu rows that stand for keys. The key
// must first be in the list that applies, run_keys during a run and keys otherwise, and must then
// pass the page rule. With a page over the board, Home gives false even if it is listed, while F1
// still passes.
bool Application::key_acts_now(kit::KeyboardKey key) const {
    const std::vector<Key>& polled = control.running() ? run_keys : keys;
    if (std::find(polled.begin(), polled.end(), key) == polled.end()) return false;
    // A page over the board keeps every key but its own and the pictures'.
    if (board_covered()) return key == Key::F1 || key == Key::C || key == Key::ESCAPE || key == Key::F12;
    return true;
}

// Builds the whole table of rows, menu by menu, in the order they are pushed. The functions inside
// the rows outlive this call, so they capture this, loop variables and local helpers by value; a
// reference to a local would dangle once the rows are returned. A new command is a new row here,
// through add_key_row if it has a key handled by the key handlers.
std::vector<AppCommand> Application::commands() {
    // Makes a test for one key that is evaluated later, each time the row is asked whether it can
    // act.
    const auto key_now = [this](Key key) { return [this, key] { return key_acts_now(key); }; };
    std::vector<AppCommand> rows;
    // Every row with a key does what the key does; the others call what their button or
    // list calls.
    const auto add_key_row = [&](AppCommand row, bool ctrl = false) {
        row.ctrl = ctrl;
        // Reads the key without checking that there is one, so only rows that have a key may be
        // passed in. It is copied out because the functions below need it after the row has been
        // moved away.
        const Key key = *row.key;
        // A row that brings its own act keeps it; the rest get the key's action, with the row's
        // Ctrl.
        if (!row.act) row.act = [this, key, ctrl] { act_as_key(key, ctrl); };
        if (!row.can_act) {
            row.can_act = key_now(key);
        } else {
            // Joins the two conditions. The row's earlier condition is copied into the new
            // function before can_act is overwritten; held by reference, it would end up calling
            // itself. Example: Pause / Resume needs Space to act now and also a run or a race, so
            // with neither the row cannot act even though Space is a polled key.
            row.can_act = [now = key_now(key), also = row.can_act] { return now() && also(); };
        }
        rows.push_back(std::move(row));
    };
    // For commands that have a button but no key. The button is held by reference, so it must be a
    // lasting widget, and its label is read when the row acts, not when it is built. The action
    // goes through when_board_is_free instead of being executed directly.
    const auto button_row = [&](std::string menu, std::string name, kit::Button& button, Action action,
                                std::string tooltip) {
        rows.push_back({.menu = std::move(menu), .name = std::move(name), .tooltip = std::move(tooltip),
                        .act = [this, &button, action] {
                            when_board_is_free(button.label(), [this, action] { execute_action(action, grid, backup, win); });
                        }});
    };

    // ---- File
    rows.push_back({.menu = "File", .name = "Open...", .tooltip = "Opens a board file (.txt), a map (.map) or a scenario file (.scen)",
                    .act = [this] { open_dialog(); }});
    // Each row keeps its own copy of the path, because open_chosen replaces recent_files while the
    // file is being opened. With no recent files the loop adds nothing and the separator follows
    // Open directly.
    for (const std::string& file : recent_files) {
        rows.push_back({.menu = "File", .name = "  " + shortened(printable(base_name(file)), RECENT_NAME_MAX_CHARS),
                        .tooltip = shortened(printable(file), RECENT_PATH_MAX_CHARS), .act = [this, file] { open_chosen(file); }});
    }
    rows.push_back(separator("File"));
    // The true at the end is the Ctrl that act_as_key passes on, so the row acts as Ctrl+S and not
    // as plain S.
    add_key_row(key_row("File", "Save to the opened file", Key::S, "Ctrl+S",
                        "Saves the board back to the file it came from; without one, to " + SAVE_FILE), true);
    rows.push_back({.menu = "File", .name = "Save as...", .tooltip = "Saves the board to a file of your choice",
                    .act = [this] { save_as_dialog(); }});
    button_row("File", "SAVE to " + SAVE_FILE, widgets.save_btn, Action::Save, "As the SAVE button");
    button_row("File", "LOAD " + SAVE_FILE, widgets.load_btn, Action::Load, "As the LOAD button");
    rows.push_back(separator("File"));
    // F12 is among the keys that key_acts_now lets through over a page, so a page such as the help
    // can be pictured from here too.
    add_key_row(key_row("File", "Picture of the window", Key::F12, "F12, Ctrl+P",
                        "Saves a PNG picture of the window in the working folder"));
    rows.push_back(separator("File"));
    // Esc quits only between runs (during one it stops the run); the item quits at any time.
    rows.push_back({.menu = "File", .name = "Quit", .key_text = "Esc",
                    .tooltip = "Ends the program (Esc between runs)", .act = [this] { win.close(); }});

    // ---- Edit
    add_key_row(key_row("Edit", "Undo", Key::BACKSPACE, "Backspace", "As UNDO: the board before its last change as a whole"));
    add_key_row(key_row("Edit", "Reset (empty board)", Key::R, "R", "Empties every cell and forgets the demo maze"));
    rows.push_back(separator("Edit"));
    add_key_row(key_row("Edit", "Clear search marks", Key::X, "X",
                        "As CLEAR MARKS: explored and path cells back to empty; UNDO brings them back"));
    rows.push_back(toggled({.menu = "Edit", .name = "Clear earlier marks before each run",
                            .tooltip = "Every run starts on a board without earlier runs' marks",
                            .act = [this] {
                                // The flag and the tick box are separate, so both are set here;
                                // otherwise the menu and the control column would show different
                                // states.
                                clear_marks_before_run = !clear_marks_before_run;
                                widgets.clear_before_run.setTicked(clear_marks_before_run);
                            }},
                           [] { return clear_marks_before_run; }));

    // ---- Board
    button_row("Board", "Generate maze", widgets.generate_btn, Action::Generate,
               "As GENERATE: a maze of the kind chosen below");
    add_key_row(key_row("Board", "Next maze kind", Key::G, "G", "The next kind of maze GENERATE makes"));
    // Choosing a kind takes its default style, but choosing the kind already in use changes
    // nothing. That keeps a share picked with D from being reset by a click on the marked row.
    for (MazeKind kind : ALL_MAZE_KINDS) {
        rows.push_back(choice_row("Board", "  " + maze_kind_name(kind), "GENERATE makes this kind of maze",
                                  [kind] { return maze_style.kind == kind; },
                                  [kind] { if (maze_style.kind != kind) maze_style = default_style(kind); }));
    }
    add_key_row(key_row("Board", "Next share", Key::D, "D", "The next share of the maze kind (dead ends, walls, costs)"));
    rows.push_back(separator("Board"));
    for (std::size_t i = 0; i < d_mazes.size(); ++i) {
        rows.push_back({.menu = "Board", .name = d_mazes[i], .tooltip = "Loads this built-in board",
                        .act = [this, i] {
                            // The list in the control column is set at once, while the loading
                            // goes through when_board_is_free with a copy of the name.
                            widgets.dem_mazes.select(i);
                            const std::string option = d_mazes[i];
                            when_board_is_free(option, [this, option] { load_demo(option); });
                        }});
    }
    rows.push_back(separator("Board"));
    add_key_row(key_row("Board", "Grid +", Key::NUMPAD_PLUS, "keypad +", "As GRID +: 5 cells more per side; empties the board"));
    add_key_row(key_row("Board", "Grid -", Key::NUMPAD_MINUS, "keypad -", "As GRID -: 5 cells fewer per side; empties the board"));
    rows.push_back(separator("Board"));
    add_key_row(key_row("Board", "Next brush", Key::B, "B", "What a left drag paints: walls, or a cell cost"));
    // The brush lies outside search_choices.options, so it is stored directly, without
    // search_choices_changed, just as the lists' callback treats such a change.
    for (int brush : BRUSHES) {
        rows.push_back(choice_row("Board", "  Brush: " + brush_name(brush), "A left drag paints this",
                                  [brush] { return search_choices.brush == brush; },
                                  [brush] { search_choices.brush = brush; }));
    }

    // ---- Search
    for (std::size_t i = 0; i < algo_options.size(); ++i) {
        rows.push_back(choice_row("Search", algo_options[i], "The algorithm RUN, STEP and Return use",
                                  [this, i] { return algo_idx == static_cast<int>(i); },
                                  [this, i] {
                                      // The index and the list's selection are set together. The
                                      // index found in algo_options is later used on algos in
                                      // act_as_key, so the two must keep the same order.
                                      algo_idx = static_cast<int>(i);
                                      widgets.algo_list.select(i);
                                  }));
    }
    rows.push_back(separator("Search"));
    // Takes a finished copy, so a row can change one field and leave the others as they are. The
    // rows capture this helper by value because it is local. Unlike the lists' callback it does
    // not compare first, so choosing the marked row again also calls search_choices_changed.
    const auto set_choices = [this](SearchChoices chosen) {
        search_choices = chosen;
        search_choices_changed();
    };
    add_key_row(key_row("Search", "Next moves rule", Key::M, "M", "The steps a search may take from a cell"));
    for (Moves moves : ALL_MOVES) {
        rows.push_back(choice_row("Search", "  " + moves_name(moves), "Searches take these steps",
                                  [moves] { return search_choices.options.moves == moves; },
                                  [set_choices, moves] {
                                      SearchChoices chosen = search_choices;
                                      choose_moves(chosen, moves);
                                      set_choices(chosen);
                                  }));
    }
    add_key_row(key_row("Search", "Next heuristic", Key::H, "H", "How A* and greedy best-first estimate the distance left"));
    for (Heuristic heuristic : ALL_HEURISTICS) {
        rows.push_back(choice_row("Search", "  " + heuristic_name(heuristic), "A* and greedy best-first estimate so",
                                  [heuristic] { return search_choices.options.heuristic == heuristic; },
                                  [set_choices, heuristic] {
                                      SearchChoices chosen = search_choices;
                                      chosen.options.heuristic = heuristic;
                                      set_choices(chosen);
                                  }));
    }
    add_key_row(key_row("Search", "Next A* weight", Key::W, "W", "Above 1, A* is faster but its path may be longer"));
    // Comparing doubles with == works here because the chosen weight is a copy of a table entry. A
    // weight that is not in A_STAR_WEIGHTS would leave every row without a dot.
    for (double weight : A_STAR_WEIGHTS) {
        rows.push_back(choice_row("Search", "  " + weight_option(weight), "A* weighs its estimate so",
                                  [weight] { return search_choices.options.weight == weight; },
                                  [set_choices, weight] {
                                      SearchChoices chosen = search_choices;
                                      chosen.options.weight = weight;
                                      set_choices(chosen);
                                  }));
    }

    // ---- Run
    rows.push_back({.menu = "Run", .name = "Run", .tooltip = "As RUN: its path length goes into the information box",
                    .act = [this] { run_request = RunStart::RunButton; }});
    add_key_row(key_row("Run", "Run, no length kept", Key::ENTER, "Return", "Like RUN, but records no path length"));
    add_key_row(when(key_row("Run", "Pause / Resume", Key::SPACE, "Space", "Holds the run in progress, or lets it go on"),
                     [this] { return control.running() || race.has_value(); }));
    add_key_row(key_row("Run", "Step", Key::RIGHT, "Right arrow", "One step; between runs, starts a run paused"));
    add_key_row(when(key_row("Run", "Step back", Key::LEFT, "Left arrow", "One step back, paused or after a run"),
                     [this] { return control.can_review() || race.has_value(); }));
    // Pushed directly, so key_acts_now is not asked and a page over the board does not disable it.
    // Its own condition matters: between runs Esc quits, so without the condition a Stop chosen
    // then would be served as that key.
    rows.push_back(when({.menu = "Run", .name = "Stop", .key_text = "Esc", .key = Key::ESCAPE,
                         .tooltip = "Ends the run; the board as before it",
                         .act = [this] { act_as_key(Key::ESCAPE, false); }},
                        [this] { return control.running() || race.has_value(); }));
    rows.push_back(separator("Run"));
    rows.push_back(toggled({.menu = "Run", .name = "Instant", .tooltip = "Runs without animation; during a run, finishes it at once",
                            .act = [this] {
                                instant = !instant;
                                widgets.instant_anim.setTicked(instant);
                            }},
                           [] { return instant; }));
    // The steps list itself holds the choice, so the dot compares its selected text with the
    // row's. take_steps_per_frame gets no argument, which is why the selection is made before it
    // is called.
    for (std::size_t i = 0; i < steps_options.size(); ++i) {
        rows.push_back(choice_row("Run", "  " + steps_options[i] + " per frame", "The steps a run shows per frame",
                                  [this, i] { return widgets.steps_list.getSelectedValue() == steps_options[i]; },
                                  [this, i] {
                                      widgets.steps_list.select(i);
                                      take_steps_per_frame();
                                  }));
    }
    rows.push_back(separator("Run"));
    add_key_row(key_row("Run", "Race", Key::A, "A", "Algorithms side by side on this board; A again: four or two"));

    // ---- View
    add_key_row(toggled(key_row("View", "Frontier view", Key::V, "V", "The frontier, the inspector under the pointer, the timeline"),
                        [this] { return inside_view; }));
    // As with the other checked rows of this menu, toggled adds just the mark and add_key_row
    // supplies the key's action, so the flag is changed in the key handler and not here.
    add_key_row(toggled(key_row("View", "Numbers g, h, f", Key::N, "N", "The frontier view writes each cell's numbers"),
                        [this] { return queue_numbers_on; }));
    add_key_row(toggled(key_row("View", "Pseudo-code", Key::K, "K", "The algorithm's code, its line of each step lit"),
                        [this] { return code_card_open; }));
    add_key_row(toggled(key_row("View", "Comparison page", Key::C, "C", "Every run's row: length, cost, cells, time"),
                        [this] { return comparison_view.is_open(); }));
    rows.push_back(separator("View"));
    add_key_row(key_row("View", "Fit the board", Key::HOME, "Home", "The whole board again; wheel: zoom, middle drag: pan"));
    rows.push_back(separator("View"));
    // Without a scenario shown, scenario_shown gives null and neither problem row can act,
    // whatever the key rule says.
    add_key_row(when(key_row("View", "Next problem", Key::PAGE_DOWN, "PageDown", "The next problem of the opened .scen file"),
                     [this] { return scenario_shown() != nullptr; }));
    add_key_row(when(key_row("View", "Previous problem", Key::PAGE_UP, "PageUp", "The previous problem of the opened .scen file"),
                     [this] { return scenario_shown() != nullptr; }));

    // ---- Help
    add_key_row(toggled(key_row("Help", "Keys and gestures", Key::F1, "F1", "Every key, gesture and control"),
                        [this] { return help_page.is_open(); }));
    rows.push_back({.menu = "Help", .name = "About", .tooltip = "The program's name and version",
                    .act = [this] {
                        std::string about = version_text();
                        // Drops one line end, so text ending in a newline shows as a single line.
                        // The empty check has to come first, as back() on an empty string is
                        // undefined.
                        if (!about.empty() && about.back() == '\n') about.pop_back();
                        saved_notice.show(about, Notice::Clock::now());
                    }});
    return rows;
}

// Brings the run buttons and the settings lists up to date with the current state, then paints the
// strip and, last, the hint, which would be lost under the strip if the order were turned round
// and the two overlap.
void Application::draw_menu_strip(const Grid& board) {
    // A race counts as something to act on even when control runs nothing. STEP has more ways to
    // stay lit: with no run, no race and nothing to review, a board with a start but no end dims
    // it, and placing the end lights it again.
    const bool nothing_to_act_on = !control.running() && !race;
    widgets.pause_btn.setDimmed(nothing_to_act_on);
    widgets.stop_btn.setDimmed(nothing_to_act_on);
    // Between runs STEP starts one, when the board has a start and an end to run between.
    widgets.step_btn.setDimmed(nothing_to_act_on && !control.can_review() &&
                               !(board.find_start() && board.find_end()));
    // Shown anew on every call, so a change made by a key or a menu row reaches the lists without
    // each of those places having to update them.
    settings.show(search_choices);
    // The titles' light text reads on the panel's colour, not on the window's.
    win.draw_rectangle(MENU_BAR_AT, MENU_BAR_WIDTH, MENU_STRIP_HEIGHT, COLOR_PANEL);
    // Not over a page: the hint is about the board it covers.
    if (!board.find_start() && !race && !board_covered()) draw_panel_text(win, START_HINT_AT, START_HINT, COLOR_NOTICE);
}
