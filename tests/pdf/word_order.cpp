/*
 * Helpers that score how well a PDF's extracted text keeps the printed word order. Text from
 * pdftotext and lines taken from a PostScript test page both pass through comparable_words, then
 * words_in_order compares the two lists by longest common subsequence, so case and punctuation
 * never count. gray_page wraps a decoded grey picture as the record the writer takes.
 */
#include "word_order.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "process/run.h"

namespace pdf_test {

std::vector<std::string> comparable_words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string token; in >> token;) {
    std::string word;
    for (const char c : token) {
      const auto byte = static_cast<unsigned char>(c);
      // The cast to unsigned char keeps isalnum and tolower inside their defined input range; in
      // the default C locale a byte above 127 is neither letter nor digit, so such bytes are
      // dropped.
      if (std::isalnum(byte)) word += static_cast<char>(std::tolower(byte));
    }
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

double words_in_order(const std::vector<std::string>& truth, const std::vector<std::string>& read) {
  // An empty truth scores 1 rather than dividing by its zero size.
  if (truth.empty()) return 1;
  // One row of the dynamic programme at a time: a page is a few hundred
  // words.
  std::vector<std::size_t> above(read.size() + 1, 0), row(read.size() + 1, 0);
  for (const std::string& word : truth) {
    for (std::size_t j = 1; j <= read.size(); ++j) {
      // A match extends the best result found without both words; otherwise the better of skipping
      // one side is kept. Truth "one two" against read "two one" ends at 1, a share of 0.5.
      row[j] = word == read[j - 1] ? above[j - 1] + 1 : std::max(above[j], row[j - 1]);
    }
    std::swap(above, row);
  }
  return static_cast<double>(above[read.size()]) / static_cast<double>(truth.size());
}

std::optional<std::string> pdftotext(const std::filesystem::path& pdf) {
  const auto run = process::run_prepared_with_limits({"pdftotext", {pdf.string(), "-"}, {}},
                                                     process::StandardInput::kNone, 1 << 24,
                                                     1 << 16, std::chrono::minutes(2));
  if (!run || !run->status.success()) return std::nullopt;
  return std::string(run->stdout_bytes.begin(), run->stdout_bytes.end());
}

std::vector<std::string> page_lines(const std::filesystem::path& ps) {
  std::ifstream in(ps);
  // A missing file reads as empty, so neither marker is found and no lines come back.
  const std::string source{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> lines;
  const auto start = source.find("/lines [");
  const auto end = source.find("] def", start);
  if (start == std::string::npos || end == std::string::npos) return lines;
  for (auto open = source.find('(', start); open < end; open = source.find('(', open + 1)) {
    const auto close = source.find(')', open);
    if (close == std::string::npos || close > end) break;
    lines.push_back(source.substr(open + 1, close - open - 1));
  }
  // "0 1 N {" repeats the lines N + 1 times.
  int repeats = 1;
  const auto loop = source.find("0 1 ", end);
  // stoi reads N from the text after "0 1 ": "0 1 3 {" gives 4 repeats; with no loop the lines
  // count once.
  if (loop != std::string::npos) repeats = std::stoi(source.substr(loop + 4)) + 1;
  std::vector<std::string> all;
  for (int i = 0; i < repeats; ++i) all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

pdf::PageRecord gray_page(imaging::GrayImage picture) {
  pdf::PageRecord record;
  record.width = picture.width;
  record.height = picture.height;
  record.layout = pdf::PixelLayout::kGray;
  record.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(picture.pixels));
  return record;
}

}  // namespace pdf_test
