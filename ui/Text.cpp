/*
 * Cuts paths and long texts down for display, working on whole characters so that no UTF-8
 * sequence is split.
 */
#include "ui/Text.h"

#include <vector>

std::string base_name(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string shortened(const std::string& text, std::size_t max_chars) {
    const std::vector<std::size_t> starts = character_starts(text);
    if (starts.size() <= max_chars) return text;
    const std::string dots = "...";
    // With max_chars 10, 7 are kept: 4 at the start, 3 at the end. Below 5 the tail would be empty
    // and its index past the last start.
    const std::size_t kept = max_chars - dots.size();
    const std::size_t tail = kept / 2;
    const std::size_t head = kept - tail;
    return text.substr(0, starts[head]) + dots + text.substr(starts[starts.size() - tail]);
}
