#pragma once

// Text from outside the program (a file name, above all) on its way to the screen or a
// terminal. A name may hold any byte but '/': a line break would push the lines below it
// out of place, and an escape sequence would drive the user's terminal.

#include <string>
#include <string_view>

// text with each control character written out as an escape: "\n", "\r" and "\t" for
// those three, "\x1b" for the others of ASCII and DEL, "\u009b" for those of Unicode's
// second block; a byte that is no part of a well-formed UTF-8 sequence (a name in another
// encoding) as "\xe5". Everything else, UTF-8 letters included, stays as it is. Text
// already printable comes back unchanged.
std::string printable(std::string_view text);
