// Open…, Save as… and the recent files: the desktop's chooser where one answers, else the
// chooser drawn in the window; a file chosen opens as a dropped one does.

#include <filesystem>
#include <string>
#include <system_error>

#include "app/Application.h"
#include "files/RecentFiles.h"
#include "ui/Commands.h"
#include "ui/DesktopChooser.h"

namespace {

using Key = kit::KeyboardKey;

// The keys the chooser takes while open; every other key does nothing meanwhile.
const std::vector<Key> CHOOSER_KEYS{Key::UP,        Key::DOWN,    Key::PAGE_UP, Key::PAGE_DOWN, Key::ENTER,
                                    Key::NUMPAD_ENTER, Key::BACKSPACE, Key::ESCAPE};

// Where Save as… puts a board when no desktop chooser answers: the first free name of
// this form in the working folder.
std::string free_board_name() {
    for (int n = 1;; ++n) {
        const std::string name = "board-" + std::to_string(n) + ".txt";
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error) return name;
    }
}

// Whether a desktop chooser may be tried: never in a window nobody sees (the tests'),
// where it would wait for a user who is not there.
bool desktop_may_answer(const kit::AnimationWindow& win) { return win.graphics_backend().rfind("dummy", 0) != 0; }

}  // namespace

std::string Application::folder_to_choose_in() const {
    const std::string& file = grid.get_board_file();
    std::error_code error;
    if (!file.empty()) return std::filesystem::absolute(file, error).parent_path().string();
    return std::filesystem::current_path(error).string();
}

void Application::open_dialog() {
    menu_bar.close();
    if (desktop_may_answer(win)) {
        const DesktopAnswer answer = ask_desktop_for_file(DesktopDialog::Open, folder_to_choose_in());
        if (answer.answered) {
            if (answer.file) open_chosen(*answer.file);
            return;
        }
    }
    show_page(Page::None);
    chooser.open(folder_to_choose_in());
    control.set_board_hidden(true);
}

void Application::save_as_dialog() {
    std::string file;
    if (desktop_may_answer(win)) {
        const DesktopAnswer answer = ask_desktop_for_file(DesktopDialog::Save, folder_to_choose_in());
        if (answer.answered && !answer.file) return;
        if (answer.file) file = *answer.file;
    }
    if (file.empty()) file = free_board_name();
    when_board_is_free("save as " + file, [this, file] {
        showing_errors(win, [&] {
            save_board_file(grid, file);
            saved_notice.show("Lagret: " + file, Notice::Clock::now());
            kit::hand_file_to_user(file);
        });
    });
}

void Application::open_chosen(const std::string& file) {
    when_board_is_free("open " + file, [this, file] {
        showing_errors(win, [&] {
            open_file(file, {});
            // Only a file that opened is worth opening again.
            remember_recent_file(recent_files_list(), file);
            recent_files = read_recent_files(recent_files_list());
        });
    });
}

void Application::close_chooser() {
    chooser.close();
    control.set_board_hidden(board_covered());
}

bool Application::serve_chooser_keys() {
    if (!chooser.is_open()) return false;
    const std::optional<Key> key = kh.any_key_pressed(win, CHOOSER_KEYS);
    if (!key) return true;
    switch (*key) {
        case Key::UP: chooser.move(-1); break;
        case Key::DOWN: chooser.move(1); break;
        case Key::PAGE_UP: chooser.move(-FileChooser::page()); break;
        case Key::PAGE_DOWN: chooser.move(FileChooser::page()); break;
        case Key::BACKSPACE: chooser.go_up(); break;
        case Key::ENTER:
        case Key::NUMPAD_ENTER:
            if (const std::optional<std::filesystem::path> file = chooser.choose()) {
                close_chooser();
                open_chosen(file->string());
            }
            break;
        default: close_chooser(); break;
    }
    return true;
}

void Application::serve_chooser_mouse() {
    const bool down = win.is_left_mouse_button_down();
    const bool pressed = down && !chooser_button_was_down;
    chooser_button_was_down = down;
    if (!pressed || !chooser.is_open() || menu_bar.holds_pointer()) return;
    if (const std::optional<std::size_t> entry = chooser.entry_at(win.get_mouse_coordinates())) {
        if (const std::optional<std::filesystem::path> file = chooser.choose_at(*entry)) {
            close_chooser();
            open_chosen(file->string());
        }
    }
}
