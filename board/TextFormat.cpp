/*
 * Turns tables and costs into text, measuring width in UTF-8 characters instead of bytes so that
 * accented letters don't upset the columns. The functions build on one another: character starts
 * give the count that pads a table, and the cost text decides whether a move count needs a second
 * figure.
 */
#include "board/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

std::vector<std::size_t> character_starts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) are passed over, so "å", two bytes long, adds one start.
        if ((byte & 0xC0) != 0x80) starts.push_back(i);
    }
    return starts;
}

std::size_t character_count(const std::string& text) { return character_starts(text).size(); }

// The spaces between two columns of a table as text.
constexpr std::size_t COLUMN_GAP = 2;

std::string format_table(const std::vector<std::array<std::string, 5>>& rows, bool csv) {
    std::array<std::size_t, 5> widths{};
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], character_count(row[i]));
        }
    }
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += row[i];
            if (i + 1 == row.size()) break;
            // Widths come from the finished first pass, so this unsigned subtraction can't go
            // below zero.
            text += csv ? "," : std::string(widths[i] - character_count(row[i]) + COLUMN_GAP, ' ');
        }
        text += '\n';
    }
    return text;
}

std::string cost_text(double cost) {
    // Differences below the rounding of sums of square roots count as none.
    constexpr double tolerance = 1e-6;
    std::ostringstream text;
    const double whole = std::round(cost);
    if (std::abs(cost - whole) < tolerance) {
        text << static_cast<long long>(whole);
    } else {
        text << std::fixed << std::setprecision(2) << cost;
    }
    return text.str();
}

std::string moves_and_cost_text(int moves, double cost) {
    const std::string cost_shown = cost_text(cost);
    // Five moves costing 5.0 give "5"; costing 5.828 they give "5 (5.83)".
    if (cost_shown == std::to_string(moves)) return cost_shown;
    return std::to_string(moves) + " (" + cost_shown + ")";
}
