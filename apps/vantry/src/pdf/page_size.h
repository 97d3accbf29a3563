#pragma once

#include "pdf/page_record.h"

namespace pdf {

// A page's size in points (1/72 inch).
struct PageSize {
  double width = 0;
  double height = 0;
};

// Readers refuse or misdraw pages outside these sides (the limits PDF
// readers are built for): a page is never smaller or larger.
inline constexpr double kSmallestSide = 3;
inline constexpr double kLargestSide = 14400;

// The densities taken as the scan's own; anything else (none, zero, a
// misread header) is replaced by kDefaultDpi.
inline constexpr double kLowestDpi = 10;
inline constexpr double kHighestDpi = 10000;

// Returns `dpi` when it is a density a scan can have, else kDefaultDpi.
double sane_dpi(double dpi);

// Returns the true size of a usable record: its pixels at its dpi, so that
// it prints at 100 %. A size beyond the largest side is shrunk as a whole,
// keeping its shape; a side below the smallest is then raised to it.
PageSize page_size(const PageRecord& record);

}  // namespace pdf
