/*
 * Turns and crops scanned pages by building a fresh pixel buffer and wrapping it, through commit,
 * into a copy of the page that has its recognised text cleared and is marked for updating.
 * needed_bytes first checks that the buffer holds the picture. turned_pixels or a row-by-row copy
 * then makes the new picture. Crop selections arrive as the user sees the page, so held_selection
 * maps them back onto the held picture before they are measured in pixels.
 */
#include "scanning/page_edits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantry::scanning {

namespace {

constexpr const char* kIncomplete = "scanned page pixels were incomplete";

// The bytes of the page's picture, when the buffer holds at least that.
std::optional<std::size_t> needed_bytes(const ScannedPage& page) {
  const std::uint64_t pixels = std::uint64_t{page.width} * page.height;
  const std::size_t step = imaging::bytes_per_pixel(page.format);
  // Sizes past a quarter of the size_t range are refused, which leaves room to multiply by a step
  // of up to four bytes without overflow.
  if (!page.pixels || pixels > std::numeric_limits<std::size_t>::max() / 4) return std::nullopt;
  const auto bytes = static_cast<std::size_t>(pixels * step);
  // A longer buffer is accepted; only its first `bytes` are read.
  if (page.pixels->size() < bytes) return std::nullopt;
  return bytes;
}

// Makes the page from the new picture, in the page's own format; the text
// is gone until it is recognised again. Nothing is encoded: a file is made
// only when one is written.
ScannedPage commit(const ScannedPage& page, std::uint32_t width, std::uint32_t height,
                   std::vector<std::uint8_t> pixels, std::string status) {
  ScannedPage edited = page;
  edited.width = width;
  edited.height = height;
  edited.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
  // The text, the words and the blank flag described the old picture, so they are dropped, and the
  // page is marked as needing an update and as unsaved.
  edited.text.reset();
  edited.words.reset();
  edited.status = std::move(status);
  edited.needs_update = true;
  edited.recognizing = false;
  edited.saved = false;
  edited.looks_blank = false;
  return edited;
}

// Old (x, y) goes to (h - 1 - y, x), `Step` bytes a pixel. Tiles keep both
// the rows read and the columns written in cache; a plain row walk writes
// one pixel per column, a whole page row apart.
template <std::size_t Step>
void turn_quarter(const std::uint8_t* source, std::uint8_t* target, std::uint32_t w,
                  std::uint32_t h) {
  // Squares of 64 by 64 pixels; the tiles on the right and bottom edges are clipped by x1 and y1.
  constexpr std::uint32_t kTile = 64;
  for (std::uint32_t y0 = 0; y0 < h; y0 += kTile) {
    for (std::uint32_t x0 = 0; x0 < w; x0 += kTile) {
      const std::uint32_t y1 = std::min(h, y0 + kTile);
      const std::uint32_t x1 = std::min(w, x0 + kTile);
      for (std::uint32_t y = y0; y < y1; ++y) {
        const std::uint8_t* row = source + std::size_t{y} * w * Step;
        std::uint8_t* column = target + std::size_t{h - 1 - y} * Step;
        for (std::uint32_t x = x0; x < x1; ++x) {
          // The target is h pixels wide, so target row x starts at x*h*Step. For example, with w 3
          // and h 2, pixel (2, 0) lands in row 2, column 1, which is pixel 5 of the target.
          std::memcpy(column + std::size_t{x} * h * Step, row + std::size_t{x} * Step, Step);
        }
      }
    }
  }
}

void turn_quarter(const std::uint8_t* source, std::uint8_t* target, std::size_t step,
                  std::uint32_t w, std::uint32_t h) {
  switch (step) {
    case 1:
      return turn_quarter<1>(source, target, w, h);
    case 3:
      return turn_quarter<3>(source, target, w, h);
    // Any step other than 1 or 3 is copied four bytes at a time.
    default:
      return turn_quarter<4>(source, target, w, h);
  }
}

// Upside down: the pixels in reverse order.
void turn_half(const std::uint8_t* source, std::uint8_t* target, std::size_t step,
               std::size_t count) {
  // With count 4, source pixel 0 goes to place 3 and pixel 3 to place 0; the picture keeps its w x
  // h shape.
  for (std::size_t i = 0; i < count; ++i)
    std::memcpy(target + (count - 1 - i) * step, source + i * step, step);
}

}  // namespace

std::vector<std::uint8_t> turned_pixels(std::span<const std::uint8_t> source,
                                        imaging::PixelFormat format, std::uint32_t w,
                                        std::uint32_t h, int quarter_turns) {
  const std::size_t step = imaging::bytes_per_pixel(format);
  const std::size_t count = std::size_t{w} * h;
  std::vector<std::uint8_t> turned(count * step);
  // Negative counts are normalised too: -1 gives ((-1 % 4) + 4) % 4 = 3, which is a quarter turn
  // anticlockwise.
  switch (((quarter_turns % 4) + 4) % 4) {
    case 0:
      // Without a turn, w*h*step bytes are copied unchanged, which is why `source` must hold at
      // least the whole picture.
      std::memcpy(turned.data(), source.data(), turned.size());
      break;
    case 1:
      turn_quarter(source.data(), turned.data(), step, w, h);
      break;
    case 2:
      turn_half(source.data(), turned.data(), step, count);
      break;
    // A half turn followed by a quarter turn. The half turn keeps the w x h shape, so turn_quarter
    // reads it with the same sizes, at the cost of one temporary buffer.
    case 3: {
      std::vector<std::uint8_t> half(turned.size());
      turn_half(source.data(), half.data(), step, count);
      turn_quarter(half.data(), turned.data(), step, w, h);
      break;
    }
  }
  // After an odd number of turns the bytes form a picture h pixels wide and w tall; the caller
  // swaps the sizes, as rotate_page does.
  return turned;
}

toolkit::CropSelection held_selection(const toolkit::CropSelection& s, int quarter_turns) {
  // Turned a quarter clockwise, the held picture's point (x, y) shows at
  // (1 - y, x) in fractions; the other turns follow from it.
  switch (((quarter_turns % 4) + 4) % 4) {
    // After one turn, the shown top edge is the held left edge, and the shown right edge, mirrored
    // as 1 - right, is the held top. Every turn maps [0, 1] onto itself.
    case 1:
      return {s.top, 1 - s.right, s.bottom, 1 - s.left};
    case 2:
      return {1 - s.right, 1 - s.bottom, 1 - s.left, 1 - s.top};
    case 3:
      return {1 - s.bottom, s.left, 1 - s.top, s.right};
    default:
      return s;
  }
}

std::expected<ScannedPage, std::string> rotate_page(const ScannedPage& page) {
  const auto bytes = needed_bytes(page);
  if (!bytes) return std::unexpected(kIncomplete);
  auto turned = turned_pixels(std::span(page.pixels->data(), *bytes), page.format, page.width,
                              page.height, 1);
  // Width and height swap; the copy in commit keeps the page's quarter_turns.
  return commit(page, page.height, page.width, std::move(turned),
                "Text recognition needs updating after rotation.");
}

bool is_valid_selection(const toolkit::CropSelection& s) {
  const bool finite = std::isfinite(s.left) && std::isfinite(s.top) && std::isfinite(s.right) &&
                      std::isfinite(s.bottom);
  // NaN and infinite values fail isfinite, so they are refused before any of the range checks.
  return finite && s.bottom - s.top >= 0.05 && s.right - s.left >= 0.05 && s.left >= 0 &&
         s.top >= 0 && s.right <= 1 && s.bottom <= 1;
}

std::expected<ScannedPage, std::string> crop_page(const ScannedPage& page,
                                                  const toolkit::CropSelection& shown) {
  // Only the shown selection is checked. Each turn keeps the fractions inside [0, 1] and at most
  // swaps width and height, so the held selection meets the same rules.
  if (!is_valid_selection(shown)) return std::unexpected("crop selection was invalid");
  const toolkit::CropSelection s = held_selection(shown, page.quarter_turns);
  if (!needed_bytes(page)) return std::unexpected(kIncomplete);
  const double w = page.width;
  const double h = page.height;
  auto floor_to = [](double v) { return static_cast<std::uint32_t>(std::floor(v)); };
  auto ceil_to = [](double v) { return static_cast<std::uint32_t>(std::ceil(v)); };
  auto less = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0u; };
  // Starts are capped at 95 % and ends raised to 5 %, so a selection always spans some pixels.
  // Starts round down and ends round up, so partly covered pixels are kept. For example, width
  // 1000 with left 0.1 and right 0.5 gives x0 100 and x1 500.
  const std::uint32_t x0 = floor_to(std::min(s.left, 0.95) * w);
  const std::uint32_t y0 = floor_to(std::min(s.top, 0.95) * h);
  const std::uint32_t x1 = ceil_to(std::min(std::max(s.right, 0.05), 1.0) * w);
  const std::uint32_t y1 = ceil_to(std::min(std::max(s.bottom, 0.05), 1.0) * h);
  // less never goes below zero. The width is at least one pixel and at most what lies right of x0;
  // in the example it is 500 - 100 = 400 columns.
  const std::uint32_t cw = std::min(std::max(less(x1, x0), 1u), less(page.width, x0));
  const std::uint32_t ch = std::min(std::max(less(y1, y0), 1u), less(page.height, y0));
  // This happens only when nothing lies right of or below the start, as on a page of zero width or
  // height.
  if (cw == 0 || ch == 0) return std::unexpected("crop selection was invalid");
  const std::size_t step = imaging::bytes_per_pixel(page.format);
  std::vector<std::uint8_t> cropped(std::size_t{cw} * ch * step);
  for (std::uint32_t row = 0; row < ch; ++row) {
    // Each kept row starts x0 pixels into source row y0 + row and is copied as one block.
    const std::size_t from = ((std::size_t{y0} + row) * page.width + x0) * step;
    std::memcpy(cropped.data() + std::size_t{row} * cw * step, page.pixels->data() + from,
                std::size_t{cw} * step);
  }
  return commit(page, cw, ch, std::move(cropped),
                "Text recognition needs updating after cropping.");
}

}  // namespace vantry::scanning
