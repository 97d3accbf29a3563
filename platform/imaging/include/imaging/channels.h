#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/image.h"
#include "imaging/view.h"

namespace imaging {

// Whether every pixel is a shade of grey (red, green and blue equal; alpha
// is ignored). A gray view always is; a view whose buffer does not match
// its size is not.
bool is_gray(const ImageView& image);

// A picture in the fewest 8-bit channels that hold it without loss.
struct CompactImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PixelFormat format = PixelFormat::kGray8;  // kGray8 or kRgb8
  std::vector<std::uint8_t> pixels;
};

// Returns the picture as 8-bit grey when every pixel is a shade of grey,
// else as 8-bit RGB; alpha is dropped (not blended onto anything). Gives
// nothing when the view's buffer does not match its size.
std::optional<CompactImage> to_compact(const ImageView& image);

// The picture without its alpha channel (not blended onto anything). Gives
// nothing when the view's buffer does not match its size.
std::optional<RgbImage> to_rgb(const ImageView& image);

}  // namespace imaging
