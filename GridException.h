#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "board/Printable.h"

// A grid operation the user asked for could not be done; what() is the message to show,
// already printable: it is a C string, which a NUL of a file's name or text would end,
// and it reaches the terminal and the error box alike.
class GridException : public std::logic_error {
public:
    explicit GridException(const std::string& message) : std::logic_error(printable(message)) {}
};

// The messages of a file that cannot be read or written, followed by the file's name as
// the user gave it: the save file, a board file and a picture share them.
inline const std::string MSG_CANNOT_OPEN_FOR_WRITING = "Kan ikke åpne filen for skrivning: ";
inline const std::string MSG_CANNOT_WRITE = "Kan ikke skrive til filen: ";
inline const std::string MSG_CANNOT_OPEN = "Kan ikke åpne filen: ";
// The messages of a malformed board, followed by its file's name (or the values out of
// range): a board file and a board handed out as a link share them.
inline const std::string MSG_MISSING_DIMENSIONS = "Ugyldig filformat (mangler dimensjoner): ";
inline const std::string MSG_DIMENSIONS_OUT_OF_RANGE = "Filen inneholder dimensjoner utenfor tillatt område: ";
inline const std::string MSG_INCOMPLETE_GRID = "Ikke et fullstendig grid: ";
inline const std::string MSG_INVALID_COST = "Ugyldig kostnad: ";
// What a board needs before a maze can be carved around, or a search run on, it.
inline const std::string MSG_NEED_START_AND_END = "Må velge start punkt og endepunkt";

// No board or map file comes near this size. A bigger one is refused before it is read:
// reading it would keep the program busy for many seconds and then refuse it anyway.
inline constexpr std::uintmax_t MAX_BOARD_FILE_MEGABYTES = 64;
inline constexpr std::uintmax_t MAX_BOARD_FILE_BYTES = MAX_BOARD_FILE_MEGABYTES * 1024 * 1024;
inline const std::string MSG_FILE_TOO_LARGE =
    "Filen er for stor (over " + std::to_string(MAX_BOARD_FILE_MEGABYTES) + " MB): ";
