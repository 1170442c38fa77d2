/*
 * Sorts the flat list of command rows into the bar's menus and finds the row behind a chosen item
 * again, which works only while both walks keep the rows' order and count separators too.
 */
#include "ui/MenuCommands.h"

#include <algorithm>

namespace {

std::size_t menu_index(const std::string& menu) {
    return static_cast<std::size_t>(std::find(MENU_TITLES.begin(), MENU_TITLES.end(), menu) - MENU_TITLES.begin());
}

}  // namespace

bool can_act(const AppCommand& command) { return !command.can_act || command.can_act(); }

std::vector<kit::Menu> menus_of(const std::vector<AppCommand>& commands) {
    std::vector<kit::Menu> menus;
    for (const std::string& title : MENU_TITLES) menus.push_back({title, {}});
    for (const AppCommand& command : commands) {
        const std::size_t at = menu_index(command.menu);
        // For a menu not in MENU_TITLES, menu_index gives the number of titles; such a row is left
        // out.
        if (at == menus.size()) continue;
        kit::MenuItem item{command.name, command.key_text, command.tooltip};
        if (!command.name.empty()) {
            item.enabled = can_act(command);
            item.mark = command.mark;
            item.marked = command.marked && command.marked();
        }
        menus[at].items.push_back(std::move(item));
    }
    return menus;
}

const AppCommand* command_at(const std::vector<AppCommand>& commands, kit::MenuChoice choice) {
    if (choice.menu >= MENU_TITLES.size()) return nullptr;
    std::size_t item = 0;
    for (const AppCommand& command : commands) {
        if (command.menu != MENU_TITLES[choice.menu]) continue;
        // With A, a separator and B in a menu, item 2 is B and item 1 gives null.
        if (item++ == choice.item) return command.name.empty() ? nullptr : &command;
    }
    return nullptr;
}
