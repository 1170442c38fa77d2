// The menu bar and the strip above the board: every command in a menu does what its key
// does, a greyed item does nothing, the keyboard works the bar (and Esc closes it rather
// than quitting), the settings' lists follow and set the choices, the hint and the run
// buttons' look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "ui/Keys.h"
#include "ui/MenuCommands.h"

namespace {

using Key = kit::KeyboardKey;

const char* const BOARD = "S.#....../..#.###../..#...#../......#.E";

// What a command may change, as one text, so that a difference reads in the failure.
std::string observed(Application& app) {
    std::ostringstream out;
    const SearchOptions& options = search_choices.options;
    out << board_to_text(app.board()) << "\nundo:\n" << board_to_text(app.undo_copy())
        << "\nmoves " << static_cast<int>(options.moves) << " heuristic " << static_cast<int>(options.heuristic)
        << " weight " << options.weight << " brush " << search_choices.brush << " maze "
        << static_cast<int>(maze_style.kind) << "/" << maze_style.share << "\nview " << app.frontier_view()
        << app.queue_numbers() << app.code_card_shown() << " help " << app.help().is_open() << " page "
        << app.comparison_page().is_open() << " race " << (app.race_shown() != nullptr) << " run "
        << app.run_control().running() << app.run_control().has_run() << app.run_control().paused()
        << " closing " << app.window().should_close() << " notice " << !app.notice().text().empty()
        << " rows " << app.comparison().rows_in_order(algorithm_names()).size();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    out << " files " << files;
    return out.str();
}

// The passes after a command acted, the same for a key and a menu item, so that a run it
// started or resumed has gone as far either way.
constexpr int PASSES_AFTER = 4;

// A key pressed (with Ctrl where `ctrl`), acting in the pass of its press.
void tap(Application& app, Key key, bool ctrl) {
    kit::AnimationWindow& win = app.window();
    if (ctrl) win.inject_key(Key::LEFT_CTRL, true);
    win.inject_key(key, true);
    app.pass();
    win.inject_key(key, false);
    if (ctrl) win.inject_key(Key::LEFT_CTRL, false);
    for (int i = 0; i < PASSES_AFTER; ++i) app.pass();
}

// A click whose release acts in its pass.
void click_only(Application& app, kit::Point at) {
    app.window().inject_mouse_motion(at);
    app.window().inject_mouse_button(kit::MouseButton::left, true);
    app.pass();
    app.window().inject_mouse_button(kit::MouseButton::left, false);
    app.pass();
}

// Clicks a menu's title and then its item, as a user does.
void choose_in_menu(Application& app, kit::MenuChoice choice) {
    click_only(app, *app.menus().title_center(choice.menu));
    app.pass();
    const std::optional<kit::Point> item = app.menus().item_center(choice.item);
    ASSERT_TRUE(item.has_value()) << "the menu did not open";
    click_only(app, *item);
    for (int i = 0; i < PASSES_AFTER; ++i) app.pass();
}

// Every command row as the menus place it.
struct Placed {
    AppCommand command;
    kit::MenuChoice at;
};
std::vector<Placed> placed_commands(Application& app) {
    std::vector<Placed> placed;
    const std::vector<AppCommand> rows = app.commands();
    for (std::size_t menu = 0; menu < MENU_TITLES.size(); ++menu) {
        std::size_t item = 0;
        for (const AppCommand& row : rows) {
            if (row.menu != MENU_TITLES[menu]) continue;
            if (!row.name.empty()) placed.push_back({row, {menu, item}});
            ++item;
        }
    }
    return placed;
}

class MenusTest : public ProgramTest {
protected:
    // A program in its own folder, with the board given, in a state `prepare` makes.
    struct Program {
        TempDir folder;
        WorkingDirectory in_folder{folder.path()};
        Application app;
    };
    static std::unique_ptr<Program> program(const std::function<void(Application&)>& prepare) {
        restore_settings();
        auto made = std::make_unique<Program>();
        made->app.board() = board_from_text(BOARD);
        made->app.pass();
        prepare(made->app);
        return made;
    }

    // For each command with a key that can act in the state `prepare` makes: the key
    // pressed in one program and the item chosen in another leave both alike.
    static void each_keyed_command_does_what_its_key_does(const std::function<void(Application&)>& prepare) {
        const std::unique_ptr<Program> probe = program(prepare);
        const std::vector<Placed> placed = placed_commands(probe->app);
        int compared = 0;
        for (const Placed& row : placed) {
            if (!row.command.key || !can_act(row.command)) continue;
            const std::unique_ptr<Program> by_key = program(prepare);
            tap(by_key->app, *row.command.key, row.command.ctrl);
            const std::string after_key = observed(by_key->app);
            const std::unique_ptr<Program> by_menu = program(prepare);
            choose_in_menu(by_menu->app, row.at);
            EXPECT_EQ(observed(by_menu->app), after_key) << row.command.menu << " > " << row.command.name;
            ++compared;
        }
        EXPECT_GT(compared, 0);
    }
};

TEST_F(MenusTest, EveryKeyOfTheKeyTablesIsACommandInAMenu) {
    Application app;
    const std::vector<AppCommand> rows = app.commands();
    // Keys that are not commands: those that open the bar itself, and Ctrl+P, the
    // picture's second key, shown beside F12 in its item.
    const std::set<Key> not_commands{Key::F10, Key::ALT_ALONE, Key::P};
    for (const std::vector<Key>* table : {&keys, &run_keys}) {
        for (Key key : *table) {
            if (not_commands.count(key) != 0) continue;
            const bool in_menu = std::any_of(rows.begin(), rows.end(), [&](const AppCommand& row) { return row.key == key; });
            EXPECT_TRUE(in_menu) << "key " << static_cast<int>(key) << " is in no menu";
        }
    }
    const bool picture_shows_ctrl_p = std::any_of(rows.begin(), rows.end(), [](const AppCommand& row) {
        return row.key == Key::F12 && row.key_text.find("Ctrl+P") != std::string::npos;
    });
    EXPECT_TRUE(picture_shows_ctrl_p);
    // Every command names its menu, and every item with a key says which.
    for (const AppCommand& row : rows) {
        EXPECT_NE(std::find(MENU_TITLES.begin(), MENU_TITLES.end(), row.menu), MENU_TITLES.end()) << row.name;
        if (row.key) {
            EXPECT_FALSE(row.key_text.empty()) << row.name;
        }
        if (!row.name.empty()) {
            EXPECT_FALSE(row.tooltip.empty()) << row.name;
        }
    }
}

TEST_F(MenusTest, EachCommandBetweenRunsDoesWhatItsKeyDoes) {
    // Instant, so that a run a command starts has ended either way.
    each_keyed_command_does_what_its_key_does([](Application&) { instant = true; });
}

TEST_F(MenusTest, EachCommandDuringAPausedRunDoesWhatItsKeyDoes) {
    each_keyed_command_does_what_its_key_does([](Application& app) {
        tap(app, Key::RIGHT, false);  // a run, held before its first step
        tap(app, Key::RIGHT, false);
        ASSERT_TRUE(app.run_control().paused());
    });
}

TEST_F(MenusTest, AGreyedItemDoesNothing) {
    Application app;
    app.board() = board_from_text(BOARD);
    app.pass();
    const std::vector<Placed> placed = placed_commands(app);
    int greyed = 0;
    for (const Placed& row : placed) {
        if (can_act(row.command)) continue;
        const std::string before = observed(app);
        choose_in_menu(app, row.at);
        EXPECT_EQ(observed(app), before) << row.command.name;
        click_only(app, {700, 5});  // beside the menu, on the strip: closes it
        ++greyed;
    }
    // Between runs, at least the run's own commands (Stop, Pause) cannot act.
    EXPECT_GE(greyed, 2);
}

TEST_F(MenusTest, TheKeyboardOpensMovesChoosesAndEscClosesWithoutQuitting) {
    Application app;
    press_key(app, Key::F10);
    ASSERT_TRUE(app.menus().is_open());
    press_key(app, Key::ESCAPE);
    EXPECT_FALSE(app.menus().is_open());
    EXPECT_FALSE(app.window().should_close()) << "Esc closed the menu, and must not quit";

    // Alt alone opens it too; View is the sixth menu, its first item the frontier view.
    press_key(app, Key::ALT_ALONE);
    ASSERT_TRUE(app.menus().is_open());
    for (int i = 0; i < 5; ++i) press_key(app, Key::RIGHT);
    EXPECT_EQ(app.menus().open_menu(), std::optional<std::size_t>(5));
    press_key(app, Key::ENTER);
    EXPECT_TRUE(app.frontier_view());
    EXPECT_FALSE(app.menus().is_open());

    press_key(app, Key::ESCAPE);
    EXPECT_TRUE(app.window().should_close()) << "with no menu open, Esc quits as ever";
}

TEST_F(MenusTest, SettingsListsFollowTheKeysAndSetTheChoices) {
    Application app;
    SettingsLists& lists = app.settings_lists();
    press_key(app, Key::M);
    app.pass();
    EXPECT_EQ(lists.moves.getSelectedValue(), moves_name(search_choices.options.moves));
    // The mouse: the last weight, and the finders take it.
    choose(app, lists.weight, std::size(A_STAR_WEIGHTS) - 1);
    EXPECT_EQ(search_choices.options.weight, A_STAR_WEIGHTS[std::size(A_STAR_WEIGHTS) - 1]);
    for (const auto& finder : app.finders()) EXPECT_EQ(finder->search_options().weight, search_choices.options.weight);
    choose(app, lists.brush, 2);
    EXPECT_EQ(search_choices.brush, BRUSHES[2]);
}

TEST_F(MenusTest, TheHintShowsUntilTheBoardHasAStart) {
    const std::string hint = "Right click: place the start, then the end; left drag: walls";
    Application app;
    app.pass();
    EXPECT_TRUE(shows_text(app, hint));
    app.board() = board_from_text(BOARD);
    app.pass();
    app.pass();
    EXPECT_FALSE(shows_text(app, hint));
}

TEST_F(MenusTest, RunButtonsLookInactiveWhenNothingRuns) {
    Application app;
    app.pass();
    const ControlPanel& panel = app.panel();
    EXPECT_TRUE(panel.pause_btn.dimmed());
    EXPECT_TRUE(panel.stop_btn.dimmed());
    EXPECT_TRUE(panel.step_btn.dimmed()) << "no start and end: nothing to step";
    app.board() = board_from_text(BOARD);
    app.pass();
    EXPECT_FALSE(panel.step_btn.dimmed()) << "STEP starts a run between start and end";
    tap(app, Key::RIGHT, false);
    EXPECT_FALSE(panel.pause_btn.dimmed());
    EXPECT_FALSE(panel.stop_btn.dimmed());
}

}  // namespace
