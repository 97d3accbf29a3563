#pragma once

#include <cstdint>

namespace ocr::detail {

// Rounds to the nearest integer, halves away from zero. Exact for any value
// whose integer part fits: the fraction v - trunc(v) is computed without
// error, unlike the common floor(v + 0.5).
inline std::int64_t round_half_away(double v) {
  const auto whole = static_cast<std::int64_t>(v);
  const double fraction = v - static_cast<double>(whole);
  // Branch-free: in the pixel loops the fraction is random and a branch on
  // it would be mispredicted about half the time.
  return whole + static_cast<std::int64_t>(fraction >= 0.5) -
         static_cast<std::int64_t>(fraction <= -0.5);
}

}  // namespace ocr::detail
