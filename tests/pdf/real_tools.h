#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdf_test {

struct RgbImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// Reads a binary PPM (P6, maxval 255) as pdfimages writes it for RGB
// images; a missing or malformed file is a test failure.
RgbImage read_ppm(const std::string& path);

// Writes a binary PPM, an input format the image decoder accepts.
void write_ppm(const std::string& path, const RgbImage& image);

}  // namespace pdf_test
