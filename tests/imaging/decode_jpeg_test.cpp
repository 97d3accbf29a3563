// JPEG colour spaces beyond RGB, and streams that libjpeg would otherwise
// patch up with a warning.
#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/decode.h"
#include "picture_files.h"

namespace imaging {
namespace {

using testing::Bytes;
using testing::jpeg_file;
using testing::JpegSpec;

// Adobe's convention stores 255 - ink; plain CMYK stores the ink itself.
TEST(DecodeJpegColour, ReadsCmykAndYcck) {
  // Adobe red {255, 0, 0, 255} stores ink 0, 255, 255, 0 for C, M, Y and K, which is red; plain
  // CMYK {0, 255, 255, 0} is that ink as stored; a stored K of 127 is 128 ink, giving grey 127.
  struct Case {
    const char* name;
    JpegSpec spec;
    std::uint8_t r, g, b;
  };
  const Case cases[] = {
      {"adobe cmyk, red", {.input = JCS_CMYK, .pixel = {255, 0, 0, 255}}, 255, 0, 0},
      {"adobe cmyk, cyan", {.input = JCS_CMYK, .pixel = {0, 255, 255, 255}}, 0, 255, 255},
      {"adobe cmyk, half black", {.input = JCS_CMYK, .pixel = {255, 255, 255, 127}}, 127, 127, 127},
      {"adobe ycck, red",
       {.input = JCS_CMYK, .stored = JCS_YCCK, .pixel = {255, 0, 0, 255}},
       255,
       0,
       0},
      {"adobe ycck progressive, half black",
       {.input = JCS_CMYK, .stored = JCS_YCCK, .progressive = true, .pixel = {255, 255, 255, 127}},
       127,
       127,
       127},
      {"arithmetic-coded ycck, red",
       {.input = JCS_CMYK, .stored = JCS_YCCK, .arithmetic = true, .pixel = {255, 0, 0, 255}},
       255,
       0,
       0},
      {"cmyk without adobe marker, red",
       {.input = JCS_CMYK, .adobe_marker = false, .pixel = {0, 255, 255, 0}},
       255,
       0,
       0},
  };
  for (const Case& c : cases) {
    auto image = decode(jpeg_file(c.spec));
    ASSERT_TRUE(image.has_value()) << c.name << ": " << image.error().message;
    // 8 x 8 pixels at 4 bytes each, 256 bytes in all.
    ASSERT_EQ(image->pixels.size(), 8u * 8 * 4) << c.name;
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
      // JPEG coding is lossy, so each channel may be off by up to 3.
      ASSERT_NEAR(image->pixels[i], c.r, 3) << c.name;
      ASSERT_NEAR(image->pixels[i + 1], c.g, 3) << c.name;
      ASSERT_NEAR(image->pixels[i + 2], c.b, 3) << c.name;
      ASSERT_EQ(image->pixels[i + 3], 255) << c.name;
    }
  }
}

// Searches from byte 2, past the start-of-image marker, for the first FF DA start-of-scan marker,
// and gives the file's size if there is none.
std::size_t start_of_scan(const Bytes& jpeg) {
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xda) return i;
  return jpeg.size();
}

TEST(DecodeJpegDamage, RefusesCutOrCorruptStreams) {
  const Bytes baseline =
      jpeg_file({.width = 64, .height = 64, .pixel = {90, 160, 30}, .noisy = true});
  const Bytes progressive = jpeg_file(
      {.width = 64, .height = 64, .progressive = true, .pixel = {90, 160, 30}, .noisy = true});
  // Both undamaged streams must decode, so each refusal below comes from the damage.
  ASSERT_TRUE(decode(baseline).has_value());
  ASSERT_TRUE(decode(progressive).has_value());
  auto cut = [](const Bytes& jpeg, std::size_t size) {
    // Keeps only the first size bytes of the stream.
    return Bytes(jpeg.begin(), jpeg.begin() + size);
  };
  auto halfway = [](const Bytes& jpeg) {
    // The midpoint between the scan marker and the file's end: a scan at 600 in a 2000-byte file
    // gives 600 + 700 = 1300.
    const std::size_t sos = start_of_scan(jpeg);
    return sos + (jpeg.size() - sos) / 2;
  };
  // An end-of-image marker in the middle of the first scan's data.
  Bytes early_end = baseline;
  const std::size_t mid = halfway(baseline);
  // Writes the FF D9 end-of-image marker into the middle of the first scan's coded data.
  early_end[mid] = 0xff;
  early_end[mid + 1] = 0xd9;
  struct Case {
    const char* name;
    Bytes input;
  };
  const Case cases[] = {
      {"baseline, its first third", cut(baseline, baseline.size() / 3)},
      {"baseline without its end marker", cut(baseline, baseline.size() - 2)},
      {"baseline cut inside the image data", cut(baseline, halfway(baseline))},
      {"progressive without its end marker", cut(progressive, progressive.size() - 2)},
      {"progressive cut inside the image data", cut(progressive, halfway(progressive))},
      {"baseline with an end marker inside the data", early_end},
  };
  for (const Case& c : cases) {
    auto image = decode(c.input);
    ASSERT_FALSE(image.has_value()) << c.name;
    // A refusal of any other kind also fails the test, not only a decoded picture.
    EXPECT_EQ(image.error().kind, DecodeError::Kind::kCorrupt) << c.name;
  }
}

}  // namespace
}  // namespace imaging
