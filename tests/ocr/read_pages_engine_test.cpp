// Several prepared pages read in one run of the real tesseract program:
// each page's reading is the one it gets read alone.
#include <gtest/gtest.h>

#include "engine_environment.h"
#include "imaging/luma.h"
#include "ocr/prepared_page.h"
#include "ocr/recognize.h"
#include "ocr/skew.h"
#include "rendered_page.h"

namespace ocr {
namespace {

class ReadPagesWithEngine : public testing::EngineEnvironment {};

// A level page, a blank page (no words), a tilted page and a page of other
// words: the blank one in the middle checks that no page's words slip onto
// the next.
std::vector<imaging::GrayImage> mixed_pages(const std::filesystem::path& scratch) {
  const auto first = testing::render_text_page(
      {"The quick brown fox jumps over the lazy dog.", "Every page is read in one run."}, scratch);
  const auto last = testing::render_text_page(
      {"Quarterly figures for the northern warehouse.", "Deliveries rose by twelve percent."},
      scratch);
  if (!first || !last) return {};
  const imaging::GrayImage level = *imaging::to_luma(*first);
  return {level,
          imaging::GrayImage{level.width, level.height,
                             std::vector<std::uint8_t>(level.pixels.size(), 255)},
          rotate(level, 2.0), *imaging::to_luma(*last)};
}

TEST_F(ReadPagesWithEngine, EachPageOfOneRunReadsAsItDoesAlone) {
  const auto pictures = mixed_pages(root_);
  ASSERT_EQ(pictures.size(), 4u) << "pdftoppm (poppler-utils) is needed";
  std::vector<PreparedPage> pages;
  for (const auto& picture : pictures) {
    auto page = prepare_page(picture);
    ASSERT_TRUE(page.has_value()) << kind_name(page.error());
    pages.push_back(std::move(*page));
  }
  const auto together = read_pages(pages, "eng");
  ASSERT_TRUE(together.has_value()) << kind_name(together.error());
  ASSERT_EQ(together->size(), pages.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(i);
    const auto alone = recognize(pictures[i], "eng");
    ASSERT_TRUE(alone.has_value()) << kind_name(alone.error());
    EXPECT_EQ((*together)[i].words, alone->words);
    EXPECT_EQ((*together)[i].rotation_degrees, alone->rotation_degrees);
    EXPECT_EQ((*together)[i].language, "eng");
  }
  EXPECT_TRUE((*together)[1].words.empty());
  EXPECT_NE((*together)[2].rotation_degrees, 0.0);
  pages.clear();
  EXPECT_TRUE(temp_dir_is_empty()) << "prepared pages and the list are removed";
}

TEST_F(ReadPagesWithEngine, AFailedRunFailsTheWholeBatch) {
  const imaging::GrayImage blank{64, 64, std::vector<std::uint8_t>(64 * 64, 255)};
  std::vector<PreparedPage> pages;
  for (int i = 0; i < 2; ++i) pages.push_back(*prepare_page(blank));
  const auto read = read_pages(pages, "xyz");
  ASSERT_FALSE(read.has_value());
  EXPECT_TRUE(std::holds_alternative<EngineFailed>(read.error())) << kind_name(read.error());
  EXPECT_TRUE(read_pages({}, "eng")->empty());
}

}  // namespace
}  // namespace ocr
