#include "pdf/content_stream.h"

#include <algorithm>

#include "pdf/number_format.h"
#include "pdf/text_placement.h"

namespace pdf {

namespace {

constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;
constexpr double kBoxWidth = 559;
constexpr double kBoxHeight = 806;

}  // namespace

Placement place_image(std::uint32_t width, std::uint32_t height) {
  const double scale = std::min(kBoxWidth / width, kBoxHeight / height);
  Placement placement;
  placement.width = scale * width;
  placement.height = scale * height;
  placement.x = (kPageWidth - placement.width) * 0.5;
  placement.y = (kPageHeight - placement.height) * 0.5;
  return placement;
}

std::string page_content(const PageRecord& record, std::size_t index) {
  const Placement placement = place_image(record.width, record.height);
  std::string content = "q ";
  append_real(content, placement.width);
  content += " 0 0 ";
  append_real(content, placement.height);
  content += ' ';
  append_real(content, placement.x);
  content += ' ';
  append_real(content, placement.y);
  content += " cm /Im";
  append_unsigned(content, index);
  content += " Do Q\n";
  // Text render mode 3 neither fills nor strokes: the glyphs are invisible
  // but still found by search and selection.
  if (!record.words.empty()) {
    content += word_layer(record, placement);
  } else if (record.text) {
    content += line_layer(*record.text);
  }
  return content;
}

}  // namespace pdf
