/*
 * Assembles in memory a minimal TrueType file whose two glyphs are empty. Each table function
 * builds its bytes through the big-endian Bytes writer. build_font then writes the table
 * directory, appends the tables padded to four bytes, and patches the head table's checksum
 * adjustment last, because that value depends on every other byte. glyphless_truetype builds the
 * font once and keeps it.
 */
#include "pdf/glyphless_font.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

namespace {

constexpr std::uint16_t kGlyphCount = 2;
constexpr std::string_view kFontName = "GlyphLessFont";

// A big-endian writer whose methods chain. u16 keeps only the low 16 bits of its argument, and s16
// stores two's complement, so -200 becomes 0xFF38.
class Bytes {
 public:
  Bytes& u8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Bytes& u16(std::uint32_t v) { return u8(static_cast<std::uint8_t>(v >> 8)).u8(v & 0xFF); }
  Bytes& s16(int v) { return u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
  Bytes& u32(std::uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  Bytes& tag(std::string_view t) {
    for (const char c : t) u8(static_cast<std::uint8_t>(c));
    return *this;
  }
  Bytes& zeros(std::size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  std::vector<std::uint8_t>& data() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

struct Table {
  std::string_view tag;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> head_table() {
  Bytes b;
  // The checksum adjustment starts at 0; build_font fills it in at offset 8 once the whole file is
  // known.
  b.u32(0x00010000).u32(0x00010000).u32(0);  // version, revision, checksum adjustment
  b.u32(0x5F0F3CF5).u16(0x000B).u16(1000);   // magic, flags, units per em
  b.zeros(16);                               // created, modified
  b.s16(0).s16(-kGlyphDescent).s16(kGlyphAdvance).s16(kGlyphAscent);
  b.u16(0).u16(3).s16(2).s16(0).s16(0);  // style, smallest size, direction, short loca, format
  return std::move(b.data());
}

std::vector<std::uint8_t> hhea_table() {
  Bytes b;
  b.u32(0x00010000).s16(kGlyphAscent).s16(-kGlyphDescent).s16(0);
  b.u16(kGlyphAdvance).s16(0).s16(0).s16(kGlyphAdvance);  // widest, bearings, extent
  // The last field, the count of horizontal metrics, equals the glyph count, so hmtx must hold 2
  // entries of 4 bytes each.
  b.s16(1).s16(0).s16(0).zeros(8).s16(0).u16(kGlyphCount);
  return std::move(b.data());
}

std::vector<std::uint8_t> maxp_table() {
  Bytes b;
  b.u32(0x00010000).u16(kGlyphCount).zeros(8).u16(2).zeros(16);
  return std::move(b.data());
}

std::vector<std::uint8_t> hmtx_table() {
  Bytes b;
  for (int i = 0; i < kGlyphCount; ++i) b.u16(kGlyphAdvance).s16(0);
  return std::move(b.data());
}

// Neither glyph has an outline: every offset is 0.
std::vector<std::uint8_t> loca_table() { return std::vector<std::uint8_t>((kGlyphCount + 1) * 2); }

// One format 4 subtable holding only the closing segment; the text layer
// reaches its glyph through the CID map, never through this table.
std::vector<std::uint8_t> cmap_table() {
  Bytes b;
  // Version 0 and one Windows Unicode (3, 1) record. Its subtable starts at byte 12, right after
  // this 4-byte header and the 8-byte record.
  b.u16(0).u16(1).u16(3).u16(1).u32(12);
  b.u16(4).u16(24).u16(0).u16(2).u16(2).u16(0).u16(0);
  // The single segment runs from 0xFFFF to 0xFFFF with delta 1, so that code maps to (0xFFFF + 1)
  // mod 65536, which is glyph 0.
  b.u16(0xFFFF).u16(0).u16(0xFFFF).s16(1).u16(0);
  return std::move(b.data());
}

std::vector<std::uint8_t> name_table() {
  constexpr std::array<std::uint16_t, 3> kIds = {1, 4, 6};  // family, full name, PostScript
  Bytes b;
  const std::uint16_t length = static_cast<std::uint16_t>(kFontName.size() * 2);
  // String storage starts after the 6-byte header and 12 bytes per record: 6 + 36 = 42. All three
  // records point at the same string at offset 0.
  b.u16(0).u16(kIds.size()).u16(6 + 12 * kIds.size());
  for (const std::uint16_t id : kIds) b.u16(3).u16(1).u16(0x409).u16(id).u16(length).u16(0);
  // Widening each byte to 16 bits gives UTF-16BE only when the name is ASCII.
  for (const char c : kFontName) b.u16(static_cast<std::uint8_t>(c));
  return std::move(b.data());
}

std::vector<std::uint8_t> post_table() {
  Bytes b;
  // Version 3 carries no glyph names. The 1 marks the font as fixed-pitch, since every glyph has
  // the same advance.
  b.u32(0x00030000).u32(0).s16(-100).s16(50).u32(1).zeros(16);
  return std::move(b.data());
}

std::vector<std::uint8_t> os2_table() {
  Bytes b;
  b.u16(4).s16(kGlyphAdvance).u16(400).u16(5).u16(0);  // version, width, weight, class, embed
  b.zeros(16).s16(50).s16(250).s16(0);                 // sub/superscripts, strikeout, family
  b.zeros(10).zeros(16).tag("NONE").u16(0x0040);       // panose, ranges, vendor, regular
  b.u16(0x20).u16(0xFFFF);                             // first and last character
  b.s16(kGlyphAscent).s16(-kGlyphDescent).s16(0).u16(kGlyphAscent).u16(kGlyphDescent);
  b.u32(1).u32(0).s16(kGlyphAscent / 2).s16(kGlyphAscent).u16(0).u16(0x20).u16(1);
  return std::move(b.data());
}

std::uint32_t checksum(const std::vector<std::uint8_t>& data) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data.size(); i += 4) {
    std::uint32_t word = 0;
    // Adds big-endian 32-bit words and zero-pads the last one, wrapping on overflow: bytes 01 02
    // 03 04 05 give 0x01020304 + 0x05000000.
    for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
    sum += word;
  }
  return sum;
}

std::vector<std::uint8_t> build_font() {
  // In tag order, as the table directory must list them.
  std::vector<Table> tables = {
      {"OS/2", os2_table()},  {"cmap", cmap_table()}, {"glyf", {}},
      {"head", head_table()}, {"hhea", hhea_table()}, {"hmtx", hmtx_table()},
      {"loca", loca_table()}, {"maxp", maxp_table()}, {"name", name_table()},
      {"post", post_table()},
  };
  const std::uint16_t count = static_cast<std::uint16_t>(tables.size());
  Bytes file;
  // With these 10 tables, searchRange 128 is 16 times 8, the largest power of two not above 10.
  // entrySelector 3 is the log2 of 8, and rangeShift is 160 - 128 = 32.
  file.u32(0x00010000).u16(count).u16(128).u16(3).u16(count * 16 - 128);
  std::size_t offset = 12 + 16 * tables.size();
  for (const Table& table : tables) {
    file.tag(table.tag).u32(checksum(table.data)).u32(static_cast<std::uint32_t>(offset));
    file.u32(static_cast<std::uint32_t>(table.data.size()));
    // Offsets advance by padded lengths, so every table starts on a 4-byte boundary, while the
    // directory records each table's unpadded length. The empty glyf table shares its offset with
    // head.
    offset += (table.data.size() + 3) / 4 * 4;
  }
  std::size_t head_at = 0;
  for (const Table& table : tables) {
    if (table.tag == "head") head_at = file.data().size();
    auto& out = file.data();
    out.insert(out.end(), table.data.begin(), table.data.end());
    out.resize((out.size() + 3) / 4 * 4, 0);
  }
  // The whole file's checksum, made to come out at the format's constant.
  const std::uint32_t adjustment = 0xB1B0AFBA - checksum(file.data());
  for (int i = 0; i < 4; ++i) {
    file.data()[head_at + 8 + i] = static_cast<std::uint8_t>(adjustment >> (24 - 8 * i));
  }
  return std::move(file.data());
}

}  // namespace

std::span<const std::uint8_t> glyphless_truetype() {
  // Built on the first call. The static vector lasts until the program ends, so the returned span
  // stays valid.
  static const std::vector<std::uint8_t> font = build_font();
  return font;
}

}  // namespace pdf
