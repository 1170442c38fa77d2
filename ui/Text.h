#pragma once

// Text as the panel and a terminal show it, without a window: characters counted as one
// a UTF-8 sequence, long text shortened, a file named by the last part of its path.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Characters as the panel and a terminal count them: a UTF-8 sequence ("µ") is one.
std::size_t character_count(const std::string& text);
// The last part of a path, after its last '/' or '\\'.
std::string base_name(const std::string& path);
// text, or, when it has more than max_chars characters, its start and its end with "..."
// between them, max_chars characters in all (max_chars at least 5). Characters are
// counted as the panel shows them (UTF-8 sequences as one).
std::string shortened(const std::string& text, std::size_t max_chars);

// Rows as text in aligned columns, or as comma-separated values; a line each.
std::string format_table(const std::vector<std::array<std::string, 5>>& rows, bool csv);

// A path's cost as a whole number where it is one ("3"), else to two decimals ("1.41").
std::string cost_text(double cost);
