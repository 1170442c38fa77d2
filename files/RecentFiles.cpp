/*
 * Finds, reads and rewrites a short list of paths in the user's state folder. recent_files_list
 * gives the location, which callers hand to the other two functions; an empty location turns both
 * into no-ops. The same plausibility test guards reading and writing, and failures end quietly
 * instead of throwing an error of their own.
 */
#include "files/RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

// Longer lines are no path this program wrote.
constexpr std::size_t LONGEST_LINE = 4096;

std::filesystem::path from_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

bool plausible(const std::string& line) {
    if (line.empty() || line.size() > LONGEST_LINE) return false;
    // The cast matters where char is signed: bytes of a UTF-8 name above 0x7F would be negative
    // and pass for control characters.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) return false;
    return std::filesystem::path(line).is_absolute();
}

}  // namespace

std::filesystem::path recent_files_list() {
#ifdef _WIN32
    std::filesystem::path state = from_environment("LOCALAPPDATA");
#else
    std::filesystem::path state = from_environment("XDG_STATE_HOME");
    // A relative folder would depend on where the program was started, so it counts as unset.
    if (state.empty() || !state.is_absolute()) {
        const std::filesystem::path home = from_environment("HOME");
        state = home.empty() ? std::filesystem::path() : home / ".local" / "state";
    }
#endif
    return state.empty() ? state : state / "pathfinding-visualizer" / "recent-files";
}

std::vector<std::string> read_recent_files(const std::filesystem::path& list) {
    std::vector<std::string> files;
    std::error_code error;
    if (list.empty() || !std::filesystem::is_regular_file(list, error)) return files;
    std::ifstream in(list, std::ios::binary);
    std::string line;
    // The limit counts the paths kept, so skipped lines take no place.
    while (files.size() < RECENT_FILES_KEPT && std::getline(in, line)) {
        if (plausible(line) && std::find(files.begin(), files.end(), line) == files.end()) files.push_back(line);
    }
    return files;
}

void remember_recent_file(const std::filesystem::path& list, const std::string& file) {
    if (list.empty()) return;
    std::error_code error;
    // Normalising lets "/a/./b" and "/a/c/../b" count as one file, without resolving symbolic
    // links.
    const std::string absolute = std::filesystem::absolute(file, error).lexically_normal().string();
    if (error || !plausible(absolute)) return;
    std::vector<std::string> files = read_recent_files(list);
    // Removing the path before inserting it moves a known file to the front instead of listing it
    // twice.
    std::erase(files, absolute);
    files.insert(files.begin(), absolute);
    if (files.size() > RECENT_FILES_KEPT) files.resize(RECENT_FILES_KEPT);
    std::filesystem::create_directories(list.parent_path(), error);
    std::ofstream out(list, std::ios::binary | std::ios::trunc);
    for (const std::string& kept : files) out << kept << '\n';
}
