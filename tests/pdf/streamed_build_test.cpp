/*
 * Checks that pdf::build_document, when it pulls pages one at a time from a loader (and optionally
 * hands them to a batch preparer), gives the same bytes as building from the whole page list. It
 * also checks that the build never holds more loaded pages than it has threads, that it releases
 * every one, and that it stops on a missing or unusable page or a failing preparer step.
 * CountingLoader wraps each loaded pixel buffer in a deleter that counts live buffers.
 * NotingPreparer records, under a mutex, the batches and pages it was given and whether their
 * pixels were present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "page_fixtures.h"
#include "pdf/writer.h"

namespace {

// Nine pages of differing widths: indices 1, 4 and 7 are grey, 0, 3 and 6 are RGB, and 2, 5 and 8
// are RGBA; for example i = 5 gives an RGBA page 80 + 55 = 135 pixels wide.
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

// The title and creation time are fixed so that two builds can be compared byte for byte.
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

  // Copies the record, then swaps its pixel pointer for a fresh copy whose deleter decrements
  // alive_, so alive_ counts exactly the buffers the build still holds.
  std::optional<pdf::PageRecord> operator()(std::size_t index) {
    pdf::PageRecord page = pages_[index];
    const int now = ++alive_;
    // Raises most_ to `now` unless a higher peak is already recorded; on failure
    // compare_exchange_weak reloads `seen`, so the loop ends once most_ is at least `now`.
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
  // Held by reference: the caller's vector must outlive the loader.
  const std::vector<pdf::PageRecord>& pages_;
  std::atomic<int> alive_ = 0;
  std::atomic<int> most_ = 0;
};

TEST(StreamedBuild, GivesTheBytesOfTheWholeListAndHoldsOnePageAThread) {
  const auto pages = usable_pages();
  for (const auto quality : {pdf::Quality::kStandard, pdf::Quality::kLossless}) {
    const auto whole = pdf::build_document(pages, fixed_options(1, quality));
    for (const unsigned threads : {1u, 2u, 3u}) {
      // Passed through std::ref so the build drives this very loader, whose counters are read
      // afterwards; its atomics also make it uncopyable.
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
      // Only index c.bad misbehaves: it gives either no page or a record one pixel wider than its
      // buffer holds.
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
  // With zero pages the loader must never be called; any call fails the test.
  const pdf::PageLoader never = [](std::size_t) -> std::optional<pdf::PageRecord> {
    ADD_FAILURE() << "no page to load";
    return std::nullopt;
  };
  const auto streamed = pdf::build_document(0, never, fixed_options(2, {}));
  ASSERT_TRUE(streamed.has_value());
  EXPECT_EQ(*streamed, pdf::build_document({}, fixed_options(1, {})));
}

// Gives each page the text "words of page N" a batch at a time, and notes
// the batches it was given and whether the pictures were there to look at.
class NotingPreparer {
 public:
  // The first callback sees one page with its pixels and fails only for fail_looking_at_. The
  // second receives a whole batch, gives each page its text, and fails if the batch holds
  // fail_finishing_. Both lock mutex_ because build threads may call them at the same time.
  pdf::BatchPreparer preparer(std::size_t batch_size) {
    return {batch_size,
            [this](std::size_t index, const pdf::PageRecord& page) {
              std::lock_guard lock(mutex_);
              looked_at_.insert(index);
              // Starts true and stays true only if every page looked at had pixels.
              saw_pixels_ = saw_pixels_ && page.pixels != nullptr;
              return index != fail_looking_at_;
            },
            [this](std::span<const std::size_t> indices, std::span<pdf::PageRecord> pages) {
              std::lock_guard lock(mutex_);
              batches_.emplace(indices.begin(), indices.end());
              for (std::size_t i = 0; i < pages.size(); ++i) {
                // Starts false and turns true if any page reaching the finishing step still
                // carries pixels.
                kept_pixels_ = kept_pixels_ || pages[i].pixels != nullptr;
                pages[i].text = "words of page " + std::to_string(indices[i]);
              }
              return std::find(indices.begin(), indices.end(), fail_finishing_) == indices.end();
            }};
  }

  // SIZE_MAX means no failure, since no page index reaches it.
  std::size_t fail_looking_at_ = SIZE_MAX;
  std::size_t fail_finishing_ = SIZE_MAX;
  std::set<std::vector<std::size_t>> batches_;
  std::set<std::size_t> looked_at_;
  bool saw_pixels_ = true;
  bool kept_pixels_ = false;

 private:
  std::mutex mutex_;
};

// For example, count 9 and size 4 give {0,1,2,3}, {4,5,6,7} and {8}; size 20 gives one batch of
// all nine.
std::set<std::vector<std::size_t>> consecutive_batches(std::size_t count, std::size_t size) {
  std::set<std::vector<std::size_t>> batches;
  for (std::size_t first = 0; first < count; first += size) {
    std::vector<std::size_t> batch;
    for (std::size_t i = first; i < std::min(count, first + size); ++i) batch.push_back(i);
    batches.insert(batch);
  }
  return batches;
}

TEST(BatchedBuild, GivesTheBytesOfPageByPageAndHoldsOnePageAThread) {
  const auto pages = usable_pages();
  // The reference build is given the same text the preparer would set, so the batched result must
  // match it exactly.
  std::vector<pdf::PageRecord> with_text = pages;
  for (std::size_t i = 0; i < with_text.size(); ++i)
    with_text[i].text = "words of page " + std::to_string(i);
  const auto whole = pdf::build_document(with_text, fixed_options(1, pdf::Quality::kStandard));
  for (const std::size_t batch_size : {1u, 2u, 4u, 20u}) {
    for (const unsigned threads : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::to_string(batch_size) + " a batch, " + std::to_string(threads) +
                   " threads");
      CountingLoader loader(pages);
      NotingPreparer noting;
      const auto batched =
          pdf::build_document(pages.size(), std::ref(loader), noting.preparer(batch_size),
                              fixed_options(threads, pdf::Quality::kStandard));
      ASSERT_TRUE(batched.has_value());
      EXPECT_EQ(*batched, whole);
      // batches_ is a set, so the order in which batches were finished does not matter.
      EXPECT_EQ(noting.batches_, consecutive_batches(pages.size(), batch_size));
      EXPECT_EQ(noting.looked_at_.size(), pages.size());
      EXPECT_TRUE(noting.saw_pixels_) << "each page is looked at with its picture";
      EXPECT_FALSE(noting.kept_pixels_) << "a batch is finished without its pictures";
      EXPECT_LE(loader.most(), static_cast<int>(threads)) << "pages held at once";
      EXPECT_EQ(loader.alive(), 0) << "every page let go of";
    }
  }
}

TEST(BatchedBuild, StopsWhenAPageCannotBeLookedAtOrItsBatchFinished) {
  const auto pages = usable_pages();
  struct Case {
    const char* name;
    std::size_t fail_looking_at;
    std::size_t fail_finishing;
  };
  for (const Case c : {Case{"looking at the first page", 0, SIZE_MAX},
                       Case{"looking at a middle page", 4, SIZE_MAX},
                       Case{"finishing the last batch", SIZE_MAX, 8}}) {
    for (const unsigned threads : {1u, 2u}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(threads) + " threads");
      CountingLoader loader(pages);
      NotingPreparer noting;
      noting.fail_looking_at_ = c.fail_looking_at;
      noting.fail_finishing_ = c.fail_finishing;
      EXPECT_FALSE(pdf::build_document(pages.size(), std::ref(loader), noting.preparer(3),
                                       fixed_options(threads, {})));
      // Even when the build fails, every loaded page must have been released.
      EXPECT_EQ(loader.alive(), 0);
    }
  }
}

}  // namespace
