#pragma once

// Text as the panel and a terminal show it, without a window: long text shortened, a file
// named by the last part of its path; and, from TextFormat.h, characters counted as one a
// UTF-8 sequence, tables and costs.

#include <cstddef>
#include <string>

#include "board/TextFormat.h"

// The last part of a path, after its last '/' or '\\'.
std::string base_name(const std::string& path);
// text, or, when it has more than max_chars characters, its start and its end with "..."
// between them, max_chars characters in all (max_chars at least 5). Characters are
// counted as the panel shows them (UTF-8 sequences as one).
std::string shortened(const std::string& text, std::size_t max_chars);
