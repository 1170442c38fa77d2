#pragma once

#include <utility>
#include <vector>

// The state of one board cell. The numbers are what the save file stores; the letters
// (initials of the colours the states are drawn in) are what the demo mazes and the
// second block of the save file use.
enum class CellState : int {
    Empty = 0,    // 'W'
    Wall = 1,     // 'Y'
    Start = 2,    // 'G'
    End = 3,      // 'R'
    Visited = 4,  // 'C'
    Path = 5,     // 'P'
};

inline bool is_start_or_end(CellState s) { return s == CellState::Start || s == CellState::End; }

// The largest state number; every state from 0 up to it may be stored and loaded.
inline constexpr int max_state = static_cast<int>(CellState::Path);

// The letter of each state, indexed by its number.
inline constexpr char STATE_CHARS[] = {'W', 'Y', 'G', 'R', 'C', 'P'};

// Any character other than the six upper-case letters reads as Empty.
inline CellState char_to_state(const char& state) {
    for (int s = 0; s <= max_state; ++s) {
        if (STATE_CHARS[s] == state) return static_cast<CellState>(s);
    }
    return CellState::Empty;
}

// A value outside the enumeration writes as 'W'.
inline char state_to_char(CellState s) {
    const int value = static_cast<int>(s);
    return value >= 0 && value <= max_state ? STATE_CHARS[value] : 'W';
}

// A board position: (row, column), row 0 at the top.
using CellPos = std::pair<int, int>;

// A board in the one-letter code, row 0 first; every row as long as the first.
using Maze = std::vector<std::vector<char>>;
