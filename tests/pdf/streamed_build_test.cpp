#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "page_fixtures.h"
#include "pdf/writer.h"

namespace {

std::vector<pdf::PageRecord> usable_pages() {
  std::vector<pdf::PageRecord> pages;
  for (std::uint32_t i = 0; i < 9; ++i) {
    if (i % 3 == 1) {
      pages.push_back(pdf_test::make_gray_page(70 + i * 5, 50, i == 4, pdf::PixelLayout::kGray));
    } else {
      const auto layout = i % 3 == 0 ? pdf::PixelLayout::kRgb : pdf::PixelLayout::kRgba;
      pages.push_back(pdf_test::make_page(80 + i * 11, 60, "page text", layout, i));
    }
  }
  return pages;
}

pdf::BuildOptions fixed_options(unsigned threads, pdf::Quality quality) {
  pdf::BuildOptions options{.threads = threads, .quality = quality, .info = {}};
  options.info.title = "streamed";
  options.info.created = 1'700'000'000;
  return options;
}

// Hands out copies of the given pages whose pixel buffers count themselves
// while alive, so the test sees how many pages the build holds at once.
class CountingLoader {
 public:
  explicit CountingLoader(const std::vector<pdf::PageRecord>& pages) : pages_(pages) {}

  std::optional<pdf::PageRecord> operator()(std::size_t index) {
    pdf::PageRecord page = pages_[index];
    const int now = ++alive_;
    int seen = most_;
    while (now > seen && !most_.compare_exchange_weak(seen, now)) {
    }
    auto* copy = new std::vector<std::uint8_t>(*pages_[index].pixels);
    page.pixels = std::shared_ptr<const std::vector<std::uint8_t>>(
        copy, [this](const std::vector<std::uint8_t>* gone) {
          delete gone;
          --alive_;
        });
    return page;
  }

  int most() const { return most_; }
  int alive() const { return alive_; }

 private:
  const std::vector<pdf::PageRecord>& pages_;
  std::atomic<int> alive_ = 0;
  std::atomic<int> most_ = 0;
};

TEST(StreamedBuild, GivesTheBytesOfTheWholeListAndHoldsOnePageAThread) {
  const auto pages = usable_pages();
  for (const auto quality : {pdf::Quality::kStandard, pdf::Quality::kLossless}) {
    const auto whole = pdf::build_document(pages, fixed_options(1, quality));
    for (const unsigned threads : {1u, 2u, 3u}) {
      CountingLoader loader(pages);
      const auto streamed =
          pdf::build_document(pages.size(), std::ref(loader), fixed_options(threads, quality));
      ASSERT_TRUE(streamed.has_value()) << threads;
      EXPECT_EQ(*streamed, whole) << threads << " threads";
      EXPECT_GE(loader.most(), 1);
      EXPECT_LE(loader.most(), static_cast<int>(threads)) << "pages held at once";
      EXPECT_EQ(loader.alive(), 0) << "every page let go of";
    }
  }
}

TEST(StreamedBuild, StopsOnAMissingOrUnusablePage) {
  const auto pages = usable_pages();
  struct Case {
    const char* name;
    std::size_t bad;
    bool missing;
  };
  for (const Case c : {Case{"first missing", 0, true}, Case{"last missing", 8, true},
                       Case{"middle unusable", 4, false}}) {
    for (const unsigned threads : {1u, 2u}) {
      const pdf::PageLoader load = [&](std::size_t index) -> std::optional<pdf::PageRecord> {
        if (index != c.bad) return pages[index];
        if (c.missing) return std::nullopt;
        pdf::PageRecord broken = pages[index];
        broken.width += 1;  // no longer matches its buffer
        return broken;
      };
      EXPECT_FALSE(pdf::build_document(pages.size(), load, fixed_options(threads, {})))
          << c.name << ", " << threads << " threads";
    }
  }
}

TEST(StreamedBuild, NoPagesGivesAnEmptyDocument) {
  const pdf::PageLoader never = [](std::size_t) -> std::optional<pdf::PageRecord> {
    ADD_FAILURE() << "no page to load";
    return std::nullopt;
  };
  const auto streamed = pdf::build_document(0, never, fixed_options(2, {}));
  ASSERT_TRUE(streamed.has_value());
  EXPECT_EQ(*streamed, pdf::build_document({}, fixed_options(1, {})));
}

}  // namespace
