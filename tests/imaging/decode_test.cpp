/*
 * Checks the public decode entry point from start to finish: detect_format names the container,
 * and decode turns PNG, JPEG and netpbm bytes into RGBA rows or returns an error carrying a kind
 * and a message. Inputs are built in memory by the picture_files helpers. Damaged input is made by
 * cutting or altering copies of files that are first shown to decode. Alpha is not kept, so a
 * transparent palette entry comes back as opaque white.
 */
#include "imaging/decode.h"

#include <gtest/gtest.h>

#include <string>

#include "picture_files.h"

namespace imaging {
namespace {

using testing::bytes;
using testing::Bytes;

// Lets the expected pixels in a case table be written as a plain brace list.
Bytes rgba(std::initializer_list<std::uint8_t> v) { return v; }

// Keeps the first n bytes of file, so n must not exceed file.size().
Bytes head(const Bytes& file, std::size_t n) { return {file.begin(), file.begin() + n}; }

// Every pixel has the same value in each component. One component gives a grey JPEG; any other
// count is stored as RGB, and the callers use 3.
Bytes jpeg_of(int w, int h, int components, std::uint8_t value) {
  return testing::jpeg_file({.width = w,
                             .height = h,
                             .input = components == 1 ? JCS_GRAYSCALE : JCS_RGB,
                             .pixel = Bytes(components, value)});
}

// A palette PNG whose second entry is fully transparent.
Bytes palette_png() {
  // The palette holds red and black, and tRNS gives entry 0 alpha 255 and entry 1 alpha 0. Row {0,
  // 1} therefore decodes to red, then to white paper where the black is fully transparent.
  return testing::png_file({.width = 2,
                            .height = 1,
                            .color_type = 3,
                            .rows = {0, 1},
                            .palette = {255, 0, 0, 0, 0, 255},
                            .transparency = {255, 0}});
}

TEST(Decode, ReadsEveryContainerToRgba) {
  struct Case {
    const char* name;
    Bytes input;
    ImageFormat format;
    std::uint32_t width, height;
    Bytes pixels;
  };
  // In the P4 case the byte 0x80 is 1000 0000: the first pixel is set and so black, and the second
  // is white.
  const Case cases[] = {
      {"png palette with transparency, onto white", palette_png(), ImageFormat::kPng, 2, 1,
       rgba({255, 0, 0, 255, 255, 255, 255, 255})},
      {"pnm gray P5", bytes(std::string("P5\n# c\n2 1\n255\n") + "\x10\xf0"), ImageFormat::kPnm, 2,
       1, rgba({16, 16, 16, 255, 240, 240, 240, 255})},
      {"pnm colour P6", bytes("P6 1 1 255\n\x01\x02\x03"), ImageFormat::kPnm, 1, 1,
       rgba({1, 2, 3, 255})},
      {"pnm bitmap P4, 1 is black", bytes("P4\n2 1\n\x80"), ImageFormat::kPnm, 2, 1,
       rgba({0, 0, 0, 255, 255, 255, 255, 255})},
      {"pnm plain P2", bytes("P2\n2 1\n255\n7 200\n"), ImageFormat::kPnm, 2, 1,
       rgba({7, 7, 7, 255, 200, 200, 200, 255})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detect_format(c.input), c.format) << c.name;
    auto image = decode(c.input);
    ASSERT_TRUE(image.has_value()) << c.name << ": " << image.error().message;
    EXPECT_EQ(image->width, c.width) << c.name;
    EXPECT_EQ(image->height, c.height) << c.name;
    EXPECT_EQ(image->pixels, c.pixels) << c.name;
  }
}

TEST(Decode, ReadsGrayAndColourJpeg) {
  for (int components : {1, 3}) {
    // A 17 x 9 picture is not a multiple of the 8 x 8 JPEG block, so the edge blocks are only
    // partly filled.
    const auto input = jpeg_of(17, 9, components, 100);
    EXPECT_EQ(detect_format(input), ImageFormat::kJpeg);
    auto image = decode(input);
    ASSERT_TRUE(image.has_value()) << image.error().message;
    ASSERT_EQ(image->width, 17u);
    ASSERT_EQ(image->height, 9u);
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
      // The tolerance of 2 allows for rounding in lossy coding and colour conversion, even at
      // quality 100.
      EXPECT_NEAR(image->pixels[i], 100, 2);
      EXPECT_NEAR(image->pixels[i + 2], 100, 2);
      EXPECT_EQ(image->pixels[i + 3], 255);
    }
  }
}

TEST(Decode, ReportsWhyItFailed) {
  struct Case {
    const char* name;
    Bytes input;
    DecodeError::Kind kind;
  };
  const auto jpeg = jpeg_of(8, 8, 1, 0);
  const auto png = palette_png();
  // "P without digit" shows that a leading P alone is not taken as netpbm. Both "too large" cases
  // announce sides far above the decode limit in files of a few bytes.
  const Case cases[] = {
      {"empty", {}, DecodeError::Kind::kUnknownFormat},
      {"text", bytes("hello, world"), DecodeError::Kind::kUnknownFormat},
      {"P without digit", bytes("Pizza"), DecodeError::Kind::kUnknownFormat},
      {"png cut short", {png.begin(), png.begin() + 40}, DecodeError::Kind::kCorrupt},
      {"png signature only", {png.begin(), png.begin() + 8}, DecodeError::Kind::kCorrupt},
      {"jpeg start only", {jpeg.begin(), jpeg.begin() + 4}, DecodeError::Kind::kCorrupt},
      {"pnm without data", bytes("P5\n4 4\n255\n"), DecodeError::Kind::kCorrupt},
      {"pnm too large", bytes("P5\n60000 60000\n255\n"), DecodeError::Kind::kTooLarge},
      {"png too large", testing::png_header_only(1 << 16, 1 << 16, 0),
       DecodeError::Kind::kTooLarge},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_FALSE(image.has_value()) << c.name;
    EXPECT_EQ(image.error().kind, c.kind) << c.name << ": " << image.error().message;
  }
}

// A file that stops early is an error, never a picture padded with zeros.
TEST(Decode, RefusesCutPng) {
  // 64 x 32 RGB pixels at 3 bytes each make 6144 bytes of rows. The untouched file must decode
  // first, so each later failure comes from its damage alone.
  const Bytes rows(64 * 32 * 3, 0x5a);
  const Bytes png = testing::png_file({.width = 64, .height = 32, .rows = rows});
  ASSERT_TRUE(decode(png).has_value());
  const Bytes short_stream =
      testing::png_file({.width = 64, .height = 32, .rows = rows, .cut_stream = true});
  Bytes bad_crc = png;
  bad_crc[bad_crc.size() - 13] ^= 1;  // last byte of the IDAT chunk's checksum
  struct Case {
    const char* name;
    Bytes input;
  };
  // The file ends with IEND's 12 bytes: length, type and CRC, with no data. Dropping 12 bytes
  // removes it whole, dropping 4 cuts its CRC, and dropping 20 also removes IDAT's 4-byte CRC and
  // its last 4 data bytes.
  const Case cases[] = {
      {"without its end chunk", head(png, png.size() - 12)},
      {"cut inside the end chunk", head(png, png.size() - 4)},
      {"cut inside the image data", head(png, png.size() - 20)},
      {"image data that stops early", short_stream},
      {"image data with a wrong checksum", bad_crc},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_FALSE(image.has_value()) << c.name;
    EXPECT_EQ(image.error().kind, DecodeError::Kind::kCorrupt) << c.name;
  }
}

// The text reaches the user as it stands, so it is ours and fixed by the kind.
TEST(Decode, MessagesAreTheUsersWords) {
  struct Case {
    const char* name;
    Bytes input;
    const char* message;
  };
  // All three damaged inputs share one message across PNG, JPEG and netpbm; only the kind changes
  // the wording.
  const Case cases[] = {
      {"text", bytes("hello"), "not a picture Vantry can read: unknown format"},
      {"png cut short", head(palette_png(), 40),
       "not a picture Vantry can read: the file is damaged"},
      {"jpeg cut short", head(jpeg_of(8, 8, 1, 0), 30),
       "not a picture Vantry can read: the file is damaged"},
      {"pnm short raster", bytes("P5 2 2 255\n\x01"),
       "not a picture Vantry can read: the file is damaged"},
      {"png too large", testing::png_header_only(30000, 10, 0),
       "not a picture Vantry can read: the picture is too large"},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_FALSE(image.has_value()) << c.name;
    // The comparison is exact, so any change to the wording or punctuation fails this test.
    EXPECT_EQ(image.error().message, c.message) << c.name;
  }
}

}  // namespace
}  // namespace imaging
