#pragma once

#include <cstdint>

#include "messages/scanned_page.h"

namespace vantry::bench {

inline constexpr std::uint32_t kA4Width = 2480;  // A4 at 300 dpi
inline constexpr std::uint32_t kA4Height = 3508;

// An A4 300 dpi colour scan as the review holds it: RGB pixels with scanner
// noise (so it compresses like a real page). Different seeds give different
// pages.
ScannedPage noisy_a4_page(std::uint32_t seed);

// Returns the bytes the page's picture takes.
std::size_t page_bytes(const ScannedPage& page);

}  // namespace vantry::bench
