/*
 * Checks encode_pnm, which turns one gray or rgb frame, or three red, green and blue frames, into
 * one PNM image: P4 for gray at depth 1, P5 for other gray, P6 for colour. A ScanFrame reads as
 * kind, bits per sample, bytes per line, pixels per line and data. The image height is the number
 * of whole lines in the data. The header holds the width in pixels, the height, and a maximum
 * sample value (255 or 65535) except for P4. Bad frame sets make it return an error rather than an
 * image.
 */
#include "printing/pnm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using printing::FrameKind;
using printing::ScanFrame;
using Bytes = std::vector<std::uint8_t>;

// The expected images are raw bytes that may include NUL, so both sides are compared as byte-exact
// strings.
std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Pnm, SingleFrames) {
  struct Row {
    const char* label;
    ScanFrame frame;
    std::string expected;
  };
  // "padded lines" keeps 2 of the 3 bytes per line and drops the 99s; "partial last line" has 3
  // bytes at 2 per line, so only 1 whole line and height 1; "line art" packs 3 pixels into each
  // byte's top bits; in "rgb at depth 1" the bits 101 and 001 become ff 00 ff and 00 00 ff, with
  // the length 17 given because of the NUL bytes.
  std::vector<Row> rows = {
      {"gray 8",
       {FrameKind::gray, 8, 2, 2, {1, 2, 3, 4}},
       std::string("P5\n2 2\n255\n\x01\x02\x03\x04")},
      {"padded lines",
       {FrameKind::gray, 8, 3, 2, {1, 2, 99, 3, 4, 99}},
       std::string("P5\n2 2\n255\n\x01\x02\x03\x04")},
      {"partial last line",
       {FrameKind::gray, 8, 2, 2, {1, 2, 3}},
       std::string("P5\n2 1\n255\n\x01\x02")},
      {"line art",
       {FrameKind::gray, 1, 1, 3, {0b10100000, 0b01000000}},
       std::string("P4\n3 2\n\xa0\x40")},
      {"rgb 8",
       {FrameKind::rgb, 8, 6, 2, {1, 2, 3, 4, 5, 6}},
       std::string("P6\n2 1\n255\n\x01\x02\x03\x04\x05\x06")},
      {"rgb at depth 1 widens",
       {FrameKind::rgb, 1, 1, 2, {0b10100100}},
       std::string("P6\n2 1\n255\n\xff\x00\xff\x00\x00\xff", 17)},
  };
  for (const auto& row : rows) {
    auto encoded = printing::encode_pnm({row.frame});
    ASSERT_TRUE(encoded.has_value()) << row.label << ": " << encoded.error();
    EXPECT_EQ(as_text(*encoded), row.expected) << row.label;
  }
}

TEST(Pnm, SixteenBitSamplesAreWrittenBigEndian) {
  // The samples are copied out in host byte order, yet the output must be 12 34 ab cd whatever
  // that order is.
  std::uint16_t samples[2] = {0x1234, 0xabcd};
  Bytes data(reinterpret_cast<std::uint8_t*>(samples),
             reinterpret_cast<std::uint8_t*>(samples) + 4);
  auto encoded = printing::encode_pnm({{FrameKind::gray, 16, 4, 2, data}});
  ASSERT_TRUE(encoded);
  EXPECT_EQ(as_text(*encoded), std::string("P5\n2 1\n65535\n\x12\x34\xab\xcd"));
}

TEST(Pnm, ThreePassFramesAreInterleaved) {
  // The three single-channel frames are merged pixel by pixel: R1 G3 B5, then R2 G4 B6.
  auto encoded = printing::encode_pnm({{FrameKind::red, 8, 2, 2, {1, 2}},
                                       {FrameKind::green, 8, 2, 2, {3, 4}},
                                       {FrameKind::blue, 8, 2, 2, {5, 6}}});
  ASSERT_TRUE(encoded);
  EXPECT_EQ(as_text(*encoded), std::string("P6\n2 1\n255\n\x01\x03\x05\x02\x04\x06"));
}

TEST(Pnm, UnusableFramesAreErrors) {
  struct Row {
    const char* label;
    std::vector<ScanFrame> frames;
  };
  // Rejected: no frames, no whole line, depth 4, 2 rgb pixels needing 6 bytes in a 2-byte line,
  // zero width, a lone colour frame, three frames of one colour, and colour frames whose sizes
  // differ.
  std::vector<Row> rows = {
      {"no frames", {}},
      {"no lines", {{FrameKind::gray, 8, 2, 2, {}}}},
      {"depth 4", {{FrameKind::gray, 4, 1, 2, {0}}}},
      {"line shorter than its pixels", {{FrameKind::rgb, 8, 2, 2, {1, 2, 3, 4}}}},
      {"zero width", {{FrameKind::gray, 8, 0, 0, {1}}}},
      {"one colour frame", {{FrameKind::red, 8, 1, 1, {1}}}},
      {"three reds",
       {{FrameKind::red, 8, 1, 1, {1}},
        {FrameKind::red, 8, 1, 1, {1}},
        {FrameKind::red, 8, 1, 1, {1}}}},
      {"sizes differ",
       {{FrameKind::red, 8, 1, 1, {1}},
        {FrameKind::green, 8, 2, 2, {1, 2}},
        {FrameKind::blue, 8, 1, 1, {1}}}},
  };
  for (const auto& row : rows) {
    EXPECT_FALSE(printing::encode_pnm(row.frames).has_value()) << row.label;
  }
}

}  // namespace
