#pragma once

// Small pictures made in memory for the decoder tests, with every header
// field under the test's control.
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace imaging::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view text);

struct PngSpec {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  std::uint8_t color_type = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  std::uint8_t bit_depth = 8;
  Bytes rows;               // packed samples, rows without filter bytes
  Bytes palette{};          // PLTE entries, RGB
  Bytes transparency{};     // tRNS contents
  bool cut_stream = false;  // compress only the first half of the rows
};

// A PNG with one IDAT chunk and an IEND.
Bytes png_file(const PngSpec& spec);

// Bytes of a PNG header announcing width x height RGBA, followed by
// `idat_bytes` bytes of a deflate stream that cannot fill it.
Bytes png_header_only(std::uint32_t width, std::uint32_t height, std::size_t idat_bytes);

struct JpegSpec {
  int width = 8;
  int height = 8;
  J_COLOR_SPACE input = JCS_RGB;       // JCS_GRAYSCALE, JCS_RGB or JCS_CMYK
  J_COLOR_SPACE stored = JCS_UNKNOWN;  // the file's colour space when not the default
  bool adobe_marker = true;            // only honoured for CMYK and YCCK
  bool progressive = false;
  bool arithmetic = false;          // arithmetic coding instead of Huffman
  std::vector<std::uint8_t> pixel;  // one sample per input component, same for all pixels
  bool noisy = false;               // vary the samples so the image data is not tiny
};

Bytes jpeg_file(const JpegSpec& spec);

// Overwrites the width and height in a JPEG's frame header.
void set_jpeg_size(Bytes& jpeg, std::uint16_t width, std::uint16_t height);

}  // namespace imaging::testing
