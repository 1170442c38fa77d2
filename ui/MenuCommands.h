#pragma once

// The program's commands as the menu bar lists them: one row a command, with the key that
// does the same, whether it can act now, its mark, and what it does. The program makes
// the rows (app/ApplicationMenus.cpp); the bar's menus and the choice of an item come from
// them here, so that a command added is one row.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "WindowKit.h"

// The menus in the bar's order; a row names one of them.
inline const std::vector<std::string> MENU_TITLES{"File", "Edit", "Board", "Search", "Run", "View", "Help"};

struct AppCommand {
    std::string menu{};
    std::string name{};    // as the item shows it; empty: a separator line
    std::string key_text{};  // the key as the item shows it, as the user finds it on the keyboard
    // The key that does the same, pressed with Ctrl where `ctrl`; the item then does what
    // a press of it does.
    std::optional<kit::KeyboardKey> key{};
    bool ctrl = false;
    std::string tooltip{};  // one line
    std::function<bool()> can_act{};  // empty: always; an item that cannot act is greyed
    kit::MenuItem::Mark mark = kit::MenuItem::Mark::none;
    std::function<bool()> marked{};   // the state a check mark or radio dot shows
    std::function<void()> act{};
};

// The menus the bar shows for `commands`: each command under its menu, in the rows' order.
std::vector<kit::Menu> menus_of(const std::vector<AppCommand>& commands);

// The command an item of menus_of(commands) stands for; null for none or a separator.
const AppCommand* command_at(const std::vector<AppCommand>& commands, kit::MenuChoice choice);

// Whether the command can act now.
bool can_act(const AppCommand& command);
