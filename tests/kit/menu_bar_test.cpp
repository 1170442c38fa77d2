// The menu bar through injected clicks and the calls the program makes for its keys:
// what opens, what is chosen and reported, what a greyed item and a click beside the
// menu do, and the tooltip after a rest of the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "KitFixture.h"

namespace {

using kit::Menu;
using kit::MenuBar;
using kit::MenuChoice;
using kit::MenuItem;
using kit::Point;

std::vector<Menu> sample_menus() {
    return {
        {"File", {{"Open", "Ctrl+O", "opens a file"}, {}, {"Greyed", "", "cannot act", false}, {"Quit", "Esc", "ends"}}},
        {"View", {{"Frontier", "V", "the frontier", true, MenuItem::Mark::check, true}}},
        {"Help", {{"Keys", "F1", "the keys"}}},
    };
}

class MenuBarTest : public KitTest {
protected:
    MenuBarTest() {
        bar.setCallback([this] { chosen.push_back(*bar.chosen()); });
        win.add(bar);
        win.next_frame();
    }
    // Opens `menu` by a click on its title, and draws the frame that shows its items.
    void open_by_click(std::size_t menu) {
        click(*bar.title_center(menu));
        win.next_frame();
    }

    MenuBar bar{{0, 0}, 1500, 20, sample_menus};
    std::vector<MenuChoice> chosen;
};

TEST_F(MenuBarTest, AClickOnATitleOpensItsMenuAndAClickOnAnItemChoosesItOnce) {
    open_by_click(0);
    ASSERT_EQ(bar.open_menu(), std::optional<std::size_t>(0));
    click(*bar.item_center(3));
    EXPECT_EQ(chosen, (std::vector<MenuChoice>{{0, 3}}));
    EXPECT_FALSE(bar.is_open());
    win.next_frame();
    EXPECT_EQ(chosen.size(), 1U);
}

TEST_F(MenuBarTest, AGreyedItemIsNeitherChosenByClickNorByKeyboard) {
    open_by_click(0);
    click(*bar.item_center(2));
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(bar.is_open()) << "a click on a greyed item is no click beside the menu";
    // The keyboard passes over it: from "Open" one step down is "Quit".
    bar.open(0);
    bar.move_item(1);
    EXPECT_EQ(bar.highlighted_item(), std::optional<std::size_t>(3));
    EXPECT_EQ(bar.choose(), (std::optional<MenuChoice>{{0, 3}}));
}

TEST_F(MenuBarTest, TheKeyboardMovesRoundTheMenusAndTheirItems) {
    struct Case {
        int menus_right;
        int items_down;
        MenuChoice expected;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},   // first enabled item of the first menu
        {0, 2, {0, 0}},   // Open, Quit, round to Open: the separator and the greyed item skipped
        {0, -1, {0, 3}},  // up from the first is the last
        {1, 0, {1, 0}},
        {-1, 0, {2, 0}},  // left of the first menu is the last
        {3, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        bar.open(0);
        bar.move_menu(c.menus_right);
        bar.move_item(c.items_down);
        EXPECT_EQ(bar.choose(), std::optional<MenuChoice>(c.expected)) << c.menus_right << ", " << c.items_down;
        EXPECT_FALSE(bar.is_open());
    }
}

TEST_F(MenuBarTest, WithAMenuOpenThePointerOnAnotherTitleOpensThatOne) {
    open_by_click(0);
    win.inject_mouse_motion(*bar.title_center(2));
    win.next_frame();
    EXPECT_EQ(bar.open_menu(), std::optional<std::size_t>(2));
    click(*bar.title_center(2));
    EXPECT_FALSE(bar.is_open()) << "a click on the open menu's title closes it";
}

TEST_F(MenuBarTest, AClickBesideTheMenuClosesItAndKeepsThePointerUntilReleased) {
    open_by_click(0);
    const Point beside{900, 600};
    win.inject_mouse_motion(beside);
    win.inject_mouse_button(kit::MouseButton::left, true);
    win.next_frame();
    EXPECT_FALSE(bar.is_open());
    EXPECT_TRUE(bar.holds_pointer()) << "the press that closed the menu is no press on what lies under it";
    win.next_frame();
    EXPECT_TRUE(bar.holds_pointer());
    win.inject_mouse_button(kit::MouseButton::left, false);
    win.next_frame();
    win.next_frame();
    EXPECT_FALSE(bar.holds_pointer());
    EXPECT_TRUE(chosen.empty());
}

// Whether any pixel in the box right below and beside `pointer` differs between two frames.
bool changed_near(const kit::Image& before, const kit::Image& after, Point pointer) {
    for (int y = pointer.y + 4; y < std::min(after.height, pointer.y + 50); ++y) {
        for (int x = pointer.x + 4; x < std::min(after.width, pointer.x + 120); ++x) {
            if (!(before.at(x, y) == after.at(x, y))) return true;
        }
    }
    return false;
}

// The frames a tooltip due takes to show: ImGui measures it in the first.
void show_tooltip_due(kit::AnimationWindow& win) {
    win.next_frame();
    win.next_frame();
}

TEST_F(MenuBarTest, AnItemsTooltipShowsOnlyAfterThePointerRestedOnIt) {
    open_by_click(0);
    win.set_frame_capture(true);
    const Point item = *bar.item_center(0);
    win.inject_mouse_motion(item);
    win.next_frame();
    const kit::Image at_first = win.last_frame();
    win.next_frame();
    EXPECT_FALSE(changed_near(at_first, win.last_frame(), item));
    kit::AnimationWindow::wait_for(kit::TOOLTIP_DELAY_SECONDS + 0.1);
    show_tooltip_due(win);
    EXPECT_TRUE(changed_near(at_first, win.last_frame(), item));
}

TEST_F(KitTest, AWidgetsTooltipShowsAfterARestAndNotWithoutOne) {
    kit::Button plain({100, 100}, 120, 32, "PLAIN");
    kit::Button helped({300, 100}, 120, 32, "HELPED");
    helped.setTooltip("says what it does");
    win.add(plain);
    win.add(helped);
    win.set_frame_capture(true);
    for (const kit::Button* button : {&plain, &helped}) {
        win.inject_mouse_motion(button->center());
        win.next_frame();
        const kit::Image at_first = win.last_frame();
        kit::AnimationWindow::wait_for(kit::TOOLTIP_DELAY_SECONDS + 0.1);
        show_tooltip_due(win);
        EXPECT_EQ(changed_near(at_first, win.last_frame(), button->center()), button == &helped) << button->label();
    }
}

TEST_F(KitTest, AltAloneIsReportedAtItsReleaseAndAltWithAnotherKeyIsNot) {
    using kit::KeyboardKey;
    win.inject_key(KeyboardKey::ALT_ALONE, true);
    win.next_frame();
    EXPECT_TRUE(win.take_key_presses().empty()) << "Alt may yet be a modifier";
    EXPECT_FALSE(win.is_key_down(KeyboardKey::ALT_ALONE));
    win.inject_key(KeyboardKey::ALT_ALONE, false);
    win.next_frame();
    EXPECT_EQ(win.take_key_presses(), std::vector<KeyboardKey>{KeyboardKey::ALT_ALONE});

    win.inject_key(KeyboardKey::ALT_ALONE, true);
    win.inject_key(KeyboardKey::R, true);
    win.inject_key(KeyboardKey::R, false);
    win.inject_key(KeyboardKey::ALT_ALONE, false);
    win.next_frame();
    EXPECT_EQ(win.take_key_presses(), std::vector<KeyboardKey>{KeyboardKey::R});
}

}  // namespace
