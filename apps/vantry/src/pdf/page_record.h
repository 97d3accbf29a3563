#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdf {

// How the bytes of a page's pixel buffer are laid out. Both are 8 bits a
// channel, rows top to bottom with no padding; alpha is never written.
enum class PixelLayout : std::uint8_t {
  kRgb,   // 3 bytes a pixel
  kRgba,  // 4 bytes a pixel
};

// One page handed to the writer. The pixel buffer is shared and read-only, so
// a scanned page's buffer can be passed without copying it.
//
// A record is unusable, and produces no page, when width or height is 0, the
// buffer is missing, or its size is not exactly width x height x bytes a
// pixel. Such a record still takes its position in the input list.
struct PageRecord {
  std::shared_ptr<const std::vector<std::uint8_t>> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PixelLayout layout = PixelLayout::kRgb;
  // The page's recognized text; none or blank gives no text layer.
  std::optional<std::string> text;
};

// Returns 3 for kRgb and 4 for kRgba.
std::size_t bytes_per_pixel(PixelLayout layout);

// Returns true when the record gives a page (see PageRecord).
bool is_usable(const PageRecord& record);

}  // namespace pdf
