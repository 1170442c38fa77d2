// The error box the kit draws inside its window where the system's message box cannot be
// shown. Headless the system's box is never tried, so these tests reach the kit's own box:
// they take the test program's dialog handler away, queue the user's answer first, and
// see the call return.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ErrorBox.h"
#include "KitFixture.h"

namespace {

using kit::Color;
using kit::KeyboardKey;
using kit::MouseButton;
using kit::Point;

constexpr Color BACKGROUND{160, 160, 160};
constexpr Color STRIPE{20, 120, 40};
constexpr Color DRAWN_WHEN_IT_OPENED{200, 30, 30};
constexpr Color WHITE{255, 255, 255};
const std::string MESSAGE = "Kan ikke åpne filen for skrivning: grid_save.txt";

std::optional<kit::DrawnText> text_shown(const kit::AnimationWindow& win, const std::string& text) {
    const auto& texts = win.last_frame_texts();
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [&](const kit::DrawnText& t) { return t.text == text; });
    if (found == texts.end()) return std::nullopt;
    return *found;
}

void press(kit::AnimationWindow& win, KeyboardKey key) {
    win.inject_key(key, true);
    win.inject_key(key, false);
}

// A window whose last frame shows a background, a stripe, a line of text and a button;
// the kit's own error box in place of the test program's dialog handler.
class InWindowErrorBox {
public:
    InWindowErrorBox() {
        kit::AnimationWindow::set_error_dialog_handler({});
        win.set_frame_capture(true);
        button.setCallback([this] { ++button_clicks; });
        win.add(button);
        win.setBackgroundColor(BACKGROUND);
        win.draw_rectangle({0, 200}, win.width(), 60, STRIPE);
        win.draw_text({20, 20}, "behind the box", WHITE, 16, kit::Font::arial);
        win.next_frame();
        behind = win.last_frame();
    }

    // Shows the box, which takes the input queued so far; returns what went to the
    // standard error.
    std::string show(const std::string& message) {
        ::testing::internal::CaptureStderr();
        win.show_error_dialog(message);
        return ::testing::internal::GetCapturedStderr();
    }

    // Where the OK button is, from the box shown once with nothing to answer it.
    Point ok_button() {
        show(MESSAGE);
        const auto label = text_shown(win, "OK");
        EXPECT_TRUE(label) << "no OK button";
        return label ? Point{label->position.x + 6, label->position.y + 8} : Point{};
    }

    // The test program's failing handler comes back when this goes.
    const DialogRecorder restore_afterwards;
    std::unique_ptr<kit::AnimationWindow> window = make_test_window();
    kit::AnimationWindow& win = *window;
    kit::Button button{{20, 700}, 120, 40, "Behind"};
    int button_clicks = 0;
    kit::Image behind;
};

TEST(ErrorBox, ShowsTheMessageOverTheLastFrameAndReturnDismissesIt) {
    InWindowErrorBox box;
    kit::AnimationWindow& win = box.win;
    // The frame being drawn when the error came: it must survive the box.
    win.draw_rectangle({300, 600}, 50, 50, DRAWN_WHEN_IT_OPENED);
    press(win, KeyboardKey::ENTER);
    win.inject_key(KeyboardKey::R, true);  // typed after the answer

    const std::string standard_error = box.show(MESSAGE);

    EXPECT_NE(standard_error.find("Error: " + MESSAGE), std::string::npos) << standard_error;
    const auto title = text_shown(win, "Error");
    const auto message = text_shown(win, MESSAGE);
    const auto ok = text_shown(win, "OK");
    ASSERT_TRUE(title && message && ok) << "the box shows its title, the message and OK";
    EXPECT_TRUE(text_shown(win, "behind the box")) << "the last frame's text stays behind";
    for (const auto& text : {*title, *message, *ok}) EXPECT_EQ(text.color, kit::detail::ERROR_BOX_TEXT);
    EXPECT_LT(title->position.y, message->position.y);
    EXPECT_LT(message->position.y, ok->position.y);

    // Pixels: the box's parts, and the last frame everywhere around the box.
    const kit::Image& shown = win.last_frame();
    EXPECT_EQ(shown.at(title->position.x - 6, title->position.y + 1), kit::detail::ERROR_BOX_TITLE_BAR);
    EXPECT_EQ(shown.at(message->position.x - 6, message->position.y + 2), kit::detail::ERROR_BOX_BODY);
    EXPECT_EQ(shown.at(ok->position.x - 8, ok->position.y + 2), kit::detail::ERROR_BOX_BUTTON);
    int left = shown.width, right = -1, top = shown.height, bottom = -1;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.at(x, y) == box.behind.at(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "the box changed no pixel";
    EXPECT_LE(std::abs(left + right - (shown.width - 1)), 1) << "centred across";
    EXPECT_LE(std::abs(top + bottom - (shown.height - 1)), 1) << "centred down";
    EXPECT_LT(right - left, shown.width / 2) << "only the box covers the last frame";
    EXPECT_LT(bottom - top, shown.height / 2) << "only the box covers the last frame";
    EXPECT_GT(left, 300 + 50) << "the frame being drawn stays out of the box's frames";

    // The answer was the box's; the key typed after it is the program's, and the frame
    // being drawn when the box opened is shown next, without the box.
    win.next_frame();
    EXPECT_FALSE(win.is_key_down(KeyboardKey::ENTER));
    EXPECT_TRUE(win.is_key_down(KeyboardKey::R));
    EXPECT_EQ(win.last_frame().at(320, 620), DRAWN_WHEN_IT_OPENED);
    EXPECT_EQ(win.last_frame().at(title->position.x - 6, title->position.y + 1), BACKGROUND);
    EXPECT_FALSE(text_shown(win, "Error"));
    EXPECT_FALSE(win.should_close());
}

TEST(ErrorBox, AMessageTooLongForTheWindowIsCutSoThatOkStaysOnIt) {
    const std::string name(2000, 'x');
    std::string words;
    while (words.size() < 20000) words += "Kan ikke åpne filen ";
    std::string letters = "Ugyldig kartfil: ";
    for (int i = 0; i < 10000; ++i) letters += "å";
    const struct {
        std::string what;
        std::string message;
        bool cut;
    } cases[] = {
        {"a name of 2,000 characters, which fits", "Kan ikke åpne filen: " + name + ".map", false},
        {"a name of 2,000 characters ten times", [&] {
             std::string message;
             for (int i = 0; i < 10; ++i) message += name + ".map nor ";
             return message;
         }(), true},
        {"20,000 characters of words", words, true},
        {"10,000 letters of two bytes", letters, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InWindowErrorBox box;
        kit::AnimationWindow& win = box.win;
        press(win, KeyboardKey::ENTER);
        const std::string standard_error = box.show(c.message);
        EXPECT_NE(standard_error.find(c.message), std::string::npos) << "the whole message goes to the standard error";

        const auto ok = text_shown(win, "OK");
        ASSERT_TRUE(ok);
        EXPECT_GT(ok->position.y, 0);
        EXPECT_LT(ok->position.y + static_cast<int>(ok->font_size), win.height()) << "OK is on the window";
        if (!c.cut) {
            EXPECT_TRUE(text_shown(win, c.message)) << "a message that fits is shown whole";
            continue;
        }
        const std::vector<kit::DrawnText>& texts = win.last_frame_texts();
        const auto shown = std::find_if(texts.begin(), texts.end(), [&](const kit::DrawnText& t) {
            return t.text.size() > 3 && t.text.compare(t.text.size() - 3, 3, "...") == 0;
        });
        ASSERT_NE(shown, texts.end()) << "the message shown ends where it was cut";
        const std::string kept = shown->text.substr(0, shown->text.size() - 3);
        EXPECT_EQ(c.message.compare(0, kept.size(), kept), 0) << "the message's start";
        EXPECT_NE(static_cast<unsigned char>(c.message[kept.size()]) & 0xC0, 0x80) << "cut between characters";
        EXPECT_GT(kept.size(), c.message.size() / 10) << "as much as fits";
        // Pressed where OK shows, the box goes.
        win.inject_mouse_motion({ok->position.x + 6, ok->position.y + 8});
        win.inject_mouse_button(MouseButton::left, true);
        win.inject_mouse_button(MouseButton::left, false);
        box.show(c.message);
        win.next_frame();
        EXPECT_FALSE(text_shown(win, "OK"));
    }
}

TEST(ErrorBox, IsDismissedByReturnEnterEscAClickOnOkOrACloseRequestAndByNothingElse) {
    struct Case {
        const char* input;
        std::function<void(kit::AnimationWindow&, Point ok)> give;
        bool dismisses;
        bool closes;
    };
    const Point beside_ok{90, 0};  // inside the box, right of the button
    const std::vector<Case> cases{
        {"Return", [](auto& w, Point) { press(w, KeyboardKey::ENTER); }, true, false},
        {"the keypad's Enter", [](auto& w, Point) { press(w, KeyboardKey::NUMPAD_ENTER); }, true, false},
        {"Esc", [](auto& w, Point) { press(w, KeyboardKey::ESCAPE); }, true, false},
        {"a left click on OK",
         [](auto& w, Point ok) {
             w.inject_mouse_motion(ok);
             w.inject_mouse_button(MouseButton::left, true);
             w.inject_mouse_button(MouseButton::left, false);
         },
         true, false},
        {"a close request", [](auto& w, Point) { w.inject_close_request(); }, true, true},
        {"the release of a Return held since before the box",
         [](auto& w, Point) { w.inject_key(KeyboardKey::ENTER, false); }, false, false},
        {"another key", [](auto& w, Point) { press(w, KeyboardKey::R); }, false, false},
        {"a right click on OK",
         [](auto& w, Point ok) {
             w.inject_mouse_motion(ok);
             w.inject_mouse_button(MouseButton::right, true);
             w.inject_mouse_button(MouseButton::right, false);
         },
         false, false},
        {"a left click beside OK",
         [beside_ok](auto& w, Point ok) {
             w.inject_mouse_motion({ok.x + beside_ok.x, ok.y});
             w.inject_mouse_button(MouseButton::left, true);
             w.inject_mouse_button(MouseButton::left, false);
         },
         false, false},
        {"a press on OK released beside it",
         [beside_ok](auto& w, Point ok) {
             w.inject_mouse_motion(ok);
             w.inject_mouse_button(MouseButton::left, true);
             w.inject_mouse_motion({ok.x + beside_ok.x, ok.y});
             w.inject_mouse_button(MouseButton::left, false);
         },
         false, false},
        {"a click on the widget behind the box",
         [](auto& w, Point) {
             w.inject_mouse_motion({80, 720});
             w.inject_mouse_button(MouseButton::left, true);
             w.inject_mouse_button(MouseButton::left, false);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        InWindowErrorBox box;
        const Point ok = box.ok_button();
        c.give(box.win, ok);
        // Left for the program where the input before it answered the box; headless, the
        // box takes every queued event when nothing in it answers.
        box.win.inject_key(KeyboardKey::BACKSPACE, true);
        box.show(MESSAGE);
        box.win.next_frame();
        EXPECT_EQ(box.win.is_key_down(KeyboardKey::BACKSPACE), c.dismisses);
        EXPECT_EQ(box.win.should_close(), c.closes);
        EXPECT_EQ(box.button_clicks, 0) << "the widgets behind the box take no input";
    }
}

// In a window scaled on the screen, the box answers a click where its OK button shows.
TEST(ErrorBox, InAScaledWindowAClickWhereOkShowsDismissesIt) {
    struct Case {
        int width;
        int height;
        Point from_ok;  // in the design
        bool dismisses;
    };
    const Case cases[] = {
        {1324, 768, {0, 0}, true},
        {1324, 768, {90, 0}, false},
        {3000, 1740, {0, 0}, true},
        {3000, 1740, {90, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                     std::to_string(c.from_ok.x) + " right of OK");
        InWindowErrorBox box;
        box.win.inject_resize(c.width, c.height);
        box.win.next_frame();
        const Point ok = box.ok_button();
        box.win.inject_mouse_motion(box.win.window_point_of({ok.x + c.from_ok.x, ok.y}));
        box.win.inject_mouse_button(MouseButton::left, true);
        box.win.inject_mouse_button(MouseButton::left, false);
        box.win.inject_key(KeyboardKey::BACKSPACE, true);
        box.show(MESSAGE);
        box.win.next_frame();
        EXPECT_EQ(box.win.is_key_down(KeyboardKey::BACKSPACE), c.dismisses);
    }
}

TEST(ErrorBox, KeysAndButtonsLetGoWhileItIsUpAreUpAfterwards) {
    InWindowErrorBox box;
    kit::AnimationWindow& win = box.win;
    win.inject_key(KeyboardKey::R, true);
    win.inject_mouse_motion({400, 100});
    win.inject_mouse_button(MouseButton::left, true);
    win.next_frame();
    ASSERT_TRUE(win.is_key_down(KeyboardKey::R));
    ASSERT_TRUE(win.is_left_mouse_button_down());

    win.inject_key(KeyboardKey::R, false);
    win.inject_mouse_motion({410, 120});
    win.inject_mouse_button(MouseButton::left, false);
    press(win, KeyboardKey::ENTER);
    box.show(MESSAGE);
    win.next_frame();

    EXPECT_FALSE(win.is_key_down(KeyboardKey::R));
    EXPECT_FALSE(win.is_left_mouse_button_down());
    EXPECT_EQ(win.get_mouse_coordinates(), (Point{410, 120}));
}

TEST(ErrorDialog, EveryMessageGoesWholeToTheStandardErrorWhateverShowsIt) {
    const DialogRecorder dialogs;  // the box a test puts in the system's box's place
    auto window = make_test_window();
    for (const std::string message :
         {"Må velge start punkt og endepunkt", "Filen er for stor (over 64 MB): æøå.txt"}) {
        ::testing::internal::CaptureStderr();
        window->show_error_dialog(message);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: " + message + "\n");
    }
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"Må velge start punkt og endepunkt",
                                        "Filen er for stor (over 64 MB): æøå.txt"}));
}

#if defined(__unix__)
// True when the process was started with the signal ignored (nohup, a background job of a
// shell): then no request to end comes that way, and the kit leaves it ignored.
bool ignored_from_start(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

TEST(ErrorBox, ARequestToEndBySignalEndsItAndIsRecorded) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        if (ignored_from_start(signal)) continue;
        InWindowErrorBox box;
        std::raise(signal);  // the process lives on: the window takes it as a close request
        box.show(MESSAGE);
        EXPECT_TRUE(box.win.should_close());
    }
}
#endif

}  // namespace
