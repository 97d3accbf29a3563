#include "pdf/page_compression.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "page_fixtures.h"
#include "pdf_file.h"

namespace {

std::vector<pdf::PageRecord> mixed_pages() {
  std::vector<pdf::PageRecord> pages;
  for (std::uint32_t i = 0; i < 7; ++i) {
    pages.push_back(pdf_test::make_page(90 + i * 17, 60, std::nullopt,
                                        i % 3 == 0 ? pdf::PixelLayout::kRgba : pdf::PixelLayout::kRgb, i));
  }
  pages[2].width = 0;
  pages[5].pixels.reset();
  return pages;
}

TEST(CompressPages, DeliversUsablePagesInInputOrder) {
  const auto pages = mixed_pages();
  for (const unsigned threads : {1u, 2u, 4u}) {
    std::vector<std::size_t> order;
    pdf::compress_pages(pages, threads, [&](std::size_t index, const pdf::EncodedImage& image) {
      order.push_back(index);
      const auto rgb = pdf_test::rgb_of(pages[index]);
      EXPECT_EQ(image.kind, pdf::ImageKind::kRgb);
      const std::size_t row = std::size_t{pages[index].width} * 3;
      const auto rows = pdf_test::inflate(
          {reinterpret_cast<const char*>(image.zlib.data()), image.zlib.size()}, rgb.size() + rgb.size() / row);
      EXPECT_EQ(pdf_test::unpredict(rows, row, 3), rgb);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 3, 4, 6})) << threads << " threads";
  }
}

TEST(CompressPages, AFailingSinkStopsTheWorkAndReachesTheCaller) {
  const auto pages = mixed_pages();
  for (const unsigned threads : {1u, 3u}) {
    std::size_t calls = 0;
    const auto failing_sink = [&](std::size_t, const pdf::EncodedImage&) {
      if (++calls == 2) throw std::runtime_error("disk full");
    };
    EXPECT_THROW(pdf::compress_pages(pages, threads, failing_sink), std::runtime_error);
    EXPECT_EQ(calls, 2u) << threads << " threads";  // no page after the failure
  }
}

}  // namespace
