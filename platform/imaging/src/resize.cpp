/*
 * Resizes grey or RGBA images with a triangle filter in two passes. Every source row is first
 * resampled to the target width into a float plane. Whole rows of that plane are then blended into
 * each output row and rounded to bytes. Both passes take their source positions and weights from
 * make_taps, which is computed once per axis and shared by all rows or columns. Zero sizes, or a
 * buffer that does not match width, height and channels, give no image.
 */
#include "imaging/resize.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace imaging {
namespace {

// The source taps and their normalised weights for one output sample.
struct Taps {
  std::size_t first = 0;
  std::vector<float> weights;
};

float triangle(float x) {
  const float a = std::fabs(x);
  return a < 1.0f ? 1.0f - a : 0.0f;
}

// Maps output samples onto source samples by their centres; when reducing,
// the filter is stretched by the reduction factor so it covers every source
// sample that falls into the output sample.
std::vector<Taps> make_taps(std::uint32_t src, std::uint32_t dst) {
  // Reducing 4 samples to 2 gives ratio 2 and scale 2. Output 0 centres on 1.0 and spans source 0
  // to 2 with raw weights 0.75, 0.75 and 0.25, which normalise to 3/7, 3/7 and 1/7.
  const float ratio = static_cast<float>(src) / static_cast<float>(dst);
  // When enlarging, scale stays 1. From 2 samples to 4, output 0 centres on 0.25 and takes source
  // 0 with weight 1 and source 1 with weight 0.
  const float scale = std::max(ratio, 1.0f);
  std::vector<Taps> all(dst);
  for (std::uint32_t out = 0; out < dst; ++out) {
    const float centre = (static_cast<float>(out) + 0.5f) * ratio;
    const auto lo = static_cast<std::int64_t>(std::floor(centre - scale));
    const auto hi = static_cast<std::int64_t>(std::ceil(centre + scale));
    const std::int64_t first = std::clamp<std::int64_t>(lo, 0, src - 1);
    // Clamping keeps the taps inside the source and gives every output at least one tap.
    const std::int64_t last = std::clamp<std::int64_t>(hi, first + 1, src);
    Taps& taps = all[out];
    taps.first = static_cast<std::size_t>(first);
    float sum = 0.0f;
    for (std::int64_t i = first; i < last; ++i) {
      // Source sample i has its centre at i + 0.5, so this is its distance from the output centre,
      // measured in filter widths.
      const float w = triangle((static_cast<float>(i) - (centre - 0.5f)) / scale);
      taps.weights.push_back(w);
      sum += w;
    }
    if (sum <= 0.0f) {
      taps.weights.assign(1, 1.0f);  // degenerate: take the nearest sample
      continue;
    }
    // Normalising makes the weights sum to one, so flat areas keep their value and edge outputs
    // that lose taps are not darkened.
    for (float& w : taps.weights) w /= sum;
  }
  return all;
}

std::uint8_t to_byte(float v) {
  // The weights are non-negative and sum to one, so only float error can leave 0..255, and the
  // clamp catches it.
  return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f));
}

struct Plane {
  std::uint32_t width;
  std::uint32_t height;
  std::size_t channels;
};

// Reduces every row to the output width, keeping full float precision.
std::vector<float> resample_rows(const std::vector<std::uint8_t>& src, Plane in, std::uint32_t dw) {
  const std::vector<Taps> across = make_taps(in.width, dw);
  const std::size_t ch = in.channels;
  const std::size_t row_len = std::size_t{dw} * ch;
  // The intermediate plane holds one float per channel for every source row, already at the output
  // width.
  std::vector<float> mid(std::size_t{in.height} * row_len);
  for (std::size_t y = 0; y < in.height; ++y) {
    const std::uint8_t* row = src.data() + y * in.width * ch;
    float* out = mid.data() + y * row_len;
    for (std::size_t x = 0; x < dw; ++x) {
      const Taps& t = across[x];
      for (std::size_t c = 0; c < ch; ++c) {
        float acc = 0.0f;
        for (std::size_t k = 0; k < t.weights.size(); ++k)
          acc += t.weights[k] * static_cast<float>(row[(t.first + k) * ch + c]);
        out[x * ch + c] = acc;
      }
    }
  }
  return mid;
}

// Combines whole rows of the row-reduced plane into each output row.
std::vector<std::uint8_t> resample_columns(const std::vector<float>& mid, std::uint32_t sh,
                                           std::size_t row_len, std::uint32_t dh) {
  const std::vector<Taps> down = make_taps(sh, dh);
  std::vector<std::uint8_t> dst(std::size_t{dh} * row_len);
  std::vector<float> acc(row_len);
  for (std::size_t y = 0; y < dh; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const Taps& t = down[y];
    for (std::size_t k = 0; k < t.weights.size(); ++k) {
      const float* row = mid.data() + (t.first + k) * row_len;
      const float w = t.weights[k];
      for (std::size_t i = 0; i < row_len; ++i) acc[i] += w * row[i];
    }
    std::uint8_t* out = dst.data() + y * row_len;
    for (std::size_t i = 0; i < row_len; ++i) out[i] = to_byte(acc[i]);
  }
  return dst;
}

template <typename Image>
std::optional<Image> resize_any(const Image& image, std::uint32_t width, std::uint32_t height,
                                std::size_t channels) {
  const std::size_t expected = std::size_t{image.width} * image.height * channels;
  if (width == 0 || height == 0 || image.width == 0 || image.height == 0 ||
      image.pixels.size() != expected) {
    return std::nullopt;
  }
  Image out{width, height, {}};
  // Rows first: reducing them first leaves the column pass less to do.
  const std::vector<float> mid =
      resample_rows(image.pixels, Plane{image.width, image.height, channels}, width);
  out.pixels = resample_columns(mid, image.height, std::size_t{width} * channels, height);
  return out;
}

}  // namespace

std::optional<GrayImage> resize_triangle(const GrayImage& image, std::uint32_t width,
                                         std::uint32_t height) {
  return resize_any(image, width, height, 1);
}

std::optional<RgbaImage> resize_triangle(const RgbaImage& image, std::uint32_t width,
                                         std::uint32_t height) {
  return resize_any(image, width, height, 4);
}

}  // namespace imaging
