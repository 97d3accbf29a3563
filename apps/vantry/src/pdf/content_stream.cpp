#include "pdf/content_stream.h"

#include "pdf/number_format.h"
#include "pdf/page_size.h"
#include "pdf/text_placement.h"

namespace pdf {

Placement place_image(const PageRecord& record) {
  const PageSize size = page_size(record);
  return {size.width, size.height, 0, 0};
}

std::string page_content(const PageRecord& record, std::size_t index) {
  const Placement placement = place_image(record);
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
    content += line_layer(*record.text, placement);
  }
  return content;
}

}  // namespace pdf
