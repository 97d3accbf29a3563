#pragma once

#include <expected>
#include <string>

#include "messages/scanned_page.h"
#include "toolkit/local_state.h"

// Rotating and cropping a scanned page. Each gives a new page with new
// buffers (the old ones stay as they are, so copies of the page and threads
// that read it are unaffected), or the failure text shown to the user.
namespace vantry::scanning {

// Turns the page a quarter clockwise.
std::expected<ScannedPage, std::string> rotate_page(const ScannedPage& page);

// Keeps the part of the page inside the selection (fractions of its width
// and height).
std::expected<ScannedPage, std::string> crop_page(const ScannedPage& page,
                                                  const toolkit::CropSelection& selection);

// Returns whether the selection can be applied: finite, inside the page and
// at least 5 % of it on each side.
bool is_valid_selection(const toolkit::CropSelection& selection);

}  // namespace vantry::scanning
