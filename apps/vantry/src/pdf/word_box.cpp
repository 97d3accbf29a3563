#include "pdf/word_box.h"

#include <cmath>
#include <numbers>

namespace pdf {

PageWord straightened_to_page(PageWord word, double degrees, std::uint32_t width,
                              std::uint32_t height) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const double s = std::sin(radians);
  const double c = std::cos(radians);
  const double cx = (width - 1.0) / 2.0;
  const double cy = (height - 1.0) / 2.0;
  // Pixel i covers [i, i + 1), so a box's centre in pixel indices lies half
  // a pixel before its geometric centre.
  const double dx = word.left + word.width / 2.0 - 0.5 - cx;
  const double dy = word.top + word.height / 2.0 - 0.5 - cy;
  const double x = cx + (dx * c + dy * s);
  const double y = cy + (dy * c - dx * s);
  word.left = x + 0.5 - word.width / 2.0;
  word.top = y + 0.5 - word.height / 2.0;
  return word;
}

}  // namespace pdf
