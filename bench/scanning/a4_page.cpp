/*
 * Turns the shared generator's 300 dpi RGB record into a ScannedPage, moving its pixel buffer
 * across and setting status, language and format.
 */
#include "a4_page.h"

#include <utility>

#include "scan_page.h"

namespace vantry::bench {

ScannedPage noisy_a4_page(std::uint32_t seed) {
  auto record = pdf_bench::make_scan_page(300, seed, pdf::PixelLayout::kRgb);
  ScannedPage page;
  page.status = "Recognized 0 words.";
  page.language = "English";
  page.format = imaging::PixelFormat::kRgb8;
  page.width = record.width;
  page.height = record.height;
  page.pixels = std::move(record.pixels);
  return page;
}

// A page without a pixel buffer counts as zero bytes.
std::size_t page_bytes(const ScannedPage& page) { return page.pixels ? page.pixels->size() : 0; }

}  // namespace vantry::bench
