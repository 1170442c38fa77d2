#pragma once

// The files opened last, kept for "Open recent" from one start to the next: a list of
// absolute paths, one a line, newest first, in the user's state folder
// ($XDG_STATE_HOME, else ~/.local/state; %LOCALAPPDATA% on Windows). It is written only
// when a file is opened through the menus, and nothing else is kept. A list that is
// missing, unreadable or damaged is taken as empty, or for its readable lines: never an
// error the user sees.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr std::size_t RECENT_FILES_KEPT = 6;

// Where the list lives; empty where the environment names no home for it.
std::filesystem::path recent_files_list();

// The files of the list at `list`: absolute paths only, each once, at most RECENT_FILES_KEPT.
std::vector<std::string> read_recent_files(const std::filesystem::path& list);

// Puts `file` first in the list at `list` (its folder made where missing); a list that
// cannot be written stays as it was.
void remember_recent_file(const std::filesystem::path& list, const std::string& file);
