#pragma once

#include <array>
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

// The colour a text stencil is painted in: a grey level, or red, green and
// blue on a colour page.
struct StencilInk {
  std::array<std::uint8_t, 3> levels{};
  bool colour = false;

  static StencilInk grey(std::uint8_t level) { return {{level, level, level}, false}; }
  bool operator==(const StencilInk&) const = default;
};

// Returns the content stream of one usable page: the line that draws the
// image /Im{index}, with `mask_ink` the line that paints the stencil
// /Mk{index} over it in that ink, then the invisible text that
// viewers search and copy: the record's words where the image shows them
// or, without words, its plain text line by line, laid out upright on a
// page shown turned.
std::string page_content(const PageRecord& record, std::size_t index,
                         std::optional<StencilInk> mask_ink = std::nullopt);

}  // namespace pdf
