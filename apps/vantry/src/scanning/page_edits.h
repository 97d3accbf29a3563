#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "messages/scanned_page.h"
#include "toolkit/local_state.h"

// Rotating and cropping a scanned page. Each gives a new page with new
// buffers (the old ones stay as they are, so copies of the page and threads
// that read it are unaffected), or the failure text shown to the user.
namespace vantry::scanning {

// Turns the page a quarter clockwise. The picture itself turns, so the
// page as shown (its own turn kept) turns with it.
std::expected<ScannedPage, std::string> rotate_page(const ScannedPage& page);

// Keeps the part of the page inside the selection (fractions of its width
// and height as shown, the page's turn applied).
std::expected<ScannedPage, std::string> crop_page(const ScannedPage& page,
                                                  const toolkit::CropSelection& selection);

// Returns the bytes of a `width` x `height` picture in `format` turned
// clockwise by `quarter_turns`; `source` holds at least the picture.
std::vector<std::uint8_t> turned_pixels(std::span<const std::uint8_t> source,
                                        imaging::PixelFormat format, std::uint32_t width,
                                        std::uint32_t height, int quarter_turns);

// Returns the selection of the picture as held that shows as `shown` when
// the picture is turned clockwise by `quarter_turns`.
toolkit::CropSelection held_selection(const toolkit::CropSelection& shown, int quarter_turns);

// Returns whether the selection can be applied: finite, inside the page and
// at least 5 % of it on each side.
bool is_valid_selection(const toolkit::CropSelection& selection);

}  // namespace vantry::scanning
