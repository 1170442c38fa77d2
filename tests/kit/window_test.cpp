// Opening the window, and the error dialog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "KitFixture.h"

namespace {

// Sets an environment variable (or, given no value, removes it) for one scope and puts
// the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Window, OpensWithTheDrawingAreaAsked) {
    const kit::AnimationWindow win(50, 50, 640, 480, "Pathfinding Visualizer");
    EXPECT_EQ(win.width(), 640);
    EXPECT_EQ(win.height(), 480);
    EXPECT_FALSE(win.should_close());
}

TEST(Window, ReportsAGraphicsBackendThatCannotStartAsARuntimeError) {
    {
        const ScopedEnvironment no_such_driver("SDL_VIDEODRIVER", "no-such-driver");
        try {
            make_test_window();
            ADD_FAILURE() << "opened a window without a video driver";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("no-such-driver"), std::string::npos)
                << "the message should carry SDL's reason: " << error.what();
        }
    }
    EXPECT_NO_THROW(make_test_window()) << "a failed start must leave nothing behind";
}

// Without a display SDL would settle for a driver that shows nothing, and the program
// would run unseen for ever. Such a driver is used only when asked for.
TEST(Window, OpensWhereNobodySeesItOnlyWhenThatWasAskedFor) {
    const ScopedEnvironment no_x11("DISPLAY", nullptr);
    const ScopedEnvironment no_wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment no_default_wayland("XDG_RUNTIME_DIR", nullptr);
    struct Case {
        const char* asked;  // SDL_VIDEODRIVER; empty asks for none
        bool opens;
    };
    const std::vector<Case> cases{
        {"", false},
        {"dummy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + c.asked);
        const ScopedEnvironment driver("SDL_VIDEODRIVER", c.asked);
        try {
            make_test_window();
            EXPECT_TRUE(c.opens) << "opened a window nobody sees";
        } catch (const std::runtime_error& error) {
            EXPECT_FALSE(c.opens) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind("no display available: ", 0), 0u)
                << error.what();
        }
    }
}

// Headless, the kit draws with SDL's software renderer. A run of the kit's tests on a real
// display names the back end it asked SDL for in PV_EXPECTED_GRAPHICS, so that a
// renderer that failed to start and was silently replaced cannot pass for it.
TEST_F(KitTest, NamesTheGraphicsBackEndItDrawsWith) {
    const char* expected = std::getenv("PV_EXPECTED_GRAPHICS");
    EXPECT_EQ(win.graphics_backend(), expected != nullptr ? expected : "dummy software");
}

TEST_F(KitTest, TheErrorDialogHandlerReceivesTheMessage) {
    const DialogRecorder dialogs;
    win.show_error_dialog("Demo-labyrint 5 finnes ikke");
    win.show_error_dialog("Kan ikke åpne filen");
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"Demo-labyrint 5 finnes ikke", "Kan ikke åpne filen"}));
}

TEST_F(KitTest, WithoutAHandlerTheHeadlessDialogWritesToStandardErrorAndReturns) {
    // The recorder puts the failing handler of the test program back when it goes.
    const DialogRecorder restore_afterwards;
    kit::AnimationWindow::set_error_dialog_handler({});
    ::testing::internal::CaptureStderr();
    win.show_error_dialog("Demo-labyrint 5 finnes ikke");
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Demo-labyrint 5 finnes ikke"), std::string::npos) << written;
    EXPECT_TRUE(restore_afterwards.messages().empty());
}

}  // namespace
