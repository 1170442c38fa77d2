/*
 * Asks an installed desktop chooser for a file by running it as a child process and reading its
 * standard output through a pipe. The candidates are tried in order, and the first that runs and
 * exits settles the answer, a cancel included. Only a candidate that could not be run passes the
 * question on to the next; when none is left, the answer stays unanswered.
 */
#include "ui/DesktopChooser.h"

#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; passing it on gives the child this process's
// environment.
extern char** environ;

namespace {

// Runs `arguments` (the program looked up on PATH) and reads what it prints; nothing where
// it could not be started. `status` takes its exit status.
std::optional<std::string> output_of(const std::vector<std::string>& arguments, int& status) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, so what the chooser prints
    // arrives at the read end kept here.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::vector<char*> argv;
    // posix_spawnp wants writable char pointers, so argv points into this copy, which must stay
    // unchanged until the spawn.
    std::vector<std::string> kept(arguments);
    for (std::string& argument : kept) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: while it is open, read never reports
    // the end and the loop below would wait forever.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
    close(pipe_ends[0]);
    // Waited for only after the output is drained, since a child blocked on a full pipe would
    // never exit; the wait also reaps it.
    if (waitpid(child, &status, 0) != child) return std::nullopt;
    return out;
}

// Exit status 127: the program was not found (the spawn itself may succeed without it).
constexpr int NOT_FOUND = 127;

}  // namespace

DesktopAnswer ask_desktop_for_file(DesktopDialog dialog, const std::string& folder) {
    // The trailing slash marks the path as a folder to start in: "/home/maps" becomes
    // "/home/maps/", while an empty folder stays empty.
    const std::string start = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const bool open = dialog == DesktopDialog::Open;
    const std::vector<std::vector<std::string>> choosers{
        open ? std::vector<std::string>{"zenity", "--file-selection", "--title=Open", "--filename=" + start,
                                        "--file-filter=Boards, maps, scenarios | *.txt *.map *.scen"}
             : std::vector<std::string>{"zenity", "--file-selection", "--save", "--confirm-overwrite",
                                        "--title=Save as", "--filename=" + start},
        open ? std::vector<std::string>{"kdialog", "--getopenfilename", start, "*.txt *.map *.scen"}
             : std::vector<std::string>{"kdialog", "--getsavefilename", start, "*.txt *.map"},
    };
    for (const std::vector<std::string>& chooser : choosers) {
        int status = 0;
        std::optional<std::string> out = output_of(chooser, status);
        if (!out || !WIFEXITED(status) || WEXITSTATUS(status) == NOT_FOUND) continue;
        while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
        // Any other nonzero status, or no output at all, counts as a cancel, so the user is not
        // asked again by the second program.
        if (WEXITSTATUS(status) != 0 || out->empty()) return {true, std::nullopt};
        return {true, *out};
    }
    return {};
}

#else

DesktopAnswer ask_desktop_for_file(DesktopDialog, const std::string&) { return {}; }

#endif
