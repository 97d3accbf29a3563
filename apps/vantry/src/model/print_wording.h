#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "printing/page_ranges.h"
#include "printing/records.h"

// What the print page says about the chosen printer, the pages typed and
// the sheet in its preview.
namespace vantry::print_wording {

// A line beside a chosen printer that will not print right away:
// "Office Laser is paused — documents will wait". Nothing for a printer
// that is ready or printing.
std::optional<std::string> printer_warning(const printing::PrinterQueue& printer,
                                           const std::string& display_name);

// Why the pages typed cannot be printed: "“9-3” counts backwards: write
// the first page first, like 3-9."
std::string page_range_problem(const printing::PageRangeError& error, std::uint32_t page_count);

// "12 pages", "1 page".
std::string page_count(std::uint32_t pages);

// The preview's caption: "A4 · Portrait · 12 pages"; the paper and the
// orientation only when chosen, the count only when known.
std::string sheet_caption(const std::string& paper_name, const std::string& orientation_name,
                          std::uint32_t pages);

}  // namespace vantry::print_wording
