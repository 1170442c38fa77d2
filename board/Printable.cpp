#include "board/Printable.h"

#include <cstdio>

namespace {

// UTF-8 writes the controls U+0080 to U+009F as 0xC2 followed by 0x80 to 0x9F.
constexpr unsigned char SECOND_CONTROLS_LEAD = 0xC2;
constexpr unsigned char SECOND_CONTROLS_FIRST = 0x80;
constexpr unsigned char SECOND_CONTROLS_LAST = 0x9F;

std::string hex_escape(const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    return escape;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence of two or more bytes at text[at], or 0
// where none begins there: a stray continuation byte, a lead byte cut short, an overlong
// form, a surrogate or a code point beyond U+10FFFF (the table of Unicode's chapter 3).
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char second_least = 0x80;
    unsigned char second_most = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) second_least = 0xA0;  // overlong below
        if (lead == 0xED) second_most = 0x9F;   // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) second_least = 0x90;  // overlong below
        if (lead == 0xF4) second_most = 0x8F;   // beyond U+10FFFF above
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(1) < second_least || byte(1) > second_most) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!is_continuation(byte(i))) return 0;
    }
    return length;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += hex_escape("\\x%02x", byte);
        } else if (byte < 0x80) {
            shown += text[i];
        } else if (const std::size_t length = sequence_length(text, i); length == 0) {
            // A byte of another encoding (Latin-1's 'å', say) would show as a replacement
            // mark, or drive a terminal: its value is shown instead.
            shown += hex_escape("\\x%02x", byte);
        } else if (byte == SECOND_CONTROLS_LEAD && static_cast<unsigned char>(text[i + 1]) >= SECOND_CONTROLS_FIRST &&
                   static_cast<unsigned char>(text[i + 1]) <= SECOND_CONTROLS_LAST) {
            shown += hex_escape("\\u%04x", static_cast<unsigned char>(text[++i]));
        } else {
            shown.append(text.substr(i, length));
            i += length - 1;
        }
    }
    return shown;
}
