#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pdf/page_record.h"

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

// Returns the content stream of one usable page: the line that draws the
// image /Im{index}, then the invisible text that viewers search and copy:
// the record's words where the image shows them or, without words, its
// plain text line by line.
std::string page_content(const PageRecord& record, std::size_t index);

}  // namespace pdf
