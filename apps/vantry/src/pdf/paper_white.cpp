#include "pdf/paper_white.h"

#include <algorithm>
#include <cstddef>

namespace pdf {

namespace {

// A page is paper when at least this share of it lies near its brightest
// common level; a photograph spreads over many levels.
constexpr double kPaperShare = 0.25;
// Paper darker than this is coloured or dark paper, kept as it is.
constexpr int kLightestDarkPaper = 160;
// The grain reaches down to where the paper's level is this many times
// rarer than at its peak.
constexpr std::size_t kGrainFalloff = 16;
// No grain is wider than this; a wider spread is shading, kept.
constexpr int kWidestGrain = 48;

using Histogram = std::array<std::size_t, 256>;

// Brightness of every other row: enough to find the paper, half the reads.
Histogram brightness(const PageRecord& record, ImageKind kind, std::size_t& counted) {
  Histogram counts{};
  const std::size_t stride = bytes_per_pixel(record.layout);
  const bool colour = kind == ImageKind::kRgb && stride >= 3;
  counted = 0;
  for (std::uint32_t y = 0; y < record.height; y += 2) {
    const std::uint8_t* row = record.pixels->data() + std::size_t{y} * record.width * stride;
    for (std::uint32_t x = 0; x < record.width; ++x) {
      const std::uint8_t* p = row + std::size_t{x} * stride;
      const unsigned level = colour ? (77u * p[0] + 150u * p[1] + 29u * p[2]) >> 8 : p[0];
      ++counts[level];
    }
    counted += record.width;
  }
  return counts;
}

}  // namespace

std::optional<ToneCurve> paper_white_curve(const PageRecord& record, ImageKind kind) {
  if (!is_usable(record) || kind == ImageKind::kBilevel) return std::nullopt;
  std::size_t counted = 0;
  const Histogram counts = brightness(record, kind, counted);
  // The paper is the most common level in the light half, with its
  // neighbours, so that grain spread over a few levels still shows a peak.
  int paper = -1;
  std::size_t paper_count = 0;
  for (int level = 128; level < 256; ++level) {
    std::size_t around = 0;
    for (int d = -2; d <= 2; ++d) around += counts[std::clamp(level + d, 0, 255)];
    if (around > paper_count) {
      paper_count = around;
      paper = level;
    }
  }
  if (paper < kLightestDarkPaper) return std::nullopt;
  // The share counts the whole grain: from where it falls off to white.
  int white_from = paper;
  while (white_from > paper - kWidestGrain &&
         counts[white_from - 1] * kGrainFalloff > counts[paper])
    --white_from;
  std::size_t paper_pixels = 0;
  for (int level = white_from; level < 256; ++level) paper_pixels += counts[level];
  if (static_cast<double>(paper_pixels) < kPaperShare * static_cast<double>(counted))
    return std::nullopt;
  if (white_from <= paper - kWidestGrain) return std::nullopt;
  ToneCurve curve{};
  for (int level = 0; level < 256; ++level) {
    curve[level] = level >= white_from
                       ? 255
                       : static_cast<std::uint8_t>((level * 255 + white_from / 2) / white_from);
  }
  return curve;
}

}  // namespace pdf
