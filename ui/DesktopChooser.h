#pragma once

// The desktop's own file chooser, where one is installed: zenity (GNOME's) or kdialog
// (KDE's), run as a child process with its arguments (no shell), its answer read from
// what it prints. It blocks until the user answers, as a modal dialog does.

#include <optional>
#include <string>

struct DesktopAnswer {
    bool answered = false;      // a chooser ran; false where none could be started
    std::optional<std::string> file;  // the file chosen; nothing when the user cancelled
};

enum class DesktopDialog { Open, Save };

// Asks the desktop for a file to open (board files, maps, scenarios) or to save a board
// to, starting in `folder`. Where no chooser can be started (none installed, Windows, the
// web page), answered is false and the program uses its own.
DesktopAnswer ask_desktop_for_file(DesktopDialog dialog, const std::string& folder);
