#pragma once

// Font files for the kit's text, checked before Dear ImGui sees them: ImGui stops the
// program with an assertion on a font file it cannot read or parse, and its rasteriser
// trusts every offset in the file.

#include <filesystem>
#include <optional>
#include <vector>

namespace kit::detail {

struct FontFile {
    std::filesystem::path path;
    std::vector<unsigned char> bytes;  // the whole file
};

// The first candidate that is a regular file, can be read whole and parses as a TrueType
// font whose tables all lie inside the file and can be rasterised safely (see
// FontTables.h); nothing when none does.
std::optional<FontFile> read_first_usable_font(
    const std::vector<std::filesystem::path>& candidates);

}  // namespace kit::detail
