/*
 * Checks compress_pages, which encodes pages on a given number of worker threads. It hands each
 * usable page to a sink in input order, along with its index, the page as prepared and its encoded
 * image. An optional preparer may fill in each page first, or stop the run by returning false, in
 * which case compress_pages returns false. An exception thrown by the sink ends the work and
 * reaches the caller. Pages without a width or without pixels are skipped.
 */
#include "pdf/page_compression.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "page_fixtures.h"
#include "pdf_file.h"

namespace {

std::vector<pdf::PageRecord> mixed_pages() {
  std::vector<pdf::PageRecord> pages;
  // Seven pages of growing width; pages 0, 3 and 6 are RGBA and the rest RGB. Each page is seeded
  // by its index, so no two pages share bytes.
  for (std::uint32_t i = 0; i < 7; ++i) {
    pages.push_back(
        pdf_test::make_page(90 + i * 17, 60, std::nullopt,
                            i % 3 == 0 ? pdf::PixelLayout::kRgba : pdf::PixelLayout::kRgb, i));
  }
  // Page 2 (no width) and page 5 (no pixels) are unusable, so the sink never sees index 2 or 5.
  pages[2].width = 0;
  pages[5].pixels.reset();
  return pages;
}

TEST(CompressPages, DeliversUsablePagesInInputOrder) {
  const auto pages = mixed_pages();
  for (const unsigned threads : {1u, 2u, 4u}) {
    std::vector<std::size_t> order;
    pdf::compress_pages(
        pages, threads, pdf::Quality::kLossless,
        [&](std::size_t index, const pdf::PageRecord&, const pdf::EncodedImage& image) {
          order.push_back(index);
          // Lossless output is RGB with any alpha dropped. Each compressed row is led by one
          // filter byte, so the inflated size is the sample count plus one byte per row.
          const auto rgb = pdf_test::rgb_of(pages[index]);
          EXPECT_EQ(image.kind, pdf::ImageKind::kRgb);
          const std::size_t row = std::size_t{pages[index].width} * 3;
          const auto rows = pdf_test::inflate(
              {reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size()},
              rgb.size() + rgb.size() / row);
          EXPECT_EQ(pdf_test::unpredict(rows, row, 3), rgb);
        });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 3, 4, 6})) << threads << " threads";
  }
}

TEST(CompressPages, AFailingSinkStopsTheWorkAndReachesTheCaller) {
  const auto pages = mixed_pages();
  for (const unsigned threads : {1u, 3u}) {
    std::size_t calls = 0;
    const auto failing_sink = [&](std::size_t, const pdf::PageRecord&, const pdf::EncodedImage&) {
      // Throws on the second delivered page; the count afterwards shows that the sink was not
      // called again.
      if (++calls == 2) throw std::runtime_error("disk full");
    };
    EXPECT_THROW(pdf::compress_pages(pages, threads, pdf::Quality::kLossless, failing_sink),
                 std::runtime_error);
    EXPECT_EQ(calls, 2u) << threads << " threads";  // no page after the failure
  }
}

TEST(CompressPages, ThePreparerFillsInEachPageOrStopsTheWork) {
  const auto pages = mixed_pages();
  for (const unsigned threads : {1u, 3u}) {
    std::vector<std::string> texts;
    const auto prepare = [&](std::size_t index, pdf::PageRecord& page) {
      page.text = "page " + std::to_string(index);
      page.width = 1;  // not kept: the pixels decide the image
      return true;
    };
    const auto sink = [&](std::size_t index, const pdf::PageRecord& page,
                          const pdf::EncodedImage&) {
      texts.push_back(page.text.value_or(""));
      EXPECT_EQ(page.width, pages[index].width);
    };
    EXPECT_TRUE(pdf::compress_pages(pages, threads, pdf::Quality::kLossless, sink, prepare));
    EXPECT_EQ(texts, (std::vector<std::string>{"page 0", "page 1", "page 3", "page 4", "page 6"}));

    texts.clear();
    // Refusing page 4 makes the run return false. With one thread, pages 0, 1 and 3 are delivered
    // before the refusal. With more threads the refusal may come first, so fewer pages may be
    // delivered.
    const auto refuse_fourth = [&](std::size_t index, pdf::PageRecord&) { return index != 4; };
    EXPECT_FALSE(pdf::compress_pages(pages, threads, pdf::Quality::kLossless, sink, refuse_fourth))
        << threads;
    // Pages 0, 1 and 3 come before the refused one; nothing after it.
    EXPECT_LE(texts.size(), 3u) << threads;
    if (threads == 1) {
      EXPECT_EQ(texts.size(), 3u);
    }
  }
}

// A page slow to prepare, such as one the engine takes long over, must not
// hold up the other worker: it goes on to the pages after, whose bytes wait
// for their turn. Page 0 is held until page 4 is being prepared, which a
// worker that waited for page 0's turn after page 1 would never reach.
TEST(CompressPages, ASlowPageDoesNotHoldUpTheOtherWorker) {
  const auto pages = mixed_pages();
  std::mutex mutex;
  std::condition_variable changed;
  bool page_four_started = false;
  bool gave_up = false;
  // The preparer for page 0 waits until page 4 starts preparing, or gives up after two minutes.
  // The wait releases the mutex, so page 4's preparer can take it, set the flag and signal.
  const auto prepare = [&](std::size_t index, pdf::PageRecord& page) {
    std::unique_lock lock(mutex);
    if (index == 4) {
      page_four_started = true;
      changed.notify_all();
    }
    if (index == 0 &&
        !changed.wait_for(lock, std::chrono::minutes(2), [&] { return page_four_started; })) {
      gave_up = true;
    }
    page.text = "page " + std::to_string(index);
    return true;
  };
  std::vector<std::size_t> order;
  const auto sink = [&](std::size_t index, const pdf::PageRecord& page, const pdf::EncodedImage&) {
    order.push_back(index);
    EXPECT_EQ(page.text, "page " + std::to_string(index));
  };
  EXPECT_TRUE(pdf::compress_pages(pages, 2, pdf::Quality::kLossless, sink, prepare));
  EXPECT_FALSE(gave_up) << "the second worker waited for the first page";
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 3, 4, 6}));
}

}  // namespace
