#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pdf_tool {

// Returns the pixels per inch a picture file states for itself: a PNG's
// pHYs chunk in pixels per metre, or a JPEG's JFIF header in dots per inch
// or per centimetre. Where the two directions differ, the horizontal one.
// Nothing when the file states none, only an aspect ratio, or a density
// outside 10 to 10000 dpi, which no scan has.
std::optional<double> stated_density(std::span<const std::uint8_t> file);

}  // namespace pdf_tool
