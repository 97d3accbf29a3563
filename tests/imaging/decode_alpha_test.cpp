// Pictures with transparency come out composited onto white (paper), and
// opaque ones exactly as stored.
#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "imaging/decode.h"
#include "picture_files.h"

namespace imaging {
namespace {

using testing::bytes;
using testing::Bytes;
using testing::png_file;

// Builds PAM inputs: the header text as bytes, then the given raster bytes unchanged.
Bytes with_raster(std::string_view header, std::initializer_list<std::uint8_t> raster) {
  Bytes out = bytes(header);
  out.insert(out.end(), raster);
  return out;
}

// Each channel is expected as c * a / 255 plus 255 * (255 - a) / 255, with a the alpha; red 255 at
// alpha 128 stays 255 and green 0 becomes 127.
TEST(DecodeTransparency, CompositesOntoWhite) {
  struct Case {
    const char* name;
    Bytes input;
    Bytes pixels;
  };
  const Bytes half_red = {255, 127, 127, 255};
  // In the palette case index 0 is red at alpha 128, index 1 is blue at alpha 0 and index 2 is
  // green with no tRNS entry, so it stays opaque; the colour key makes black transparent and
  // leaves 9, 9, 9 as stored.
  const Case cases[] = {
      {"grey+alpha png: clear, half, opaque",
       png_file({.width = 3, .color_type = 4, .rows = {0, 0, 0, 128, 100, 255}}),
       {255, 255, 255, 255, 127, 127, 127, 255, 100, 100, 100, 255}},
      {"rgba png, half red", png_file({.color_type = 6, .rows = {255, 0, 0, 128}}), half_red},
      {"rgba 16-bit png, half red",
       png_file({.color_type = 6, .bit_depth = 16, .rows = {255, 255, 0, 0, 0, 0, 128, 0}}),
       half_red},
      {"palette png with tRNS",
       png_file({.width = 3,
                 .color_type = 3,
                 .rows = {0, 1, 2},
                 .palette = {255, 0, 0, 0, 0, 255, 0, 255, 0},
                 .transparency = {128, 0}}),
       {255, 127, 127, 255, 255, 255, 255, 255, 0, 255, 0, 255}},
      {"rgb png with a transparent colour key",
       png_file({.width = 2,
                 .color_type = 2,
                 .rows = {0, 0, 0, 9, 9, 9},
                 .transparency = {0, 0, 0, 0, 0, 0}}),
       {255, 255, 255, 255, 9, 9, 9, 255}},
      {"pam RGB_ALPHA, half red",
       with_raster("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                   {255, 0, 0, 128}),
       half_red},
      {"pam GRAYSCALE_ALPHA, clear black",
       with_raster("P7\nWIDTH 1\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\nENDHDR\n", {0, 0}),
       {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    // gtest streams the message only when the assertion fails, so error() is read only when there
    // is no image.
    ASSERT_TRUE(image.has_value()) << c.name << ": " << image.error().message;
    EXPECT_EQ(image->pixels, c.pixels) << c.name;
  }
}

// A fixed seed gives the same bytes on every run; each byte is the low 8 bits of one draw.
Bytes noise(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

TEST(DecodeTransparency, OpaquePicturesKeepEveryByte) {
  constexpr std::uint32_t kW = 37, kH = 11;
  const Bytes rgb = noise(kW * kH * 3, 1);
  Bytes rgba;
  // The expected RGBA is the RGB noise with an alpha of 255 appended to each triple.
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  struct Case {
    const char* name;
    Bytes input;
  };
  const Case cases[] = {
      {"rgb png", png_file({.width = kW, .height = kH, .color_type = 2, .rows = rgb})},
      {"rgba png, all opaque",
       png_file({.width = kW, .height = kH, .color_type = 6, .rows = rgba})},
      {"pam RGB_ALPHA, all opaque",
       [&] {
         // The header's WIDTH and HEIGHT must match kW and kH; there is no TUPLTYPE line, and
         // depth 4 is still expected to decode as RGBA.
         Bytes pam = bytes("P7\nWIDTH 37\nHEIGHT 11\nDEPTH 4\nMAXVAL 255\nENDHDR\n");
         pam.insert(pam.end(), rgba.begin(), rgba.end());
         return pam;
       }()},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_TRUE(image.has_value()) << c.name << ": " << image.error().message;
    EXPECT_EQ(image->pixels, rgba) << c.name;
  }
}

}  // namespace
}  // namespace imaging
