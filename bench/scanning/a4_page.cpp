#include "a4_page.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "imaging/png.h"
#include "scan_page.h"

namespace vantry::bench {

ScannedPage noisy_a4_page(std::uint32_t seed) {
  auto record = pdf_bench::make_scan_page(300, seed, pdf::PixelLayout::kRgba);
  // The PNG writer takes an owned picture; the copy is made once, outside
  // every timed region.
  const imaging::RgbaImage image{record.width, record.height, *record.pixels};
  auto png = imaging::encode_png(image);
  if (!png) {
    std::fprintf(stderr, "could not encode the benchmark page: %s\n", png.error().message.c_str());
    std::exit(1);
  }
  ScannedPage page;
  page.status = "Recognized 0 words.";
  page.language = "English";
  page.width = record.width;
  page.height = record.height;
  page.pixels = std::move(record.pixels);
  page.encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(*png));
  return page;
}

std::size_t page_bytes(const ScannedPage& page) {
  std::size_t bytes = 0;
  if (page.pixels) bytes += page.pixels->size();
  if (page.encoded) bytes += page.encoded->size();
  return bytes;
}

}  // namespace vantry::bench
