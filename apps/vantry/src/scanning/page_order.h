#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "messages/scanned_page.h"

// Rules for the order and choice of a document's pages, apart from the
// pages themselves so that they are tested as plain lists.
namespace vantry::scanning {

// The new position of each page when a single-sided feeder scanned the
// fronts of a stack, then its backs from the turned stack: fronts 1, 3, 5
// then backs 6, 4, 2 become 1 to 6. Entry k of the result is the index in
// the old order of the page that goes to place k. None for an odd count or
// fewer than two pages.
std::optional<std::vector<std::size_t>> back_sides_order(std::size_t count);

// Returns the pages without those marked blank, keeping their order.
std::vector<ScannedPage> without_blank_pages(std::vector<ScannedPage> pages);

}  // namespace vantry::scanning
