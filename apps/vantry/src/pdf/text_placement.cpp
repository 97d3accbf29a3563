#include "pdf/text_placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pdf/glyphless_font.h"
#include "pdf/number_format.h"
#include "pdf/text_font.h"
#include "pdf/text_layer.h"

namespace pdf {

namespace {

constexpr double kLargestMargin = 18;
constexpr double kLargestLineFont = 10;

// The text block of a page known only as plain text: inside an 18-point
// margin, or a twentieth of the page on a page as small as a receipt.
struct TextBlock {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

TextBlock text_block(const Placement& page) {
  const double margin = std::min({kLargestMargin, page.width / 20, page.height / 20});
  return {page.x + margin, page.y + page.height - margin, page.width - 2 * margin,
          page.height - 2 * margin};
}

// A thousandth of a point is far below what a reader can tell apart, and
// keeps the hundreds of numbers of a page short.
void append_short(std::string& out, double value, double unit = 1000) {
  const double rounded = std::round(value * unit) / unit;
  append_real(out, rounded == 0 ? 0.0 : rounded);
}

bool is_placeable(const PageWord& word) {
  return std::isfinite(word.left) && std::isfinite(word.top) && std::isfinite(word.width) &&
         std::isfinite(word.height) && word.width > 0 && word.height > 0 &&
         has_visible_text(word.text);
}

constexpr double kAdvance = kGlyphAdvance / 1000.0;
constexpr double kDescent = kGlyphDescent / 1000.0;

// A word's box on the page, in points from the lower left corner.
struct PlacedBox {
  double centre_x = 0;
  double centre_y = 0;
  double width = 0;
  double height = 0;
};

PlacedBox place_box(const PageWord& word, const Placement& placement, double scale) {
  return {placement.x + (word.left + word.width / 2) * scale,
          placement.y + placement.height - (word.top + word.height / 2) * scale, word.width * scale,
          word.height * scale};
}

// The font size makes ascent plus descent the box's height, the horizontal
// scale makes the characters span its width.
void append_word(std::string& out, const std::string& utf8, const PlacedBox& box) {
  const EncodedText text = encode_text(utf8);
  const double size = box.height;
  const double natural = static_cast<double>(text.count) * kAdvance * size;
  out += "/F1 ";
  append_short(out, size);
  out += " Tf ";
  append_short(out, natural > 0 ? 100 * box.width / natural : 100);
  out += " Tz 1 0 0 1 ";
  append_short(out, box.centre_x - box.width / 2);
  out += ' ';
  append_short(out, box.centre_y - box.height / 2 + kDescent * size);
  out += " Tm ";
  out += text.hex;
  out += " Tj\n";
}

// On a tilted page each line is set level through its middle. Readers
// built on poppler take a glyph whose baseline is more than half a point
// off its word's first glyph as a new word, and a word whose baseline is
// more than half the font size off its line's as a new line: a line set
// along its tilted baseline falls apart into pieces read out of order
// from 1 degree on. Level, every word keeps its place along the line and
// is off its image by at most half the line's length times sin(angle).
void level_lines(std::vector<PlacedBox>& boxes, const std::vector<const PageWord*>& words) {
  for (std::size_t first = 0; first < boxes.size();) {
    std::size_t last = first + 1;
    while (last < boxes.size() && words[last]->line == words[first]->line) ++last;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += boxes[i].centre_y;
    const double middle = sum / static_cast<double>(last - first);
    for (std::size_t i = first; i < last; ++i) boxes[i].centre_y = middle;
    first = last;
  }
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    if (i == text.size() && start == i && !lines.empty()) break;  // after a final line break
    lines.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

double text_width(const std::string& utf8) {
  return static_cast<double>(encode_text(utf8).count) * kAdvance;
}

// Rounded down, so that the rounding never pushes a line past the margin.
double line_font_size(const std::vector<std::string>& lines, const TextBlock& block) {
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, text_width(line));
  double size = std::min(kLargestLineFont, block.height / static_cast<double>(lines.size()));
  if (widest > 0) size = std::min(size, block.width / widest);
  return std::max(std::floor(size * 1000 + 1e-9) / 1000, 0.001);
}

}  // namespace

std::string word_layer(const PageRecord& record, const Placement& placement) {
  const double scale = placement.width / (is_shown_sideways(record) ? record.height : record.width);
  std::vector<const PageWord*> words;
  std::vector<PlacedBox> boxes;
  for (const PageWord& word : record.words) {
    if (!is_placeable(word)) continue;
    words.push_back(&word);
    boxes.push_back(place_box(word, placement, scale));
  }
  if (words.empty()) return {};
  if (record.text_angle_degrees != 0) level_lines(boxes, words);
  std::string out = "BT 3 Tr\n";
  for (std::size_t i = 0; i < words.size(); ++i) append_word(out, words[i]->text, boxes[i]);
  out += "ET\n";
  return out;
}

std::string line_layer(std::string_view utf8, const Placement& placement) {
  if (!has_visible_text(utf8)) return {};
  const std::vector<std::string_view> given = split_lines(utf8);
  std::vector<std::string> lines(given.begin(), given.end());
  const TextBlock block = text_block(placement);
  const double size = line_font_size(lines, block);
  std::string out = "BT /F1 ";
  append_real(out, size);
  out += " Tf 3 Tr ";
  append_real(out, size);
  out += " TL ";
  append_short(out, block.left);
  out += ' ';
  append_short(out, block.top - kGlyphAscent / 1000.0 * size);
  out += " Td\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "T*";
    if (has_visible_text(given[i])) {
      out += i > 0 ? " " : "";
      out += encode_text(lines[i]).hex;
      out += " Tj";
    }
    out += '\n';
  }
  out += "ET\n";
  return out;
}

}  // namespace pdf
