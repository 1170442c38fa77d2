#include <string>

#include <gtest/gtest.h>

#include "WindowKit.h"

// Every test program runs headless, and no test may ever reach a real, blocking dialog:
// a message that no test asked for is a failure of the test that caused it.
int main(int argc, char** argv) {
    kit::use_headless_display();
    kit::AnimationWindow::set_error_dialog_handler([](const std::string& message) {
        ADD_FAILURE() << "unexpected error dialog: " << message;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
