/*
 * Copies a recognition result onto a page record. Words are grouped into lines by page, block,
 * paragraph and line number. Each line's words get the line's common top and height. Each box is
 * then mapped from the straightened picture onto the page as shown. The record's earlier words are
 * replaced, and its text angle and quarter turns are taken from the same result.
 */
#include "pdf/recognized_words.h"

#include <algorithm>

#include "pdf/word_box.h"

namespace pdf {

namespace {

bool same_line(const ocr::RecognizedWord& a, const ocr::RecognizedWord& b) {
  return a.page == b.page && a.block == b.block && a.paragraph == b.paragraph && a.line == b.line;
}

// Adds the words [first, last) of one line, all with the line's top and
// height, in the straightened picture's frame.
void add_line(const std::vector<ocr::RecognizedWord>& words, std::size_t first, std::size_t last,
              std::uint32_t line, const ocr::RecognizedText& text, PageRecord& page) {
  // The shown page's width is the stored height when it is sideways, so across and down are
  // swapped for the mapping.
  const bool sideways = is_shown_sideways(page);
  const std::uint32_t across = sideways ? page.height : page.width;
  const std::uint32_t down = sideways ? page.width : page.height;
  double top = words[first].top;
  double bottom = top + words[first].height;
  // The line spans its words' highest top and lowest bottom: tops 10 and 12, both 20 high, give
  // top 10 and height 22.
  for (std::size_t i = first; i < last; ++i) {
    top = std::min(top, static_cast<double>(words[i].top));
    bottom = std::max(bottom, static_cast<double>(words[i].top) + words[i].height);
  }
  for (std::size_t i = first; i < last; ++i) {
    const PageWord straightened{words[i].text, static_cast<double>(words[i].left),
                                top,           static_cast<double>(words[i].width),
                                bottom - top,  line};
    page.words.push_back(straightened_to_page(straightened, text.rotation_degrees, across, down));
  }
}

}  // namespace

void lay_recognized_words(const ocr::RecognizedText& text, PageRecord& page) {
  page.words.clear();
  page.words.reserve(text.words.size());
  page.text_angle_degrees = text.rotation_degrees;
  // The modulo keeps quarter_turns within 0 to 3.
  page.quarter_turns = text.quarter_turns % 4;
  const auto& words = text.words;
  std::uint32_t line = 0;
  // Only consecutive words are grouped, so a line broken by another gets two numbers.
  for (std::size_t first = 0; first < words.size(); ++line) {
    std::size_t last = first + 1;
    while (last < words.size() && same_line(words[first], words[last])) ++last;
    add_line(words, first, last, line, text, page);
    first = last;
  }
}

}  // namespace pdf
