#include "imaging/decode.h"

#include <jpeglib.h>
#include <libdeflate.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace imaging {
namespace {

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> rgba(std::initializer_list<std::uint8_t> v) { return v; }

std::vector<std::uint8_t> jpeg_of(int w, int h, int components, std::uint8_t value) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = components;
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * components, value);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<std::uint8_t> result(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return result;
}

// A PNG written by libpng with a palette and a transparent entry.
std::vector<std::uint8_t> palette_png() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = 2;
  const std::uint8_t map[] = {255, 0, 0, 255, 0, 0, 255, 0};
  const std::uint8_t index[] = {0, 1};
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, index, 0, map);
  std::vector<std::uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, index, 0, map));
  out.resize(size);
  return out;
}

// A header-only PNG announcing a picture far beyond any page.
std::vector<std::uint8_t> huge_png_header() {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    1,    0,    0,    0, 1, 0, 0,
                                   8,    6,   0,   0,   0};
  const std::uint32_t crc = libdeflate_crc32(0, out.data() + 12, 17);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(crc >> shift));
  return out;
}

TEST(Decode, ReadsEveryContainerToRgba) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> input;
    ImageFormat format;
    std::uint32_t width, height;
    std::vector<std::uint8_t> pixels;
  };
  const Case cases[] = {
      {"png palette with transparency", palette_png(), ImageFormat::kPng, 2, 1,
       rgba({255, 0, 0, 255, 0, 0, 255, 0})},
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
    const auto input = jpeg_of(17, 9, components, 100);
    EXPECT_EQ(detect_format(input), ImageFormat::kJpeg);
    auto image = decode(input);
    ASSERT_TRUE(image.has_value()) << image.error().message;
    ASSERT_EQ(image->width, 17u);
    ASSERT_EQ(image->height, 9u);
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
      EXPECT_NEAR(image->pixels[i], 100, 2);
      EXPECT_NEAR(image->pixels[i + 2], 100, 2);
      EXPECT_EQ(image->pixels[i + 3], 255);
    }
  }
}

TEST(Decode, ReportsWhyItFailed) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> input;
    DecodeError::Kind kind;
  };
  const auto jpeg = jpeg_of(8, 8, 1, 0);
  const auto png = palette_png();
  const Case cases[] = {
      {"empty", {}, DecodeError::Kind::kUnknownFormat},
      {"text", bytes("hello, world"), DecodeError::Kind::kUnknownFormat},
      {"P without digit", bytes("Pizza"), DecodeError::Kind::kUnknownFormat},
      {"png cut short", {png.begin(), png.begin() + 40}, DecodeError::Kind::kCorrupt},
      {"png signature only", {png.begin(), png.begin() + 8}, DecodeError::Kind::kCorrupt},
      {"jpeg start only", {jpeg.begin(), jpeg.begin() + 4}, DecodeError::Kind::kCorrupt},
      {"pnm without data", bytes("P5\n4 4\n255\n"), DecodeError::Kind::kCorrupt},
      {"pnm too large", bytes("P5\n60000 60000\n255\n"), DecodeError::Kind::kTooLarge},
      {"png too large", huge_png_header(), DecodeError::Kind::kTooLarge},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_FALSE(image.has_value()) << c.name;
    EXPECT_EQ(image.error().kind, c.kind) << c.name << ": " << image.error().message;
  }
}

}  // namespace
}  // namespace imaging
