// Reading the text of scanned pages beside the interface: at most one page
// per core, results that find their page, and failures that keep the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "scan_flow_fixture.h"

namespace vantry {
namespace {

using testing::page_named;
using testing::ScanFlowTest;

// Pages arrive without text; their reading starts at most one per core, in
// order, and the review can be used meanwhile.
TEST_F(ScanFlowTest, ArrivingPagesAreReadInTheBackgroundAtMostOnePerCore) {
  // Starts a scan with no pages, so every page below arrives through ScanFinished.
  scan_pages({});
  handle(*root, StartScan{});
  // hardware_concurrency() may return 0, so at least one core is assumed.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // Two more pages than cores, each marked as waiting for recognition and without text, so two
  // must wait for a free slot.
  for (std::size_t i = 0; i < cores + 2; ++i) {
    ScannedPage page = page_named("");
    page.text.reset();
    page.recognizing = true;
    page.status = "Recognizing text…";
    handle(*root, ScanFinished{std::move(page)});
  }
  auto readings = [&] {
    const auto names = runner->names();
    return std::count(names.begin(), names.end(), "orva-recognize-scanned-page");
  };
  // Only as many readings start as there are cores.
  EXPECT_EQ(static_cast<std::size_t>(readings()), cores);
  EXPECT_TRUE(shows("Recognizing text…"));
  handle(*root, MovePageEarlier{});  // the review stays usable
  // The result finds its page through the pixels pointer; taking it in frees a slot, so one
  // waiting page starts and the count becomes cores + 1.
  handle(*root, RecognitionFinished{
                    {root->pages[0].pixels,
                     RecognitionSuccess{std::string("read"), "Recognized 1 words.", nullptr}}});
  EXPECT_EQ(root->pages[0].text, "read");
  EXPECT_FALSE(root->pages[0].recognizing);
  EXPECT_EQ(static_cast<std::size_t>(readings()), cores + 1);
}

TEST_F(ScanFlowTest, RecognitionStartsOnceAndFindsItsPageWhereverItMoved) {
  scan_pages({"a", "b"});
  // Rotation marks the page's text as needing an update.
  edit(RotatePage{});
  handle(*root, RecognizePage{});
  handle(*root, RecognizePage{});
  // A second request while recognition is running starts nothing new.
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-recognize-scanned-page"});
  EXPECT_TRUE(shows("Updating recognized text…"));
  // Remembers the page by its pixels, since moving it changes its index but not its pixels.
  const auto identity = root->pages[1].pixels;
  handle(*root, MovePageEarlier{});
  handle(*root, NextPage{});
  RecognitionSuccess success{std::string("fresh text"), "Recognized 2 words.", nullptr};
  handle(*root, RecognitionFinished{{identity, success}});
  EXPECT_EQ(root->pages[0].text, "fresh text");
  EXPECT_FALSE(root->pages[0].needs_update);
  EXPECT_FALSE(root->pages[0].recognizing);
  // The review moved to the other page, so the result went to the moved page and not to the one on
  // screen.
  EXPECT_EQ(current_text(), "a");  // the page under review is the other one
}

TEST_F(ScanFlowTest, AResultForARotatedOrDeletedPageIsDropped) {
  for (const bool rotate : {true, false}) {
    scan_pages({"a"});
    handle(*root, RecognizePage{});
    // An empty page list leaves the identity null.
    const auto identity = root->pages.empty() ? nullptr : root->pages[0].pixels;
    if (rotate) {
      // Rotation gives the page new pixels, so the old identity no longer matches and the result
      // is dropped.
      edit(RotatePage{});
    } else {
      handle(*root, DeletePage{});
    }
    auto* before = root->content.get();
    handle(*root,
           RecognitionFinished{{identity, RecognitionSuccess{std::string("late"), "x", nullptr}}});
    // A dropped result does not rebuild the page.
    EXPECT_EQ(root->content.get(), before);
    if (rotate) {
      EXPECT_EQ(root->pages[0].status, "Text recognition needs updating after rotation.");
      EXPECT_FALSE(root->pages[0].text.has_value());
    }
  }
}

TEST_F(ScanFlowTest, AFailedRecognitionKeepsTheOldTextAndSaysSo) {
  scan_pages({"old"});
  handle(*root, RecognizePage{});
  // A string in place of a success is a failure message: the old text is kept and the message
  // becomes the notice detail.
  handle(*root, RecognitionFinished{{root->pages[0].pixels,
                                     std::string("Text could not be recognized on this page.")}});
  EXPECT_EQ(current_text(), "old");
  EXPECT_FALSE(root->pages[0].recognizing);
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Text was not updated");
  EXPECT_EQ(root->notice->detail, "Text could not be recognized on this page.");
}

}  // namespace
}  // namespace vantry
