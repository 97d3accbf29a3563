/*
 * Builds the background of a mixed page: the page shrunk by kBackgroundScale each way, each output
 * pixel the rounded mean of the curved samples in its block whose mask value is nonzero. Each band
 * of kBackgroundScale source rows is summed into per-block accumulators, which are then averaged
 * into one output row before the next band. The mask is read with the page's width and height, one
 * byte a pixel.
 */
#include "pdf/mask_background.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pdf {

PageRecord mask_background(const PageRecord& record, const ToneCurve& curve, const TextMask& mask,
                           bool colour) {
  // Rounded up so that a partial block at the edge still gets a pixel, e.g. 1000 columns give
  // (1000 + 2) / 3 = 334.
  const std::uint32_t width = (record.width + kBackgroundScale - 1) / kBackgroundScale;
  const std::uint32_t height = (record.height + kBackgroundScale - 1) / kBackgroundScale;
  const std::size_t stride = bytes_per_pixel(record.layout);
  const std::size_t channels = colour && stride >= 3 ? 3 : 1;
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::size_t{width} * height * channels);
  std::vector<std::uint32_t> sums(std::size_t{width} * channels);
  std::vector<std::uint32_t> counts(width);
  for (std::uint32_t by = 0; by < height; ++by) {
    std::fill(sums.begin(), sums.end(), 0u);
    std::fill(counts.begin(), counts.end(), 0u);
    // The last band may hold fewer rows when the height is not a multiple of the scale.
    const std::uint32_t last = std::min(record.height, (by + 1) * kBackgroundScale);
    for (std::uint32_t y = by * kBackgroundScale; y < last; ++y) {
      const std::uint8_t* row = record.pixels->data() + std::size_t{y} * record.width * stride;
      const std::uint8_t* text = mask.pixels.data() + std::size_t{y} * record.width;
      for (std::uint32_t x = 0; x < record.width; ++x) {
        // A zero mask byte marks text, which is left out of the mean.
        if (text[x] == 0) continue;
        const std::size_t block = x / kBackgroundScale;
        for (std::size_t c = 0; c < channels; ++c)
          sums[block * channels + c] += curve[row[x * stride + c]];
        ++counts[block];
      }
    }
    std::uint8_t* out = pixels->data() + std::size_t{by} * width * channels;
    for (std::uint32_t bx = 0; bx < width; ++bx) {
      for (std::size_t c = 0; c < channels; ++c) {
        const std::uint32_t sum = sums[bx * channels + c];
        out[bx * channels + c] =
            counts[bx] == 0 ? std::uint8_t{255}
                            : static_cast<std::uint8_t>((sum + counts[bx] / 2) / counts[bx]);
      }
    }
  }
  PageRecord background;
  background.pixels = std::move(pixels);
  background.width = width;
  background.height = height;
  background.layout = channels == 1 ? PixelLayout::kGray : PixelLayout::kRgb;
  // Integer division, e.g. 300 dpi gives 100.
  background.dpi = record.dpi / kBackgroundScale;
  return background;
}

}  // namespace pdf
