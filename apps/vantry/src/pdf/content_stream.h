#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The image fills its page, which has the scan's true size (page_size.h).
// The record must be usable.
Placement place_image(const PageRecord& record);

// Returns the content stream of one usable page: the line that draws the
// image /Im{index}, with `mask_ink` the line that paints the stencil
// /Mk{index} over it in that grey level, then the invisible text that
// viewers search and copy: the record's words where the image shows them
// or, without words, its plain text line by line, laid out upright on a
// page shown turned.
std::string page_content(const PageRecord& record, std::size_t index,
                         std::optional<std::uint8_t> mask_ink = std::nullopt);

}  // namespace pdf
