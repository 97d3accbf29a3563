/*
 * Reads and writes 8-bit binary PPM files. Tests use them both to feed images to the program and
 * to read back what pdfimages extracts.
 */
#include "real_tools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pdf_test {

RgbImage read_ppm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  unsigned maxval = 0;
  RgbImage image;
  in >> magic >> image.width >> image.height >> maxval;
  in.get();  // the single white-space byte before the samples
  if (!in || magic != "P6" || maxval != 255) {
    ADD_FAILURE() << path << " is not an 8-bit binary PPM";
    return {};
  }
  // Every byte after the header becomes a sample, so any length difference shows when pixels are
  // compared.
  image.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return image;
}

void write_ppm(const std::string& path, const RgbImage& image) {
  std::ofstream out(path, std::ios::binary);
  // maxval 255 means one byte per sample, three per pixel.
  out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
}

}  // namespace pdf_test
