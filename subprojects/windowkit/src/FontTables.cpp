/*
 * Decides whether a TrueType font can be handed to stb_truetype, by walking the same structures
 * and testing ranges before reading them. rasteriser_can_read finds seven tables by tag and gives
 * them to a FontCheck, which works in two stages. tables_hold_together must come first: it settles
 * the glyph count, the units per em and the loca format that the second stage relies on.
 * baked_glyphs_readable then has stb_truetype look up each baked character and follows the glyph's
 * outline, through its components where it has them. The tables are views into the caller's bytes,
 * which must outlive the check.
 */
#include "FontTables.h"

#include <stb_truetype.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kit::detail {

namespace {

// The bytes of one table, read big-endian; every read is checked against the table's end
// by the caller through has().
class Table {
public:
    Table(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    // Compares by subtraction, since at + count could wrap round. The first test keeps size_ - at
    // from wrapping in turn: with a size of 10, 3 bytes at 8 fail because only 2 are left.
    bool has(std::size_t at, std::size_t count) const {
        return at <= size_ && count <= size_ - at;
    }
    std::uint32_t u8(std::size_t at) const { return data_[at]; }
    std::uint32_t u16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    // The cast to 16 bits brings the sign back: 0xFFFF becomes -1, not 65535.
    std::int32_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
    std::size_t size() const { return size_; }
    const unsigned char* data() const { return data_; }

private:
    const unsigned char* data_;
    std::size_t size_;
};

constexpr std::size_t RECORDS_AT = 12;
constexpr std::size_t RECORD_SIZE = 16;

// Takes the first record bearing the tag; a record holds the tag at 0, the table's offset from the
// start of the file at 8 and its length at 12. Nothing is range-checked here: the caller must
// already have checked the directory and the extent of each table it lists.
std::optional<Table> find_table(const std::vector<unsigned char>& bytes, std::size_t directory,
                                std::string_view tag) {
    const Table file(bytes.data(), bytes.size());
    const std::size_t count = file.u16(directory + 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = directory + RECORDS_AT + i * RECORD_SIZE;
        if (std::string_view(reinterpret_cast<const char*>(&bytes[record]), 4) == tag) {
            return Table(bytes.data() + file.u32(record + 8), file.u32(record + 12));
        }
    }
    return std::nullopt;
}

// The visible characters of ASCII, '!' to '~'.
constexpr int FIRST_VISIBLE_CHARACTER = 0x21;
constexpr int LAST_VISIBLE_CHARACTER = 0x7E;

// A glyph is at most this many em from the origin, and made of at most this many levels
// and components: far beyond any real Latin glyph, and small enough to bake.
constexpr std::int32_t GLYPH_REACH_IN_EM = 4;
constexpr int COMPONENT_LEVELS = 8;
constexpr int COMPONENTS = 64;

// Composite glyph flags.
constexpr std::uint32_t ARGS_ARE_WORDS = 0x0001;
constexpr std::uint32_t ARGS_ARE_XY_VALUES = 0x0002;
constexpr std::uint32_t HAS_SCALE = 0x0008;
constexpr std::uint32_t MORE_COMPONENTS = 0x0020;
constexpr std::uint32_t HAS_XY_SCALE = 0x0040;
constexpr std::uint32_t HAS_TWO_BY_TWO = 0x0080;
// Simple glyph flags.
constexpr std::uint32_t X_SHORT = 0x02;
constexpr std::uint32_t Y_SHORT = 0x04;
constexpr std::uint32_t REPEAT = 0x08;
constexpr std::uint32_t X_SAME_OR_POSITIVE = 0x10;
constexpr std::uint32_t Y_SAME_OR_POSITIVE = 0x20;

class FontCheck {
public:
    FontCheck(Table head, Table maxp, Table hhea, Table hmtx, Table loca, Table glyf, Table cmap)
        : head_(head), maxp_(maxp), hhea_(hhea), hmtx_(hmtx), loca_(loca), glyf_(glyf), cmap_(cmap) {}

    bool tables_hold_together() {
        if (!head_.has(0, 54) || !maxp_.has(0, 6) || !hhea_.has(0, 36)) return false;
        // The upper bound on units per em also keeps the product in within_reach small, and
        // metrics <= glyphs_ keeps the subtraction in the hmtx size below from wrapping.
        units_per_em_ = static_cast<std::int32_t>(head_.u16(18));
        const std::int32_t loca_format = head_.s16(50);
        glyphs_ = maxp_.u16(4);
        const std::size_t metrics = hhea_.u16(34);
        if (units_per_em_ < 16 || units_per_em_ > 16384 || (loca_format != 0 && loca_format != 1) ||
            glyphs_ == 0 || metrics == 0 || metrics > glyphs_) {
            return false;
        }
        // The first `metrics` glyphs have 4 bytes each (advance and side bearing), the rest a
        // 2-byte bearing alone: 3 glyphs with 2 metrics need 8 + 2 = 10 bytes.
        if (!hmtx_.has(0, 4 * metrics + 2 * (glyphs_ - metrics))) return false;
        // Must be set before the first glyph_start, which picks the entry size by it.
        long_loca_ = loca_format == 1;
        // One entry more than there are glyphs: a glyph ends where the next begins, and the last
        // needs an end too.
        if (!loca_.has(0, (glyphs_ + 1) * (long_loca_ ? 4 : 2))) return false;
        for (std::size_t g = 0; g < glyphs_; ++g) {
            if (glyph_start(g) > glyph_start(g + 1)) return false;
        }
        // The starts never decrease, so the last one lying inside glyf puts every glyph inside it.
        // This is what lets glyph_readable subtract start from end and build a view without
        // further tests.
        return glyph_start(glyphs_) <= glyf_.size() && character_map_holds_together();
    }

    // After tables_hold_together: each character baked leads to a glyph of the font that
    // can be read whole, and each visible character of ASCII, of which every label is
    // written, to a glyph with an outline: a face whose glyf or loca table was emptied
    // reads well and draws nothing.
    bool baked_glyphs_readable(const std::vector<unsigned char>& bytes, int offset) const {
        stbtt_fontinfo info;
        if (stbtt_InitFont(&info, bytes.data(), offset) == 0) return false;
        for (int c = FIRST_BAKED_CHARACTER; c <= LAST_BAKED_CHARACTER; ++c) {
            // A character the map lacks comes back as glyph 0, so that glyph is then checked in
            // its place.
            const auto glyph = static_cast<std::size_t>(stbtt_FindGlyphIndex(&info, c));
            if (glyph >= glyphs_ || !glyph_readable(glyph, 0)) return false;
            if (c >= FIRST_VISIBLE_CHARACTER && c <= LAST_VISIBLE_CHARACTER && !has_outline(glyph)) return false;
        }
        return true;
    }

private:
    // The short format stores half the offset, so an entry of 150 means byte 300. Valid for glyph
    // up to and including glyphs_, the closing entry.
    std::size_t glyph_start(std::size_t glyph) const {
        return long_loca_ ? loca_.u32(4 * glyph) : 2 * std::size_t{loca_.u16(2 * glyph)};
    }

    // The subtable the rasteriser chooses, as it chooses it: the last of those in a
    // Unicode encoding, and only the layouts it reads.
    bool character_map_holds_together() const {
        if (!cmap_.has(0, 4)) return false;
        const std::size_t records = cmap_.u16(2);
        if (!cmap_.has(4, 8 * records)) return false;
        std::optional<std::size_t> chosen;
        for (std::size_t i = 0; i < records; ++i) {
            const std::size_t record = 4 + 8 * i;
            const std::uint32_t platform = cmap_.u16(record);
            const std::uint32_t encoding = cmap_.u16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                // No break here: a later match replaces an earlier one. The offset counts from the
                // start of cmap and is unchecked until after the loop.
                chosen = cmap_.u32(record + 4);
            }
        }
        if (!chosen || !cmap_.has(*chosen, 2)) return false;
        const std::size_t at = *chosen;
        switch (cmap_.u16(at)) {
            case 0:
                return cmap_.has(at, 6) && cmap_.has(at, cmap_.u16(at + 2));
            case 6:
                return cmap_.has(at, 10) && cmap_.has(at, 10 + 2 * std::size_t{cmap_.u16(at + 8)});
            case 4:
                return segment_map_holds_together(at);
            case 12:
            case 13:
                // The group count is a full 32 bits, so it is first held to what the table could
                // contain; the multiplication by 12 then cannot overflow even where size_t has 32
                // bits.
                return cmap_.has(at, 16) && cmap_.u32(at + 12) <= cmap_.size() / 12 &&
                       cmap_.has(at, 16 + 12 * std::size_t{cmap_.u32(at + 12)});
            default:
                return false;
        }
    }

    // Format 4: the binary search's fields as the format defines them (they steer the
    // rasteriser's search through the segments), and every glyph index a segment leads to
    // inside the table.
    bool segment_map_holds_together(std::size_t at) const {
        if (!cmap_.has(at, 14)) return false;
        const std::size_t twice_segments = cmap_.u16(at + 6);
        const std::size_t segments = twice_segments / 2;
        // 16 + 8 * segments covers the 14-byte header, the 2 bytes of padding after the end codes,
        // and four arrays of 2 bytes per segment: ends, starts, deltas and range offsets.
        if (segments == 0 || twice_segments % 2 != 0 || !cmap_.has(at, 16 + 8 * segments)) {
            return false;
        }
        // Finds the largest power of two not above the segment count, and its logarithm. With 5
        // segments, power is 4 and selector 2, so the three fields must read 8, 2 and 10 - 8 = 2.
        std::size_t power = 1;
        std::uint32_t selector = 0;
        while (power * 2 <= segments) {
            power *= 2;
            ++selector;
        }
        if (cmap_.u16(at + 8) != 2 * power || cmap_.u16(at + 10) != selector ||
            cmap_.u16(at + 12) != twice_segments - 2 * power) {
            return false;
        }
        const std::size_t ends = at + 14;
        const std::size_t starts = ends + twice_segments + 2;
        // Skips both the starts and the deltas, each twice_segments bytes long.
        const std::size_t range_offsets = starts + 2 * twice_segments;
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t first = cmap_.u16(starts + 2 * i);
            const std::size_t last = cmap_.u16(ends + 2 * i);
            const std::size_t range_offset = cmap_.u16(range_offsets + 2 * i);
            if (range_offset == 0 || first > last) continue;
            // A range offset counts from its own position in the array, not from the start of the
            // table. Characters 65 to 90 need 26 glyph indices, or 52 bytes, from there. An offset
            // of 0 means the glyph comes from the delta alone, with nothing to look up.
            if (!cmap_.has(range_offsets + 2 * i + range_offset, 2 * (last - first + 1))) {
                return false;
            }
        }
        return true;
    }

    // After glyph_readable: contours of its own, or components.
    bool has_outline(std::size_t glyph) const {
        const std::size_t start = glyph_start(glyph);
        return start != glyph_start(glyph + 1) && Table(glyf_.data() + start, 2).s16(0) != 0;
    }

    // With 1000 units per em, coordinates from -4000 to 4000 pass. At the largest permitted em the
    // reach is 65536, well within 32 bits.
    bool within_reach(std::int32_t coordinate) const {
        const std::int32_t reach = GLYPH_REACH_IN_EM * units_per_em_;
        return coordinate >= -reach && coordinate <= reach;
    }

    // Calls itself through components_readable, one level deeper each time. A glyph that contains
    // itself, directly or through others, is therefore refused once level passes COMPONENT_LEVELS
    // instead of recursing without end.
    bool glyph_readable(std::size_t glyph, int level) const {
        if (glyph >= glyphs_ || level > COMPONENT_LEVELS) return false;
        const std::size_t start = glyph_start(glyph);
        const std::size_t end = glyph_start(glyph + 1);
        if (start == end) return true;  // no outline: a blank
        const Table outline(glyf_.data() + start, end - start);
        if (!outline.has(0, 10)) return false;
        const std::int32_t x_min = outline.s16(2), y_min = outline.s16(4);
        const std::int32_t x_max = outline.s16(6), y_max = outline.s16(8);
        if (x_min > x_max || y_min > y_max || !within_reach(x_min) || !within_reach(x_max) ||
            !within_reach(y_min) || !within_reach(y_max)) {
            return false;
        }
        // The sign chooses the layout: positive counts the contours, negative marks a composite
        // glyph, and zero leaves nothing after the box to read.
        const std::int32_t contours = outline.s16(0);
        if (contours > 0) return simple_outline_readable(outline, static_cast<std::size_t>(contours));
        if (contours < 0) return components_readable(outline, level);
        return true;
    }

    bool simple_outline_readable(const Table& outline, std::size_t contours) const {
        if (!outline.has(10, 2 * contours + 2)) return false;
        std::size_t points = 0;
        for (std::size_t c = 0; c < contours; ++c) {
            const std::size_t last = outline.u16(10 + 2 * c);
            // `points` is one past the previous contour's last point, so an equal end is refused
            // too: after an end of 3, points is 4, and another 3 fails.
            if (c > 0 && last < points) return false;  // contours end in increasing order
            points = last + 1;
        }
        const std::size_t instructions = outline.u16(10 + 2 * contours);
        // The flags follow the 10-byte header, the contour ends, the 2-byte instruction count and
        // the instructions themselves, which are skipped unread.
        std::size_t at = 12 + 2 * contours + instructions;
        std::vector<std::uint32_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            if (!outline.has(at, 1)) return false;
            const std::uint32_t flag = outline.u8(at++);
            std::size_t times = 1;
            // The byte after a repeating flag tells how many more points share it: a count of 2
            // covers 3 points. Repeats beyond the last point are dropped, so flags ends with
            // exactly `points` entries.
            if (flag & REPEAT) {
                if (!outline.has(at, 1)) return false;
                times += outline.u8(at++);
            }
            for (std::size_t i = 0; i < times && flags.size() < points; ++i) flags.push_back(flag);
        }
        // All x coordinates are stored before all y coordinates, so the x call must run first: it
        // moves `at` to where the y call starts.
        return coordinates_within_reach(outline, at, flags, X_SHORT, X_SAME_OR_POSITIVE) &&
               coordinates_within_reach(outline, at, flags, Y_SHORT, Y_SAME_OR_POSITIVE);
    }

    // Reads one axis's coordinates from `at` on, leaving `at` behind them.
    bool coordinates_within_reach(const Table& outline, std::size_t& at,
                                  const std::vector<std::uint32_t>& flags, std::uint32_t short_flag,
                                  std::uint32_t same_flag) const {
        std::int32_t position = 0;
        for (std::uint32_t flag : flags) {
            // Coordinates are stored as steps from the previous point. A short step is one
            // unsigned byte whose sign is in same_flag: from 100, a byte of 30 leads to 130 with
            // the flag set and to 70 without. For a long step, same_flag set means no movement and
            // no bytes.
            if (flag & short_flag) {
                if (!outline.has(at, 1)) return false;
                const auto delta = static_cast<std::int32_t>(outline.u8(at++));
                position += (flag & same_flag) ? delta : -delta;
            } else if (!(flag & same_flag)) {
                if (!outline.has(at, 2)) return false;
                position += outline.s16(at);
                at += 2;
            }
            // Testing after every step also keeps the sum from overflowing, however many points
            // there are.
            if (!within_reach(position)) return false;
        }
        return true;
    }

    bool components_readable(const Table& outline, int level) const {
        std::size_t at = 10;
        for (int component = 0; component < COMPONENTS; ++component) {
            if (!outline.has(at, 4)) return false;
            const std::uint32_t flags = outline.u16(at);
            const std::size_t glyph = outline.u16(at + 2);
            // Moves past the flags, the glyph index, the two arguments and the optional scale
            // before anything is tested: word arguments with a two-by-two matrix take 4 + 4 + 8 =
            // 16 bytes. The test below then covers the whole record.
            at += 4 + ((flags & ARGS_ARE_WORDS) ? 4 : 2);
            if (flags & HAS_SCALE) at += 2;
            else if (flags & HAS_XY_SCALE) at += 4;
            else if (flags & HAS_TWO_BY_TWO) at += 8;
            // Components placed by matching points stop the rasteriser on an assertion.
            if (!outline.has(0, at) || !(flags & ARGS_ARE_XY_VALUES) ||
                !glyph_readable(glyph, level + 1)) {
                return false;
            }
            if (!(flags & MORE_COMPONENTS)) return true;
        }
        // Reached when the last component allowed still announces another.
        return false;
    }

    Table head_, maxp_, hhea_, hmtx_, loca_, glyf_, cmap_;
    // Set by tables_hold_together. Until then glyphs_ is 0, and glyph_readable refuses every
    // index.
    std::int32_t units_per_em_ = 0;
    std::size_t glyphs_ = 0;
    bool long_loca_ = false;
};

}  // namespace

bool rasteriser_can_read(const std::vector<unsigned char>& bytes, std::size_t directory) {
    std::optional<Table> tables[7];
    // In the order of FontCheck's constructor: the tables are passed by position and share one
    // type, so a swapped pair would still compile.
    const std::string_view tags[7] = {"head", "maxp", "hhea", "hmtx", "loca", "glyf", "cmap"};
    for (int i = 0; i < 7; ++i) {
        tables[i] = find_table(bytes, directory, tags[i]);
        // Outlines in glyf alone: the faces the kit looks for are TrueType fonts.
        if (!tables[i]) return false;
    }
    FontCheck check(*tables[0], *tables[1], *tables[2], *tables[3], *tables[4], *tables[5],
                    *tables[6]);
    return check.tables_hold_together() &&
           check.baked_glyphs_readable(bytes, static_cast<int>(directory));
}

}  // namespace kit::detail
