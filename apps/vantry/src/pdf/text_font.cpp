/*
 * Builds the text layer's font objects and the hex strings drawn with it. type0_font points at
 * parts for the descendant font and parts + 3 for the character map. write_font_parts must then
 * add, in order, the descendant font, its descriptor, the TrueType program, the ToUnicode map and
 * the glyph map, matching those references. encode_text turns UTF-8 into two-byte codes the map
 * reads back as the same characters.
 */
#include "pdf/text_font.h"

#include <vector>

#include "pdf/deflate.h"
#include "pdf/glyphless_font.h"
#include "pdf/number_format.h"
#include "text/utf8.h"

namespace pdf {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends an indirect reference such as "7 0 R" and returns the number unchanged.
std::uint32_t reference(std::string& out, std::uint32_t number) {
  append_unsigned(out, number);
  out += " 0 R";
  return number;
}

void append_hex4(std::string& out, std::uint32_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // Four hex digits, most significant first: 0x20AC gives 20AC.
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// Code c maps to c for every code outside the surrogates, one range per
// high byte (a range may not cross one).
std::string to_unicode_map() {
  std::string ranges;
  int count = 0;
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const auto flush = [&] {
    if (count == 0) return;
    append_unsigned(map, static_cast<unsigned>(count));
    map += " beginbfrange\n" + ranges + "endbfrange\n";
    ranges.clear();
    count = 0;
  };
  // Each high byte gives one range <hh00> <hhFF> <hh00>, mapping its 256 codes onto themselves;
  // skipping the eight surrogate bytes D8 to DF leaves 248 ranges.
  for (std::uint32_t high = 0; high < 0x100; ++high) {
    if (high >= 0xD8 && high <= 0xDF) continue;
    ranges += '<';
    append_hex4(ranges, high << 8);
    ranges += "> <";
    append_hex4(ranges, high << 8 | 0xFF);
    ranges += "> <";
    append_hex4(ranges, high << 8);
    ranges += ">\n";
    // Ranges go out in blocks of at most 100, so 248 ranges give blocks of 100, 100 and 48.
    if (++count == 100) flush();
  }
  flush();
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string type0_font(const TextFont& font) {
  std::string body = "<< /Type /Font /Subtype /Type0 /BaseFont /GlyphLessFont";
  body += " /Encoding /Identity-H /DescendantFonts [";
  reference(body, font.parts);
  body += "] /ToUnicode ";
  reference(body, font.parts + 3);
  body += " >>";
  return body;
}

void write_font_parts(ObjectWriter& file, const TextFont& font) {
  std::string cid_font =
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /GlyphLessFont"
      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
      " /FontDescriptor ";
  reference(cid_font, font.parts + 1);
  cid_font += " /DW ";
  append_unsigned(cid_font, kGlyphAdvance);
  cid_font += " /CIDToGIDMap ";
  // parts + 4 is the glyph map, the last stream written below.
  reference(cid_font, font.parts + 4);
  cid_font += " >>";
  file.add_object(cid_font);

  std::string descriptor =
      "<< /Type /FontDescriptor /FontName /GlyphLessFont /Flags 5 /FontBBox [0 -";
  append_unsigned(descriptor, kGlyphDescent);
  descriptor += ' ';
  append_unsigned(descriptor, kGlyphAdvance);
  descriptor += ' ';
  append_unsigned(descriptor, kGlyphAscent);
  descriptor += "] /ItalicAngle 0 /Ascent ";
  append_unsigned(descriptor, kGlyphAscent);
  descriptor += " /Descent -";
  append_unsigned(descriptor, kGlyphDescent);
  descriptor += " /CapHeight ";
  append_unsigned(descriptor, kGlyphAscent);
  descriptor += " /StemV 80 /FontFile2 ";
  reference(descriptor, font.parts + 2);
  descriptor += " >>";
  file.add_object(descriptor);

  const auto program = glyphless_truetype();
  std::string length = " /Length1 ";
  // /Length1 gives the program's uncompressed length; the program stream is added without a
  // filter.
  append_unsigned(length, program.size());
  file.add_stream(length, program);

  ZlibCompressor zlib;
  file.add_stream(" /Filter /FlateDecode", zlib.compress(bytes_of(to_unicode_map())));
  // Every code shows glyph 1, the blank one.
  std::vector<std::uint8_t> glyphs(0x10000 * 2);
  // Each code takes two big-endian bytes, so only the odd, low bytes are set to 1.
  for (std::size_t i = 1; i < glyphs.size(); i += 2) glyphs[i] = 1;
  file.add_stream(" /Filter /FlateDecode", zlib.compress(glyphs));
}

EncodedText encode_text(std::string_view utf8) {
  EncodedText text;
  // Appended rather than assigned: GCC 12 reads assigning a one-character
  // literal here as an overlapping copy (-Wrestrict) that cannot happen.
  text.hex.push_back('<');
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c = text::utf8::decode_next(utf8, pos).value_or(kReplacement);
    // Codes above U+FFFF do not fit two bytes, and lone surrogates are no characters, so both
    // become U+FFFD.
    if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    // C0 and C1 controls and DEL become spaces: a tab is written as 0020.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = ' ';
    append_hex4(text.hex, c);
    // count is characters, not UTF-8 bytes: "é" is two bytes but one code.
    ++text.count;
  }
  text.hex += '>';
  return text;
}

}  // namespace pdf
