#include "pdf/text_placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pdf/helvetica_metrics.h"
#include "pdf/number_format.h"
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

// Words are set level even on a tilted page, each about the centre of its
// turned box. Readers built on poppler start a new word wherever a glyph's
// baseline is more than half a point off the word's first glyph, so a word
// turned by 2 degrees falls apart after 14 points and search no longer
// finds it. Within the 5 degrees straightening corrects, a level word
// still covers its image but for w sin(a) / 2 at its ends.
void append_word(std::string& out, const PageWord& word, const std::string& bytes,
                 const Placement& placement, double scale) {
  const double width = word.width * scale;
  const double height = word.height * scale;
  const double centre_x = placement.x + (word.left + word.width / 2) * scale;
  const double centre_y = placement.y + placement.height - (word.top + word.height / 2) * scale;
  const double size = height / (kHelveticaAscent + kHelveticaDescent);
  // The baseline start in the word's own frame, from the box's centre.
  const double u = -width / 2;
  const double v = -height / 2 + kHelveticaDescent * size;
  const double natural = helvetica_width(bytes) * size;
  const double stretch = natural > 0 ? 100 * width / natural : 100;
  out += "/F1 ";
  append_short(out, size);
  out += " Tf ";
  append_short(out, stretch);
  out += " Tz 1 0 0 1 ";
  append_short(out, centre_x + u);
  out += ' ';
  append_short(out, centre_y + v);
  out += " Tm (";
  out += escape_literal(bytes);
  out += ") Tj\n";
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

// Rounded down, so that the rounding never pushes a line past the margin.
double line_font_size(const std::vector<std::string>& lines, const TextBlock& block) {
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, helvetica_width(line));
  double size = std::min(kLargestLineFont, block.height / static_cast<double>(lines.size()));
  if (widest > 0) size = std::min(size, block.width / widest);
  return std::max(std::floor(size * 1000 + 1e-9) / 1000, 0.001);
}

}  // namespace

std::string word_layer(const PageRecord& record, const Placement& placement) {
  const double scale = placement.width / record.width;
  std::string words;
  for (const PageWord& word : record.words) {
    if (!is_placeable(word)) continue;
    append_word(words, word, to_win_ansi(word.text), placement, scale);
  }
  if (words.empty()) return words;
  return "BT 3 Tr\n" + words + "ET\n";
}

std::string line_layer(std::string_view utf8, const Placement& placement) {
  if (!has_visible_text(utf8)) return {};
  const std::vector<std::string_view> given = split_lines(utf8);
  std::vector<std::string> lines;
  for (const std::string_view line : given) lines.push_back(to_win_ansi(line));
  const TextBlock block = text_block(placement);
  const double size = line_font_size(lines, block);
  std::string out = "BT /F1 ";
  append_real(out, size);
  out += " Tf 3 Tr ";
  append_real(out, size);
  out += " TL ";
  append_short(out, block.left);
  out += ' ';
  append_short(out, block.top - kHelveticaAscent * size);
  out += " Td\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "T*";
    if (has_visible_text(given[i])) {
      out += i > 0 ? " (" : "(";
      out += escape_literal(lines[i]);
      out += ") Tj";
    }
    out += '\n';
  }
  out += "ET\n";
  return out;
}

}  // namespace pdf
