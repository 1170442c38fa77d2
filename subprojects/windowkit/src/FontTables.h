#pragma once

// The checks a TrueType font must pass before its glyphs are rasterised. The rasteriser
// (stb_truetype, under Dear ImGui's font atlas) reads the tables without checking any
// offset, count or box it finds in them: a damaged glyf, loca or cmap table makes it read
// outside the file, recurse without end, or hand the atlas's rectangle packer glyphs of
// negative size, which ends the program.

#include <cstddef>
#include <vector>

namespace kit::detail {

// The characters the kit bakes into its font atlas (Dear ImGui's default ranges: Basic
// Latin and Latin-1, which hold the Norwegian letters).
inline constexpr int FIRST_BAKED_CHARACTER = 0x20;
inline constexpr int LAST_BAKED_CHARACTER = 0xFF;

// True when everything the rasteriser reads to bake the kit's characters lies inside the
// file and holds together: the tables' fields, loca against glyf, the cmap subtable it
// looks characters up in, and the outline and box of each glyph baked (and of the glyphs
// those are made of); and the visible characters of ASCII have outlines, so that a face
// whose outlines were emptied is passed over like any damaged one. `directory` is where the font's table directory begins, and every
// table it lists lies inside the file.
bool rasteriser_can_read(const std::vector<unsigned char>& bytes, std::size_t directory);

}  // namespace kit::detail
