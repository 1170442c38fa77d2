#include "Printable.h"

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

}  // namespace

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for below
        // 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += hex_escape("\\x%02x", byte);
        } else if (byte == SECOND_CONTROLS_LEAD && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= SECOND_CONTROLS_FIRST &&
                   static_cast<unsigned char>(text[i + 1]) <= SECOND_CONTROLS_LAST) {
            shown += hex_escape("\\u%04x", static_cast<unsigned char>(text[++i]));
        } else {
            shown += text[i];
        }
    }
    return shown;
}
