#include "scanning/page_edits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "imaging/png.h"

namespace vantry::scanning {

namespace {

constexpr const char* kIncomplete = "scanned page pixels were incomplete";

// The page's pixel count times four, when the buffer holds at least that.
std::optional<std::size_t> needed_bytes(const ScannedPage& page) {
  const std::uint64_t pixels = std::uint64_t{page.width} * page.height;
  if (!page.pixels || pixels > std::numeric_limits<std::size_t>::max() / 4) return std::nullopt;
  const auto bytes = static_cast<std::size_t>(pixels * 4);
  if (page.pixels->size() < bytes) return std::nullopt;
  return bytes;
}

// Encodes the new picture and makes the page from it; the text is gone until
// it is recognised again.
std::expected<ScannedPage, std::string> commit(const ScannedPage& page, imaging::RgbaImage image,
                                               std::string status) {
  auto png = imaging::encode_png(image);
  if (!png) return std::unexpected("could not update the scanned page: " + png.error().message);
  ScannedPage edited = page;
  edited.width = image.width;
  edited.height = image.height;
  edited.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(image.pixels));
  edited.encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(*png));
  edited.text.reset();
  edited.words.reset();
  edited.status = std::move(status);
  edited.needs_update = true;
  edited.recognizing = false;
  edited.saved = false;
  edited.looks_blank = false;
  return edited;
}

}  // namespace

std::expected<ScannedPage, std::string> rotate_page(const ScannedPage& page) {
  if (!needed_bytes(page)) return std::unexpected(kIncomplete);
  const std::uint32_t w = page.width;
  const std::uint32_t h = page.height;
  imaging::RgbaImage turned{h, w, std::vector<std::uint8_t>(std::size_t{w} * h * 4)};
  const std::uint8_t* source = page.pixels->data();
  std::uint8_t* target = turned.pixels.data();
  // Old (x, y) goes to (h - 1 - y, x). Tiles keep both the rows read and the
  // columns written in cache; a plain row walk writes one pixel per column,
  // a whole page row apart.
  constexpr std::uint32_t kTile = 64;
  for (std::uint32_t y0 = 0; y0 < h; y0 += kTile) {
    for (std::uint32_t x0 = 0; x0 < w; x0 += kTile) {
      const std::uint32_t y1 = std::min(h, y0 + kTile);
      const std::uint32_t x1 = std::min(w, x0 + kTile);
      for (std::uint32_t y = y0; y < y1; ++y) {
        const std::uint8_t* row = source + std::size_t{y} * w * 4;
        std::uint8_t* column = target + std::size_t{h - 1 - y} * 4;
        for (std::uint32_t x = x0; x < x1; ++x) {
          std::memcpy(column + std::size_t{x} * h * 4, row + std::size_t{x} * 4, 4);
        }
      }
    }
  }
  return commit(page, std::move(turned), "Text recognition needs updating after rotation.");
}

bool is_valid_selection(const toolkit::CropSelection& s) {
  const bool finite = std::isfinite(s.left) && std::isfinite(s.top) && std::isfinite(s.right) &&
                      std::isfinite(s.bottom);
  return finite && s.bottom - s.top >= 0.05 && s.right - s.left >= 0.05 && s.left >= 0 &&
         s.top >= 0 && s.right <= 1 && s.bottom <= 1;
}

std::expected<ScannedPage, std::string> crop_page(const ScannedPage& page,
                                                  const toolkit::CropSelection& s) {
  if (!is_valid_selection(s)) return std::unexpected("crop selection was invalid");
  if (!needed_bytes(page)) return std::unexpected(kIncomplete);
  const double w = page.width;
  const double h = page.height;
  auto floor_to = [](double v) { return static_cast<std::uint32_t>(std::floor(v)); };
  auto ceil_to = [](double v) { return static_cast<std::uint32_t>(std::ceil(v)); };
  auto less = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b : 0u; };
  const std::uint32_t x0 = floor_to(std::min(s.left, 0.95) * w);
  const std::uint32_t y0 = floor_to(std::min(s.top, 0.95) * h);
  const std::uint32_t x1 = ceil_to(std::min(std::max(s.right, 0.05), 1.0) * w);
  const std::uint32_t y1 = ceil_to(std::min(std::max(s.bottom, 0.05), 1.0) * h);
  const std::uint32_t cw = std::min(std::max(less(x1, x0), 1u), less(page.width, x0));
  const std::uint32_t ch = std::min(std::max(less(y1, y0), 1u), less(page.height, y0));
  if (cw == 0 || ch == 0) return std::unexpected("crop selection was invalid");
  imaging::RgbaImage cropped{cw, ch, std::vector<std::uint8_t>(std::size_t{cw} * ch * 4)};
  for (std::uint32_t row = 0; row < ch; ++row) {
    const std::size_t from = ((std::size_t{y0} + row) * page.width + x0) * 4;
    std::memcpy(cropped.pixels.data() + std::size_t{row} * cw * 4, page.pixels->data() + from,
                std::size_t{cw} * 4);
  }
  return commit(page, std::move(cropped), "Text recognition needs updating after cropping.");
}

}  // namespace vantry::scanning
