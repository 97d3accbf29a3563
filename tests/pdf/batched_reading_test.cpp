// vantry-pdf reads its pages a batch to an engine run: the document has the
// bytes of pages read one at a time, whatever the thread count, and a page
// fed in turned is loaded again and read upright within its batch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "imaging/decode.h"
#include "imaging/luma.h"
#include "ocr/quarter_turn.h"
#include "pdf/tools/searchable_pdf.h"
#include "word_order.h"

namespace {

// The top third of the committed text page: enough lines to tell which way
// up it lies, and a third of the engine's time.
imaging::GrayImage text_page_picture() {
  std::ifstream in(std::filesystem::path(VANTRY_TEST_PAGES) / "text.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto decoded = imaging::decode(bytes);
  if (!decoded) return {};
  imaging::GrayImage page = *imaging::to_luma(*decoded);
  page.height /= 3;
  page.pixels.resize(std::size_t{page.width} * page.height);
  return page;
}

pdf::BuildOptions fixed_options(unsigned threads) {
  return {
      .threads = threads, .quality = pdf::Quality::kStandard, .info = {"batched", 1'800'000'000}};
}

TEST(BatchedReading, GivesTheBytesOfPagesReadOneAtATime) {
  const imaging::GrayImage text = text_page_picture();
  ASSERT_GT(text.width, 0u);
  // Upright, fed in sideways, upside down: the last two are read twice.
  const std::vector<pdf::PageRecord> pages = {pdf_test::gray_page(text),
                                              pdf_test::gray_page(ocr::turn_clockwise(text, 1)),
                                              pdf_test::gray_page(ocr::turn_clockwise(text, 2))};
  const std::vector<std::string> names = {"upright", "sideways", "upside down"};
  const auto one_at_a_time = pdf_tool::build_searchable_pdf(pages, names, "eng", fixed_options(1));
  ASSERT_TRUE(one_at_a_time.has_value()) << one_at_a_time.error();
  // One thread reads the three pages in one run, two threads in two.
  for (const unsigned threads : {1u, 2u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::mutex mutex;
    std::map<std::size_t, int> loads;
    const pdf::PageLoader load = [&](std::size_t index) -> std::optional<pdf::PageRecord> {
      std::lock_guard lock(mutex);
      ++loads[index];
      return pages[index];
    };
    const auto batched =
        pdf_tool::build_searchable_pdf(pages.size(), load, names, "eng", fixed_options(threads));
    ASSERT_TRUE(batched.has_value()) << batched.error();
    EXPECT_TRUE(*batched == *one_at_a_time) << "the same bytes";
    EXPECT_EQ(loads, (std::map<std::size_t, int>{{0, 1}, {1, 2}, {2, 2}}))
        << "only turned pages are loaded again";
  }
}

TEST(BatchedReading, AFailingBatchNamesItsPage) {
  const imaging::GrayImage blank{64, 64, std::vector<std::uint8_t>(64 * 64, 255)};
  const std::vector<pdf::PageRecord> pages(3, pdf_test::gray_page(blank));
  const pdf::PageLoader load = [&](std::size_t index) -> std::optional<pdf::PageRecord> {
    return pages[index];
  };
  const auto failed =
      pdf_tool::build_searchable_pdf(pages.size(), load, {"a", "b", "c"}, "xyz", fixed_options(1));
  ASSERT_FALSE(failed.has_value());
  EXPECT_TRUE(failed.error().starts_with("cannot recognise a: EngineFailed")) << failed.error();
}

}  // namespace
