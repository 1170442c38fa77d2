// The widgets through injected clicks on the real kit: what counts as an interaction,
// and which callback runs when several widgets report one in the same frame.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "KitFixture.h"

namespace {

using kit::Button;
using kit::CheckBox;
using kit::DropdownList;
using kit::MouseButton;
using kit::Point;
using kit::Slider;

// A widget that reports an interaction whenever the test says so, and counts its updates.
class ScriptedWidget : public kit::Widget {
public:
    // It has no size, so the injected clicks play no part; what it reports depends on the flag
    // alone.
    ScriptedWidget() : kit::Widget({0, 0}, 0, 0) {}
    bool reports = false;
    int updates = 0;

private:
    // The return value tells the window whether an interaction took place in this frame.
    bool update() override {
        ++updates;
        return reports;
    }
};

class ThrowingWidget : public kit::Widget {
public:
    ThrowingWidget() : kit::Widget({0, 0}, 0, 0) {}
    // It throws from the start; the test clears the flag to let later frames get through.
    bool throws = true;

private:
    bool update() override {
        if (throws) throw std::runtime_error("widget failed");
        return false;
    }
};

// Two widgets report in the same frame and only the one added earlier is called. The report of the
// other is dropped, not kept for later: after the second frame its count is 1, not 2.
TEST_F(KitTest, OnlyTheFirstReportingWidgetInRegistrationOrderGetsItsCallback) {
    ScriptedWidget quiet, first, second;
    CallbackCounter quiet_calls(quiet), first_calls(first), second_calls(second);
    win.add(quiet);
    win.add(first);
    win.add(second);
    first.reports = second.reports = true;

    win.next_frame();
    EXPECT_EQ(quiet_calls.count(), 0);
    EXPECT_EQ(first_calls.count(), 1);
    EXPECT_EQ(second_calls.count(), 0);
    // The first report does not cut the round short: widgets after it are updated in the same
    // frame too.
    for (const ScriptedWidget* w : {&quiet, &first, &second}) EXPECT_EQ(w->updates, 1);

    first.reports = false;
    win.next_frame();
    EXPECT_EQ(first_calls.count(), 1);
    EXPECT_EQ(second_calls.count(), 1);
}

TEST_F(KitTest, AClickedButtonLosesToAnEarlierReportingWidgetButIsStillDrawn) {
    ScriptedWidget earlier;
    Button button({1010, 543}, 146, 32, "GENERATE");
    button.setButtonColor({120, 60, 200, 255});
    CallbackCounter earlier_calls(earlier), button_calls(button);
    win.add(earlier);
    win.add(button);
    earlier.reports = true;
    const kit::Color background{160, 160, 160, 255};
    win.setBackgroundColor(background);
    win.set_frame_capture(true);

    click(button.center());
    // The earlier widget reports in every frame, so two calls mean that the click took two frames,
    // and the button lost in the one where it was released.
    EXPECT_EQ(earlier_calls.count(), 2);
    EXPECT_EQ(button_calls.count(), 0);
    // Four pixels in from the corner is on the button's face. The test asks only that it differs
    // from the background, not for an exact shade.
    const kit::Color face = win.last_frame().at(button.position().x + 4, button.position().y + 4);
    EXPECT_NE(face, background) << "the button was not drawn";
}

TEST_F(KitTest, ButtonFiresOnceAtTheReleaseOfAClickOverIt) {
    Button button({1010, 580}, 460, 40, "RUN");
    CallbackCounter calls(button);
    win.add(button);

    win.inject_mouse_motion(button.center());
    win.inject_mouse_button(MouseButton::left, true);
    win.next_frame();
    EXPECT_EQ(calls.count(), 0) << "fired at the press";
    win.inject_mouse_button(MouseButton::left, false);
    win.next_frame();
    EXPECT_EQ(calls.count(), 1);
    // Idle frames after the release show that one click is not reported again.
    for (int i = 0; i < 3; ++i) win.next_frame();
    EXPECT_EQ(calls.count(), 1);

    click(button.center());  // soon after: a double click is two clicks
    EXPECT_EQ(calls.count(), 2);
}

// The count is read after two frames, so the report may come in either of them; the third frame
// shows that it does not come twice.
TEST_F(KitTest, ButtonFiresForAClickWhosePressAndReleaseArriveInOneFrame) {
    Button button({1010, 543}, 146, 32, "UNDO");
    CallbackCounter calls(button);
    win.add(button);

    win.inject_mouse_motion(button.center());
    win.inject_mouse_button(MouseButton::left, true);
    win.inject_mouse_button(MouseButton::left, false);
    win.next_frame();
    win.next_frame();
    EXPECT_EQ(calls.count(), 1);
    win.next_frame();
    EXPECT_EQ(calls.count(), 1);
}

// The press must belong to the button and not to its text: a label changed while the mouse is down
// may neither lose the click nor double it.
TEST_F(KitTest, ButtonRelabelledBetweenPressAndReleaseStillFiresOnce) {
    Button button({1010, 361}, 105, 32, "PAUSE");
    CallbackCounter calls(button);
    win.add(button);

    win.inject_mouse_motion(button.center());
    win.inject_mouse_button(MouseButton::left, true);
    win.next_frame();
    button.setLabel("RESUME");
    win.inject_mouse_button(MouseButton::left, false);
    win.next_frame();
    EXPECT_EQ(calls.count(), 1);
    EXPECT_EQ(button.label(), "RESUME");
    click(button.center());
    EXPECT_EQ(calls.count(), 2);
}

// Three ways to miss: a press on the button released elsewhere, a whole click five pixels left of
// its edge, and a right click on its middle. The last frame gives a late report the chance to show
// up.
TEST_F(KitTest, ButtonIgnoresClicksThatDoNotEndOverItAndRightClicks) {
    Button button({1010, 543}, 146, 32, "RESET");
    CallbackCounter calls(button);
    win.add(button);

    win.inject_mouse_motion(button.center());
    win.inject_mouse_button(MouseButton::left, true);
    win.next_frame();
    win.inject_mouse_motion({500, 500});
    win.inject_mouse_button(MouseButton::left, false);
    win.next_frame();
    click({button.position().x - 5, button.center().y});
    click(button.center(), MouseButton::right);
    win.next_frame();
    EXPECT_EQ(calls.count(), 0);
}

// Both left clicks hit the same point, so the first ticks the box and the second unticks it; each
// adds one to the count.
TEST_F(KitTest, CheckBoxReportsEveryLeftClickAndNoRightClick) {
    CheckBox box({1010, 775}, 100, 32, "Instant");
    CallbackCounter calls(box);
    win.add(box);

    click(box.center(), MouseButton::right);
    EXPECT_EQ(calls.count(), 0);
    const Point on_the_box{box.position().x + 10, box.position().y + 16};
    click(on_the_box);
    EXPECT_EQ(calls.count(), 1);
    click(on_the_box);  // unticking is reported too
    EXPECT_EQ(calls.count(), 2);
}

// The last two fields are the values expected after a click at either end of the slider.
struct SliderCase {
    int min, max, initial, step;
    int at_left_end, at_right_end;
};

// Each initial value differs from the one at the left end, or the first click would change nothing
// and go unreported. With 3..20 and step 5 the slider can hold 3, 8, 13 and 18.
TEST(Slider, ClickedAtItsEndsTakesItsExtremesAndReportsEachChange) {
    const SliderCase cases[] = {
        {0, 100, 10, 1, 0, 100},  // the program's animation step
        {3, 20, 8, 5, 3, 18},     // 20 is no multiple of the step from 3: 18 is the top
        {-50, 50, 0, 10, -50, 50},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "slider " << c.min << ".." << c.max << " step " << c.step);
        const auto win = make_test_window();  // a window cannot give a widget back
        Slider slider({1120, 775}, 350, 40, c.min, c.max, c.initial, c.step);
        CallbackCounter calls(slider);
        win->add(slider);
        const int y = slider.center().y;
        // One pixel in from each edge: with x 1120 and width 350 the clicks land at 1121 and 1468,
        // still on the slider.
        const int left_end = slider.position().x + 1;
        const int right_end = slider.position().x + static_cast<int>(slider.width()) - 2;

        user_click(*win, {left_end, y});
        EXPECT_EQ(slider.getValue(), c.at_left_end);
        EXPECT_EQ(calls.count(), 1);
        user_click(*win, {right_end, y});
        EXPECT_EQ(slider.getValue(), c.at_right_end);
        EXPECT_EQ(calls.count(), 2);
        user_click(*win, {right_end, y});
        EXPECT_EQ(calls.count(), 2) << "a click that changes nothing is no interaction";
    }
}

// The initial value is rounded to whole steps from min and kept in range: (11 - 3) / 5 is 1.6,
// which rounds to 2 steps and gives 3 + 2 * 5 = 13.
TEST(Slider, StartsAtTheAllowedValueNearestToTheInitialOne) {
    const struct {
        int min, max, initial, step, expected;
    } cases[] = {
        {0, 100, 10, 1, 10},
        {3, 20, 11, 5, 13},   // 11 is 1.6 steps from 3
        {3, 20, 99, 5, 18},   // above the range: the highest allowed value
        {0, 100, -7, 1, 0},   // below the range: min
        {0, 100, 10, 0, 10},  // a step below 1 counts as 1
        {5, 2, 9, 1, 5},      // a max below min counts as min
    };
    for (const auto& c : cases) {
        const Slider slider({0, 0}, 100, 20, c.min, c.max, c.initial, c.step);
        EXPECT_EQ(slider.getValue(), c.expected)
            << c.min << ".." << c.max << " step " << c.step << " initial " << c.initial;
    }
}

class DropdownTest : public KitTest {
protected:
    // The order of these members matters: they are initialised as declared, the list is built from
    // the options, and the counter attaches to the list.
    std::vector<std::string> options{"Demo Maze: 1", "Demo Maze: 2", "Demo Maze: 3",
                                     "Demo Maze: 4", "Demo Maze: 5"};
    DropdownList list{{1010, 290}, 460, 35, options};
    CallbackCounter calls{list};

    void SetUp() override { win.add(list); }

    void open() {
        click(list.center());
        win.next_frame();  // the frame that shows the opened list
    }

    // Expects the list closed, as it begins by opening it. A failed ASSERT leaves only this
    // helper, which must return void for that, and the calling test goes on to its own checks.
    void choose(std::size_t option) {
        open();
        const std::optional<Point> at = list.option_center(option);
        ASSERT_TRUE(at.has_value()) << "the list did not open";
        click(*at);
    }
};

TEST_F(DropdownTest, ShowsOptionZeroUntilTheUserChoosesAnother) {
    EXPECT_EQ(list.getSelectedValue(), "Demo Maze: 1");
    // A closed list has no place for any option, not even the selected one; the tests use this to
    // tell open from closed.
    EXPECT_FALSE(list.option_center(0).has_value());
    win.next_frame();
    EXPECT_EQ(calls.count(), 0);
    EXPECT_EQ(list.getSelectedValue(), "Demo Maze: 1");
}

TEST_F(DropdownTest, AClickOpensTheListWithoutChoosing) {
    open();
    EXPECT_EQ(calls.count(), 0);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::optional<Point> at = list.option_center(i);
        ASSERT_TRUE(at.has_value()) << "option " << i;
        // The list starts at y 290 and is 35 high, so its last row is 324 and each option's middle
        // must lie below that.
        EXPECT_GT(at->y, list.position().y + static_cast<int>(list.height()) - 1)
            << "the options open below the list";
    }
    // Index 5 is one past the last option and has no place even while the list is open.
    EXPECT_FALSE(list.option_center(options.size()).has_value());
}

TEST_F(DropdownTest, ChoosingAnOptionSelectsItAndReportsIt) {
    // Each index differs from the one selected before it, and the run covers the first and the
    // last option as well as a return to option 0.
    for (std::size_t option : {3u, 0u, 4u}) {
        choose(option);
        EXPECT_EQ(list.getSelectedValue(), options[option]);
    }
    EXPECT_EQ(calls.count(), 3);
}

// Unlike the slider, the list reports the choice itself, whether or not the value changes.
TEST_F(DropdownTest, ChoosingTheSelectedOptionAgainIsReportedToo) {
    choose(1);
    choose(1);
    EXPECT_EQ(list.getSelectedValue(), "Demo Maze: 2");
    EXPECT_EQ(calls.count(), 2);
}

// Esc in a page closes an open list: the program asks the window, between two frames.
TEST_F(DropdownTest, ClosedPopupsShowNoMoreOptionsToClick) {
    EXPECT_FALSE(win.has_open_popup());
    open();
    EXPECT_TRUE(win.has_open_popup());
    // Index 3 is "Demo Maze: 4". Its place is taken now, because a closed list gives none, and the
    // test clicks there after closing.
    const std::optional<Point> third = list.option_center(3);
    ASSERT_TRUE(third.has_value());
    win.close_popups();
    EXPECT_FALSE(win.has_open_popup());
    win.next_frame();
    EXPECT_FALSE(win.has_open_popup()) << "the list opened again by itself";
    click(*third);
    EXPECT_EQ(calls.count(), 0) << "an option of the closed list was chosen";
    EXPECT_EQ(list.getSelectedValue(), "Demo Maze: 1");
    choose(2);
    EXPECT_EQ(list.getSelectedValue(), "Demo Maze: 3") << "the list opens again as before";
}

TEST_F(DropdownTest, AnOpenListHidesWhatLiesUnderIt) {
    win.set_frame_capture(true);
    open();
    const std::optional<Point> option = list.option_center(2);
    ASSERT_TRUE(option.has_value());
    // Right of the option's text, inside the list's box.
    const Point inside{list.position().x + static_cast<int>(list.width()) - 6, option->y};
    std::vector<kit::Color> seen;
    // The same pixel is read over a red and then a green background. Equal colours that match
    // neither background mean the list is drawn there and opaque.
    for (const kit::Color under : {kit::Color{255, 0, 0, 255}, kit::Color{0, 255, 0, 255}}) {
        win.setBackgroundColor(under);
        win.next_frame();
        seen.push_back(win.last_frame().at(inside.x, inside.y));
        EXPECT_NE(seen.back(), under) << "the list was not drawn there";
    }
    EXPECT_EQ(seen[0], seen[1]) << "what lies under the open list shows through it";
}

// Only the user's choices run the callback. The frame at the end gives a report caused by select
// the chance to appear.
TEST_F(DropdownTest, ASelectionSetByTheProgramShowsWithoutReportingIt) {
    list.select(3);
    EXPECT_EQ(list.getSelectedValue(), "Demo Maze: 4");
    list.select(99);
    EXPECT_EQ(list.getSelectedValue(), "Demo Maze: 4") << "an index beyond the options changes nothing";
    win.next_frame();
    EXPECT_EQ(calls.count(), 0);
}

// The callback runs inside next_frame and calls it again. A count of exactly 3 shows that the
// nested frames do not see the same click once more, which would run the callback within itself,
// and the frame afterwards does not repeat it either.
TEST_F(KitTest, ACallbackMayRunFramesOfItsOwn) {
    Button button({1010, 543}, 146, 32, "GENERATE");
    int nested_frames = 0;
    button.setCallback([&] {
        for (int i = 0; i < 3; ++i) {
            win.draw_text({10, 10}, "inside", {0, 0, 0, 255}, 16, kit::Font::arial);
            win.next_frame();
            ++nested_frames;
        }
    });
    win.add(button);
    click(button.center());
    EXPECT_EQ(nested_frames, 3);
    win.next_frame();
    EXPECT_EQ(nested_frames, 3);
}

// One exception comes out of a widget's update and another out of a callback, so a frame is broken
// off at two different points. Each time the following frame must start and finish as usual.
TEST_F(KitTest, TheWindowKeepsWorkingAfterAWidgetOrACallbackThrew) {
    ThrowingWidget failing;
    Button button({1010, 543}, 146, 32, "GENERATE");
    button.setCallback([] { throw std::runtime_error("callback failed"); });
    // Added before the button, so its exception strikes while a widget is still waiting for its
    // turn.
    win.add(failing);
    win.add(button);

    EXPECT_THROW(win.next_frame(), std::runtime_error);
    failing.throws = false;
    win.inject_mouse_motion(button.center());
    win.inject_mouse_button(MouseButton::left, true);
    win.next_frame();
    win.inject_mouse_button(MouseButton::left, false);
    // The button reports at the release, so its callback throws in this frame and not in the one
    // with the press.
    EXPECT_THROW(win.next_frame(), std::runtime_error);
    win.set_frame_capture(true);
    win.next_frame();
    // A captured picture as wide as the window shows that a whole frame was drawn after both
    // failures.
    EXPECT_EQ(win.last_frame().width, win.width());
}

}  // namespace
