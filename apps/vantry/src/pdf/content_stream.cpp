#include "pdf/content_stream.h"

#include <cmath>
#include <string_view>

#include "pdf/number_format.h"
#include "pdf/page_size.h"
#include "pdf/text_placement.h"

namespace pdf {

Placement place_image(const PageRecord& record) {
  const PageSize size = page_size(record);
  return {size.width, size.height, 0, 0};
}

namespace {

// Draws `name` over the whole of the page; an image's space is the unit
// square.
void draw_over_page(std::string& content, const Placement& placement, std::string_view name,
                    std::size_t index) {
  append_real(content, placement.width);
  content += " 0 0 ";
  append_real(content, placement.height);
  content += ' ';
  append_real(content, placement.x);
  content += ' ';
  append_real(content, placement.y);
  content += " cm /";
  content += name;
  append_unsigned(content, index);
  content += " Do Q\n";
}

// The text is laid out on the page as shown, upright: `cm` takes that
// frame onto the page's own, which the viewer shows turned clockwise by
// the page's quarter turns.
std::string upright_frame(const PageRecord& record, const Placement& page) {
  std::string cm;
  switch (record.quarter_turns % 4) {
    case 1:
      cm = "0 1 -1 0 ";
      append_real(cm, page.width);
      cm += " 0";
      break;
    case 2:
      cm = "-1 0 0 -1 ";
      append_real(cm, page.width);
      cm += ' ';
      append_real(cm, page.height);
      break;
    case 3:
      cm = "0 -1 1 0 0 ";
      append_real(cm, page.height);
      break;
    default:
      return {};
  }
  return cm + " cm\n";
}

std::string text_layer(const PageRecord& record, const Placement& page) {
  const Placement shown =
      is_shown_sideways(record) ? Placement{page.height, page.width, page.x, page.y} : page;
  // Text render mode 3 neither fills nor strokes: the glyphs are invisible
  // but still found by search and selection.
  std::string text;
  if (!record.words.empty()) {
    text = word_layer(record, shown);
  } else if (record.text) {
    text = line_layer(*record.text, shown);
  }
  const std::string frame = upright_frame(record, page);
  if (text.empty() || frame.empty()) return text;
  return "q " + frame + text + "Q\n";
}

}  // namespace

std::string page_content(const PageRecord& record, std::size_t index,
                         std::optional<StencilInk> mask_ink) {
  const Placement placement = place_image(record);
  std::string content = "q ";
  draw_over_page(content, placement, "Im", index);
  if (mask_ink) {
    content += "q ";
    // Three decimals tell apart every one of the 256 levels.
    const int channels = mask_ink->colour ? 3 : 1;
    for (int c = 0; c < channels; ++c) {
      append_real(content, std::round(mask_ink->levels[c] / 255.0 * 1000) / 1000);
      content += ' ';
    }
    content += mask_ink->colour ? "rg " : "g ";
    draw_over_page(content, placement, "Mk", index);
  }
  return content + text_layer(record, placement);
}

}  // namespace pdf
