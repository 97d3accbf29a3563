// Pictures stored as 8-bit grey are decoded straight to grey: the levels
// decode() gives, the same refusals, and every other picture left to
// decode().

#include <gtest/gtest.h>

#include <string>

#include "imaging/decode.h"
#include "picture_files.h"

namespace imaging {
namespace {

using testing::Bytes;

// A 3 x 2 8-bit grey PNG whose levels run from 0 to 255; a non-empty transparency adds a tRNS
// chunk.
Bytes grey_png(Bytes transparency = {}) {
  return testing::png_file({.width = 3,
                            .height = 2,
                            .color_type = 0,
                            .rows = {0, 17, 128, 200, 254, 255},
                            .transparency = std::move(transparency)});
}

// The outer result says whether decode_if_gray takes the picture at all, and the inner one holds
// the grey image or its error.
TEST(DecodeIfGray, GivesTheLevelsDecodeGivesAsRedGreenAndBlue) {
  const Bytes file = grey_png();
  const auto gray = decode_if_gray(file);
  ASSERT_TRUE(gray.has_value());
  ASSERT_TRUE(gray->has_value()) << (*gray).error().message;
  const auto rgba = decode(file);
  ASSERT_TRUE(rgba.has_value());
  EXPECT_EQ((*gray)->width, rgba->width);
  EXPECT_EQ((*gray)->height, rgba->height);
  Bytes red;
  // Keeps byte 0 of each four-byte RGBA pixel, the red channel, which must equal the grey level.
  for (std::size_t i = 0; i < rgba->pixels.size(); i += 4) red.push_back(rgba->pixels[i]);
  EXPECT_EQ((*gray)->pixels, red);
  EXPECT_EQ((*gray)->pixels, (Bytes{0, 17, 128, 200, 254, 255}));
}

// Each case must give an empty outer result: the picture is left to decode, even a bare PNG
// signature.
TEST(DecodeIfGray, LeavesEveryOtherPictureToDecode) {
  struct Case {
    const char* name;
    Bytes input;
  };
  // The tRNS value 17 is a level that occurs in the rows, so that picture really has a transparent
  // pixel.
  const Case cases[] = {
      {"colour png", testing::png_file({.width = 1, .height = 1, .rows = {1, 2, 3}})},
      {"grey png with a transparent level", grey_png({0, 17})},
      {"grey and alpha png",
       testing::png_file({.width = 1, .height = 1, .color_type = 4, .rows = {9, 255}})},
      {"one-bit grey png",
       testing::png_file(
           {.width = 8, .height = 1, .color_type = 0, .bit_depth = 1, .rows = {0x0f}})},
      {"sixteen-bit grey png",
       testing::png_file(
           {.width = 1, .height = 1, .color_type = 0, .bit_depth = 16, .rows = {1, 2}})},
      {"grey jpeg", testing::jpeg_file({.input = JCS_GRAYSCALE, .pixel = {90}})},
      {"grey pnm", testing::bytes(std::string("P5\n1 1\n255\n") + "\x10")},
      {"not a picture", testing::bytes("hello")},
      {"a png signature alone", Bytes{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}},
  };
  for (const Case& c : cases) EXPECT_FALSE(decode_if_gray(c.input).has_value()) << c.name;
}

// Here decode_if_gray does take the file, since the outer result is present, but must refuse it
// with the same kind and message as decode.
TEST(DecodeIfGray, RefusesWhatDecodeRefuses) {
  Bytes cut = grey_png();
  // PNG's end chunk is 12 bytes, so dropping the last 6 leaves it incomplete.
  cut.resize(cut.size() - 6);  // into the end chunk
  const Bytes damaged_stream = testing::png_file(
      {.width = 3, .height = 2, .color_type = 0, .rows = {1, 2, 3, 4, 5, 6}, .cut_stream = true});
  Bytes huge = grey_png();
  // The width 3 becomes 0x7F000003 = 2,130,706,435; both decoders must refuse the file, whichever
  // check catches it.
  huge[16] = 0x7f;  // the width's first byte
  for (const Bytes& file : {cut, damaged_stream, huge}) {
    const auto gray = decode_if_gray(file);
    const auto rgba = decode(file);
    // decode's refusal is asserted first, so the comparison below is always against a real error.
    ASSERT_FALSE(rgba.has_value());
    ASSERT_TRUE(gray.has_value());
    ASSERT_FALSE(gray->has_value());
    EXPECT_EQ(gray->error().kind, rgba.error().kind);
    EXPECT_EQ(gray->error().message, rgba.error().message);
  }
}

}  // namespace
}  // namespace imaging
