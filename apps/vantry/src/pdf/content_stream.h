#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pdf {

// Where an image lands on the page, in points from the lower left corner.
struct Placement {
  double width = 0;
  double height = 0;
  double x = 0;
  double y = 0;
};

// Fits a width x height image into the A4 page less an 18-point margin,
// keeping its aspect ratio, and centres it. Both sizes must be non-zero.
Placement place_image(std::uint32_t width, std::uint32_t height);

// Returns the content stream of one page: the line that draws the image
// /Im{index}, then, when the text is not blank, one line of invisible text
// that viewers search and copy.
std::string page_content(std::uint32_t width, std::uint32_t height, std::size_t index,
                         const std::optional<std::string>& text);

}  // namespace pdf
