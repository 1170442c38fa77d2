#pragma once

// Text as a terminal and the panel count and lay it out, without a window: characters
// counted as one a UTF-8 sequence, rows in aligned columns, a path's cost. Below the
// window and the searches alike, so that the command line writes its tables with it.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The byte offsets where the UTF-8 characters of `text` begin.
std::vector<std::size_t> character_starts(const std::string& text);
// Characters as the panel and a terminal count them: a UTF-8 sequence ("µ") is one.
std::size_t character_count(const std::string& text);

// Rows as text in aligned columns, or as comma-separated values; a line each.
std::string format_table(const std::vector<std::array<std::string, 5>>& rows, bool csv);

// A path's cost as a whole number where it is one ("3"), else to two decimals ("1.41").
std::string cost_text(double cost);
// A path's moves, and its cost in brackets where the two differ (costs painted, or
// diagonal steps): "10", "10 (12)", "2 (2.83)".
std::string moves_and_cost_text(int moves, double cost);
