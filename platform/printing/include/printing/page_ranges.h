#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_options.h"

namespace printing {

// Why a list of pages could not be read, and the part that was wrong.
struct PageRangeError {
  enum class Kind {
    not_a_page,  // "x", "1-", "3-4-5": not a number or a range of two
    backwards,   // "9-3"
    zero,        // "0" or "0-2": pages count from 1
    past_end,    // a page after the document's last
  };
  Kind kind = Kind::not_a_page;
  std::string part;
  friend bool operator==(const PageRangeError&, const PageRangeError&) = default;
};

// The highest page number a list may name.
inline constexpr std::uint32_t kMaxPage = 1'000'000;

// Reads pages as people write them: "1-3, 7", "2; 4", "5 - 8". Blank text
// means every page (an empty list). The ranges come back in page order,
// overlapping and touching ones joined, as the print system wants them.
// With a known `page_count` (0: unknown), a page after it is an error.
std::expected<std::vector<PageRange>, PageRangeError> parse_page_ranges(
    std::string_view text, std::uint32_t page_count = 0);

// Writes ranges back the way they are read: "1-3, 7".
std::string format_page_ranges(const std::vector<PageRange>& ranges);

}  // namespace printing
