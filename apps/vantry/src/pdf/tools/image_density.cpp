#include "pdf/tools/image_density.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "pdf/tools/command_line.h"

namespace pdf_tool {

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kCentimetresPerInch = 2.54;

std::uint32_t big_endian_32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint16_t big_endian_16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

// Pixels per metre are whole numbers, so 300 dpi is stored as 299.9994:
// a density that close to a whole number is taken as that number.
std::optional<double> within_range(double dpi) {
  const double whole = std::round(dpi);
  if (std::abs(dpi - whole) < 0.02) dpi = whole;
  if (dpi >= kLowestDpi && dpi <= kHighestDpi) return dpi;
  return std::nullopt;
}

// pHYs must come before the first IDAT; the chunks are walked until then.
std::optional<double> png_density(std::span<const std::uint8_t> file) {
  std::size_t at = 8;
  while (file.size() - at >= 12) {
    const std::uint32_t length = big_endian_32(&file[at]);
    const std::uint8_t* type = &file[at + 4];
    if (length > file.size() - at - 12) return std::nullopt;
    if (std::equal(type, type + 4, "IDAT")) return std::nullopt;
    if (std::equal(type, type + 4, "pHYs") && length == 9) {
      const std::uint8_t* data = type + 4;
      if (data[8] != 1) return std::nullopt;  // unit unknown: an aspect ratio only
      return within_range(big_endian_32(data) * kMetresPerInch);
    }
    at += 12 + std::size_t{length};
  }
  return std::nullopt;
}

// JFIF's APP0 directly follows the start-of-image marker.
std::optional<double> jpeg_density(std::span<const std::uint8_t> file) {
  constexpr std::array<std::uint8_t, 5> kJfif = {'J', 'F', 'I', 'F', 0};
  if (file.size() < 18 || file[2] != 0xFF || file[3] != 0xE0) return std::nullopt;
  const std::uint8_t* segment = &file[4];
  if (big_endian_16(segment) < 16 || !std::equal(kJfif.begin(), kJfif.end(), segment + 2)) {
    return std::nullopt;
  }
  const std::uint8_t unit = segment[9];
  const double x = big_endian_16(segment + 10);
  if (unit == 1) return within_range(x);
  if (unit == 2) return within_range(x * kCentimetresPerInch);
  return std::nullopt;
}

}  // namespace

std::optional<double> stated_density(std::span<const std::uint8_t> file) {
  constexpr std::array<std::uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() >= 8 && std::equal(kPng.begin(), kPng.end(), file.begin())) {
    return png_density(file);
  }
  if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8) return jpeg_density(file);
  return std::nullopt;
}

}  // namespace pdf_tool
