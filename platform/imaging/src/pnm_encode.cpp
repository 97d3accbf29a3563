/*
 * Writes grey and RGB images as binary P5 and P6 files with a maxval of 255, so the pixel bytes
 * follow a short text header unchanged. A zero side or a buffer of the wrong size gives no output.
 */
#include "imaging/pnm.h"

#include <cstddef>
#include <span>
#include <string>

namespace imaging {

namespace {

std::optional<std::vector<std::uint8_t>> encode(const char* magic, std::uint32_t width,
                                                std::uint32_t height, std::size_t channels,
                                                std::span<const std::uint8_t> pixels) {
  if (width == 0 || height == 0 || pixels.size() != std::size_t{width} * height * channels)
    return std::nullopt;
  const std::string header =
      std::string(magic) + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  std::vector<std::uint8_t> out;
  out.reserve(header.size() + pixels.size());
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encode_pnm(const GrayImage& image) {
  return encode("P5", image.width, image.height, 1, image.pixels);
}

std::optional<std::vector<std::uint8_t>> encode_pnm(const RgbImage& image) {
  return encode("P6", image.width, image.height, 3, image.pixels);
}

}  // namespace imaging
