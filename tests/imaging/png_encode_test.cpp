/*
 * Encodes RGBA and grey pictures with encode_png and reads them back two ways. libpng's simplified
 * API must return the exact bytes, alpha included. decode must return the same colours composited
 * onto white. Further tests check that a large noisy picture stays readable and that empty or
 * size-mismatched images give kInvalidImage.
 */
#include "imaging/png.h"

#include <png.h>

#include <random>

#include <gtest/gtest.h>

#include "imaging/decode.h"

namespace imaging {
namespace {

// Noise plus smooth areas, so every filter difference and both literal and
// match paths of the compressor are exercised.
std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed) {
  // A fixed seed makes every run produce the same bytes.
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] =
        (i / 97) % 3 == 0 ? static_cast<std::uint8_t>(rng()) : static_cast<std::uint8_t>(i / 13);
  return bytes;
}

// A second, independent decoder (libpng) must read exactly our pixels.
std::vector<std::uint8_t> read_with_libpng(const std::vector<std::uint8_t>& png,
                                           std::uint32_t format, png_uint_32& w, png_uint_32& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Failure returns an empty vector, which then fails the comparison with the expected pixels.
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = format;
  // PNG_IMAGE_SIZE is taken after the format is set, and a row stride of 0 asks for packed rows.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  w = image.width;
  h = image.height;
  return pixels;
}

// What our decoder makes of RGBA: the picture composited onto white paper.
std::vector<std::uint8_t> on_white(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out(rgba.size());
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (int c = 0; c < 3; ++c)
      out[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 255 * (255 - a) + 127) / 255);
    out[i + 3] = 255;
  }
  return out;
}

// libpng reads back every byte including alpha; our decoder flattens it.
TEST(EncodePng, RgbaRoundTripsExactlyThroughTwoDecoders) {
  // The sizes are a single pixel, an odd 7 x 3 and 300 x 211. Each seed is the width, so each
  // picture differs.
  for (auto [w, h] : {std::pair{1u, 1u}, std::pair{7u, 3u}, std::pair{300u, 211u}}) {
    const RgbaImage image{w, h, pattern(std::size_t{w} * h * 4, w)};
    auto png = encode_png(image);
    ASSERT_TRUE(png.has_value());
    auto ours = decode(*png);
    ASSERT_TRUE(ours.has_value()) << ours.error().message;
    EXPECT_EQ(ours->width, w);
    EXPECT_EQ(ours->height, h);
    EXPECT_EQ(ours->pixels, on_white(image.pixels));
    png_uint_32 lw = 0, lh = 0;
    EXPECT_EQ(read_with_libpng(*png, PNG_FORMAT_RGBA, lw, lh), image.pixels);
    EXPECT_EQ(lw, w);
    EXPECT_EQ(lh, h);
  }
}

TEST(EncodePng, GrayRoundTripsExactly) {
  // A width of 513 makes the rows odd in length and longer than the 97-byte pattern runs.
  const GrayImage image{513, 129, pattern(513 * 129, 5)};
  auto png = encode_png(image);
  ASSERT_TRUE(png.has_value());
  png_uint_32 w = 0, h = 0;
  EXPECT_EQ(read_with_libpng(*png, PNG_FORMAT_GRAY, w, h), image.pixels);
  auto ours = decode(*png);
  ASSERT_TRUE(ours.has_value());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // decode returns RGBA, so grey sample i sits at byte 4 * i and is repeated across the colour
    // channels.
    ASSERT_EQ(ours->pixels[4 * i], image.pixels[i]) << i;
    ASSERT_EQ(ours->pixels[4 * i + 3], 255) << i;
  }
}

// Pictures whose compressed data spans several IDAT chunks.
TEST(EncodePng, LargeNoisyPictureStaysReadable) {
  const RgbaImage image{1024, 1024, pattern(1024 * 1024 * 4, 9)};
  auto png = encode_png(image);
  ASSERT_TRUE(png.has_value());
  // The noise keeps the output above 1 MiB.
  ASSERT_GT(png->size(), std::size_t{1} << 20);
  png_uint_32 w = 0, h = 0;
  EXPECT_EQ(read_with_libpng(*png, PNG_FORMAT_RGBA, w, h), image.pixels);
}

TEST(EncodePng, RejectsEmptyOrMismatchedImages) {
  // The cases are a zero width, 15 bytes where 16 are needed, and 4 RGBA bytes for four pixels.
  EXPECT_EQ(encode_png(GrayImage{0, 5, {}}).error().kind, EncodeError::Kind::kInvalidImage);
  EXPECT_EQ(encode_png(GrayImage{4, 4, std::vector<std::uint8_t>(15)}).error().kind,
            EncodeError::Kind::kInvalidImage);
  EXPECT_EQ(encode_png(RgbaImage{2, 2, std::vector<std::uint8_t>(4)}).error().kind,
            EncodeError::Kind::kInvalidImage);
}

}  // namespace
}  // namespace imaging
