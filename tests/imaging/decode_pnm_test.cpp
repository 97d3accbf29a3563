// The netpbm family: header tokens and comments, exactly one white-space
// byte, then the raster, whatever that raster's first byte is.
#include <gtest/gtest.h>

#include <string>

#include "imaging/decode.h"
#include "picture_files.h"

namespace imaging {
namespace {

using testing::Bytes;

// The header text is copied byte for byte and the raster appended after it, so each test controls
// exactly which byte follows the header's last token.
Bytes pnm(std::string header, std::initializer_list<std::uint8_t> raster) {
  Bytes out(header.begin(), header.end());
  out.insert(out.end(), raster);
  return out;
}

// Expands grey levels into the RGBA layout that decode returns: each value v becomes v, v, v and
// an opaque 255, so grey({7}) is {7, 7, 7, 255}.
Bytes grey(std::initializer_list<std::uint8_t> values) {
  Bytes out;
  for (std::uint8_t v : values) out.insert(out.end(), {v, v, v, 255});
  return out;
}

// Each white-space byte as the first raster byte of a P4 row of 8 pixels.
TEST(DecodePnm, BitmapWhoseRasterStartsWithWhiteSpace) {
  // These are tab, line feed, vertical tab, form feed, carriage return and space. The header ends
  // in a newline, which is its single separator, so first must be read as raster even though it is
  // white space.
  for (std::uint8_t first : {0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x20}) {
    auto image = decode(pnm("P4\n8 1\n", {first}));
    ASSERT_TRUE(image.has_value()) << int(first) << ": " << image.error().message;
    Bytes expected;
    // Bits are read from the most significant down, and a set bit is black. For 0x0a (0000 1010)
    // the pixels are four whites, then black, white, black, white.
    for (int bit = 7; bit >= 0; --bit) {
      const std::uint8_t v = (first >> bit) & 1 ? 0 : 255;
      expected.insert(expected.end(), {v, v, v, 255});
    }
    EXPECT_EQ(image->pixels, expected) << int(first);
  }
}

TEST(DecodePnm, ReadsEveryVariant) {
  struct Case {
    const char* name;
    Bytes input;
    std::uint32_t width, height;
    Bytes pixels;
  };
  // Worked values: in "P5 maxval 1000", 0x01f4 is 500, and 500 * 255 / 1000 = 127.5 rounds to 128.
  // Sample 7 of maxval 15 becomes 119. In the P4 case a width of 10 takes 2 bytes per row: 0xff
  // 0xc0 sets all ten bits, and 0x00 0x40 sets only the tenth. In "CR LF", the CR is the separator
  // and the LF becomes the sample 10.
  const Case cases[] = {
      {"P4 rows padded to a byte", pnm("P4 10 2\n", {0xff, 0xc0, 0x00, 0x40}), 10, 2,
       grey({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0})},
      {"P5 16-bit", pnm("P5 3 1 65535\n", {0, 0, 0xff, 0xff, 0x80, 0}), 3, 1, grey({0, 255, 128})},
      {"P5 maxval 1000", pnm("P5 1 1 1000\n", {0x01, 0xf4}), 1, 1, grey({128})},
      {"P5 maxval 15", pnm("P5 2 1 15\n", {15, 7}), 2, 1, grey({255, 119})},
      {"P6 16-bit", pnm("P6 1 1 65535\n", {0xff, 0xff, 0, 0, 0x80, 0}), 1, 1, {255, 0, 128, 255}},
      {"comment between tokens", pnm("P5 2#note\n1 255\n", {1, 2}), 2, 1, grey({1, 2})},
      {"comment ends the header", pnm("P5 1 1 255#note\n", {10}), 1, 1, grey({10})},
      {"one separator byte only", pnm("P5 1 1 255\n", {'\n'}), 1, 1, grey({10})},
      {"CR LF: LF is raster", pnm("P5 1 1 255\r", {'\n'}), 1, 1, grey({10})},
      {"data after the raster", pnm("P5 1 1 255\n", {1, 'x', 'y'}), 1, 1, grey({1})},
      {"P1 digits without separators", pnm("P1\n3 1\n101\n", {}), 3, 1, grey({0, 255, 0})},
      {"P1 with a comment", pnm("P1 2 1 1 # x\n 0", {}), 2, 1, grey({0, 255})},
      {"P3 maxval 15", pnm("P3 1 1 15 15 0 7\n", {}), 1, 1, {255, 0, 119, 255}},
      {"P7 GRAYSCALE", pnm("P7\n# c\nWIDTH 2\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nENDHDR\n", {' ', 9}),
       2, 1, grey({32, 9})},
      {"P7 RGB 16-bit",
       pnm("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 65535\nTUPLTYPE RGB\nENDHDR\n",
           {0xff, 0xff, 0, 0, 0x80, 0}),
       1,
       1,
       {255, 0, 128, 255}},
      {"P7 BLACKANDWHITE, 0 is black",
       pnm("P7\nWIDTH 2\nHEIGHT 1\nDEPTH 1\nMAXVAL 1\nTUPLTYPE BLACKANDWHITE\nENDHDR\n", {0, 1}), 2,
       1, grey({0, 255})},
  };
  // ASSERT_TRUE leaves the test at the first case that fails to decode, so the cases after it are
  // not checked.
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_TRUE(image.has_value()) << c.name << ": " << image.error().message;
    EXPECT_EQ(image->width, c.width) << c.name;
    EXPECT_EQ(image->height, c.height) << c.name;
    EXPECT_EQ(image->pixels, c.pixels) << c.name;
  }
}

TEST(DecodePnm, RefusesDamage) {
  struct Case {
    const char* name;
    Bytes input;
  };
  // "P4 9 2" needs 2 bytes per row for 2 rows, so 4 bytes, and is given 3. "no separator after
  // maxval" and "comment running to the end" both stop before the one white-space byte the raster
  // needs.
  const Case cases[] = {
      {"P4 short raster", pnm("P4 9 2\n", {0, 0, 0})},
      {"P5 short raster", pnm("P5 2 2 255\n", {1, 2, 3})},
      {"P5 16-bit short raster", pnm("P5 2 1 65535\n", {1, 2, 3})},
      {"P6 short raster", pnm("P6 1 1 255\n", {1, 2})},
      {"P2 too few samples", pnm("P2 2 1 255 7", {})},
      {"P1 too few digits", pnm("P1 3 1 10", {})},
      {"P1 digit other than 0 or 1", pnm("P1 2 1 12", {})},
      {"sample above maxval", pnm("P5 1 1 15\n", {16})},
      {"maxval 0", pnm("P5 1 1 0\n", {0})},
      {"maxval above 65535", pnm("P5 1 1 65536\n", {0, 0})},
      {"no separator after maxval", pnm("P5 1 1 255", {})},
      {"comment running to the end", pnm("P5 1 1 255# no line end", {})},
      {"garbage in a number", pnm("P5 1x 1 255\n", {0})},
      {"width 0", pnm("P5 0 1 255\n", {0})},
      {"P7 without ENDHDR", pnm("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\n", {0})},
      {"P7 depth 5", pnm("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 5\nMAXVAL 255\nENDHDR\n", {0, 0, 0, 0, 0})},
      {"P7 unknown keyword",
       pnm("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nSHADE 3\nMAXVAL 255\nENDHDR\n", {0})},
      {"P7 without MAXVAL", pnm("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nENDHDR\n", {0})},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_FALSE(image.has_value()) << c.name;
    // Every case here starts with a valid magic and announces a small size, so each must be
    // reported as kCorrupt, never as kTooLarge or kUnknownFormat.
    EXPECT_EQ(image.error().kind, DecodeError::Kind::kCorrupt) << c.name;
  }
}

}  // namespace
}  // namespace imaging
