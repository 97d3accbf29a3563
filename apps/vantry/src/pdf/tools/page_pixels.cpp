/*
 * Turns decoded pictures into the pixel buffers a PageRecord holds, and gives back their luma for
 * recognition. take_pixels and decode_pixels set width, height, layout and a shared, immutable
 * pixel vector: grey when every pixel's red, green and blue agree, otherwise packed RGB with alpha
 * dropped. luma_of reads a record in grey, RGB or RGBA layout and returns an 8-bit grey image
 * through imaging::to_luma, converting RGB pages band by band.
 */
#include "pdf/tools/page_pixels.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

#include "imaging/decode.h"
#include "imaging/luma.h"

namespace pdf_tool {

namespace {

// Only the three colour bytes of each four-byte pixel are compared, so alpha never makes a picture
// colour; an empty buffer counts as grey, and i + 3 < size stops before a trailing partial pixel.
bool is_grey(const std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2]) return false;
  }
  return true;
}

// Copies the first `kept` channels of each RGBA pixel: 1 keeps red, equal to green and blue on a
// grey picture; 3 keeps RGB. For two pixels and kept 3, out has 6 bytes, out[3i + c] taken from
// rgba[4i + c].
std::vector<std::uint8_t> keep_channels(const std::vector<std::uint8_t>& rgba, std::size_t kept) {
  const std::size_t count = rgba.size() / 4;
  std::vector<std::uint8_t> out(count * kept);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < kept; ++c) out[kept * i + c] = rgba[4 * i + c];
  }
  return out;
}

}  // namespace

void take_pixels(imaging::RgbaImage&& image, pdf::PageRecord& page) {
  // Moving into a local makes the RGBA buffer die on return, whatever the caller still holds in
  // its own variable.
  const imaging::RgbaImage decoded = std::move(image);  // freed on return
  const bool grey = is_grey(decoded.pixels);
  page.width = decoded.width;
  page.height = decoded.height;
  page.layout = grey ? pdf::PixelLayout::kGray : pdf::PixelLayout::kRgb;
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(
      keep_channels(decoded.pixels, grey ? 1 : 3));
}

std::expected<void, std::string> decode_pixels(std::span<const std::uint8_t> encoded,
                                               pdf::PageRecord& page) {
  // Nothing comes back for a file that is not 8-bit grey; an error when such a file fails to
  // decode; otherwise the grey bytes are moved into the record without a copy.
  if (auto gray = imaging::decode_if_gray(encoded)) {
    if (!*gray) return std::unexpected((*gray).error().message);
    page.width = (*gray)->width;
    page.height = (*gray)->height;
    page.layout = pdf::PixelLayout::kGray;
    page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move((*gray)->pixels));
    return {};
  }
  auto image = imaging::decode(encoded);
  if (!image) return std::unexpected(image.error().message);
  take_pixels(std::move(*image), page);
  return {};
}

imaging::GrayImage luma_of(const pdf::PageRecord& page) {
  const std::vector<std::uint8_t>& pixels = *page.pixels;
  const auto view = [&](imaging::PixelFormat format, std::span<const std::uint8_t> bytes,
                        std::uint32_t rows) {
    // The row count is a parameter so that one lambda serves a whole page or a single band.
    return *imaging::to_luma(imaging::ImageView(page.width, rows, format, bytes));
  };
  if (page.layout == pdf::PixelLayout::kGray) {
    return view(imaging::PixelFormat::kGray8, pixels, page.height);
  }
  if (page.layout == pdf::PixelLayout::kRgba) {
    return view(imaging::PixelFormat::kRgba8, pixels, page.height);
  }
  // RGB goes through RGBA a band of rows at a time, so the rounding is
  // imaging's own and no full RGBA copy is made.
  imaging::GrayImage gray{page.width, page.height, {}};
  // The result is sized for the whole page at once; each band then writes its rows at offset width
  // * top.
  gray.pixels.resize(std::size_t{page.width} * page.height);
  // Bands of 64 rows bound the reused scratch buffer to width * 64 * 4 bytes; a height of 150
  // gives bands of 64, 64 and 22 rows.
  constexpr std::uint32_t kBand = 64;
  std::vector<std::uint8_t> rgba;
  for (std::uint32_t top = 0; top < page.height; top += kBand) {
    const std::uint32_t rows = std::min(kBand, page.height - top);
    const std::size_t count = std::size_t{page.width} * rows;
    // RGB rows are width * 3 bytes long, so the band's first pixel starts at width * top * 3.
    const std::uint8_t* src = pixels.data() + std::size_t{page.width} * top * 3;
    rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
      rgba[4 * i] = src[3 * i];
      rgba[4 * i + 1] = src[3 * i + 1];
      rgba[4 * i + 2] = src[3 * i + 2];
      // Alpha 255 makes every pixel fully opaque.
      rgba[4 * i + 3] = 255;
    }
    const imaging::GrayImage band = view(imaging::PixelFormat::kRgba8, rgba, rows);
    std::copy(band.pixels.begin(), band.pixels.end(),
              gray.pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t{page.width} * top));
  }
  return gray;
}

}  // namespace pdf_tool
