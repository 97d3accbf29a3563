/*
 * Reads page selections such as "1-3, 5; 7–9" into sorted, merged ranges and writes them back as
 * text. The text is split at commas and semicolons. range() and page_number() read each part,
 * which is then checked against the page count. The ranges are sorted by first page and joined
 * where they overlap or touch. format_page_ranges writes the joined list with "-" and ", ".
 */
#include "printing/page_ranges.h"

#include <algorithm>
#include <charconv>

namespace printing {
namespace {

using Kind = PageRangeError::Kind;

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::expected<std::uint32_t, Kind> page_number(std::string_view text) {
  text = trim(text);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no sign and no trailing text, so "3a" and "+3" are both not_a_page.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    // Digits too many to hold are a page far past any document.
    if (error == std::errc::result_out_of_range) return kMaxPage + 1;
    return std::unexpected(Kind::not_a_page);
  }
  if (value == 0) return std::unexpected(Kind::zero);
  // Pages past kMaxPage are clamped to kMaxPage + 1 rather than refused, so the past_end check in
  // parse_page_ranges reports them with the part that named them.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, kMaxPage + 1));
}

std::expected<PageRange, Kind> range(std::string_view part) {
  // Both hyphen and en dash read as "to".
  std::size_t dash = part.find('-');
  std::size_t dash_length = 1;
  // The en dash is three bytes in UTF-8. It is used only when it comes before any hyphen, and npos
  // for a missing hyphen counts as after it.
  if (const auto en = part.find("\u2013"); en != std::string_view::npos && en < dash) {
    dash = en;
    dash_length = 3;
  }
  if (dash == std::string_view::npos) {
    auto page = page_number(part);
    if (!page) return std::unexpected(page.error());
    return PageRange{*page, *page};
  }
  auto first = page_number(part.substr(0, dash));
  auto last = page_number(part.substr(dash + dash_length));
  // Both sides are read before either is checked; when both are bad, the first side's fault is the
  // one reported.
  if (!first) return std::unexpected(first.error());
  if (!last) return std::unexpected(last.error());
  if (*last < *first) return std::unexpected(Kind::backwards);
  return PageRange{*first, *last};
}

}  // namespace

std::expected<std::vector<PageRange>, PageRangeError> parse_page_ranges(std::string_view text,
                                                                        std::uint32_t page_count) {
  std::vector<PageRange> ranges;
  std::size_t start = 0;
  // Using <= reads the part after the last separator. In "1,3", start goes 0, 2, then 4, which
  // ends the loop.
  while (start <= text.size()) {
    const auto end = text.find_first_of(",;", start);
    const auto part = trim(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    // "1, 3," and blank text leave empty parts: they name no pages.
    if (part.empty()) continue;
    auto read = range(part);
    if (!read) return std::unexpected(PageRangeError{read.error(), std::string(part)});
    // A page_count of 0 means the count is unknown, and then only kMaxPage bounds a page.
    const std::uint32_t limit = page_count > 0 ? page_count : kMaxPage;
    if (read->last > limit)
      return std::unexpected(PageRangeError{Kind::past_end, std::string(part)});
    ranges.push_back(*read);
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const PageRange& a, const PageRange& b) { return a.first < b.first; });
  std::vector<PageRange> joined;
  for (const auto& next : ranges) {
    // The + 1 joins touching ranges too: 1-3 and 4-6 become 1-6, and 2-5 after 1-3 becomes 1-5.
    if (!joined.empty() && next.first <= joined.back().last + 1) {
      joined.back().last = std::max(joined.back().last, next.last);
    } else {
      joined.push_back(next);
    }
  }
  return joined;
}

std::string format_page_ranges(const std::vector<PageRange>& ranges) {
  std::string text;
  for (const auto& range : ranges) {
    if (!text.empty()) text += ", ";
    text += std::to_string(range.first);
    // A single page is written without a dash: {5, 5} gives "5".
    if (range.last != range.first) text += "-" + std::to_string(range.last);
  }
  return text;
}

}  // namespace printing
