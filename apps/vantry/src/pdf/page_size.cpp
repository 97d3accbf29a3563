/*
 * Turns a record's pixels and density into a printed size in points, replacing an implausible dpi
 * with the default before dividing.
 */
#include "pdf/page_size.h"

#include <algorithm>
#include <cmath>

namespace pdf {

double sane_dpi(double dpi) {
  return std::isfinite(dpi) && dpi >= kLowestDpi && dpi <= kHighestDpi ? dpi : kDefaultDpi;
}

PageSize page_size(const PageRecord& record) {
  // Multiplied first, so that a whole number of points stays whole.
  const double dpi = sane_dpi(record.dpi);
  double width = record.width * 72.0 / dpi;
  double height = record.height * 72.0 / dpi;
  const double longest = std::max(width, height);
  // A 90000 x 30000 pixel page at 300 dpi is 21600 x 7200 points, scaled by 2/3 to 14400 x 4800.
  if (longest > kLargestSide) {
    width *= kLargestSide / longest;
    height *= kLargestSide / longest;
  }
  return {std::clamp(width, kSmallestSide, kLargestSide),
          std::clamp(height, kSmallestSide, kLargestSide)};
}

}  // namespace pdf
