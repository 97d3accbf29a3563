#include <gtest/gtest.h>

#include "root_fixture.h"
#include "toolkit/clipboard.h"

namespace vantry {
namespace {

using testing::RootTest;

ScannedPage page_named(const std::string& text, std::uint32_t width = 40,
                       std::uint32_t height = 60) {
  ScannedPage page;
  page.status = "Recognized 1 words.";
  page.language = "English";
  page.text = text;
  page.encoded = std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end());
  page.pixels =
      std::make_shared<const std::vector<std::uint8_t>>(std::size_t{width} * height * 4, 200);
  page.width = width;
  page.height = height;
  return page;
}

class ScanFlowTest : public RootTest {
 protected:
  // A refreshed root on the scan page with the given pages captured; the
  // last one is under review.
  void scan_pages(std::initializer_list<const char*> texts) {
    make_refreshed_root();
    handle(*root, OpenScan{});
    for (const char* text : texts) handle(*root, ScanFinished{page_named(text)});
  }
  std::vector<std::string> page_texts() const {
    std::vector<std::string> texts;
    for (const auto& page : root->pages) texts.push_back(page.text.value_or(""));
    return texts;
  }
  std::string current_text() const { return root->current_page->text.value_or(""); }
};

TEST_F(ScanFlowTest, OpeningStartsAnEmptyDocumentWithTheFirstScanner) {
  scan_pages({"old"});
  root->notice = Notice{"Text copied", "x", true};
  handle(*root, OpenScan{});
  EXPECT_TRUE(root->pages.empty());
  EXPECT_FALSE(root->current_page.has_value());
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_EQ(root->chosen_scanner, "test:0");
  EXPECT_TRUE(shows("Scan a document"));
  EXPECT_TRUE(shows("No pages captured yet"));
  EXPECT_TRUE(shows("Selected: Test scanner"));
}

TEST_F(ScanFlowTest, AScanRunsOnItsThreadAndAFailureKeepsThePages) {
  scan_pages({"kept"});
  handle(*root, ScanAnother{});
  EXPECT_TRUE(shows("1 page captured — new scans will be added"));
  ASSERT_TRUE(press("vantry.scan.start"));
  step();
  EXPECT_TRUE(root->scanning);
  EXPECT_TRUE(shows("Scanning page…"));
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-scan-document"});
  settle();  // the fake scanner fails
  EXPECT_FALSE(root->scanning);
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not scan this page");
  EXPECT_EQ(page_texts(), std::vector<std::string>{"kept"});
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
}

TEST_F(ScanFlowTest, WithoutAScannerThereIsNothingToStart) {
  service->scanner_list = std::vector<printing::ScannerDevice>{};
  scan_pages({});
  EXPECT_FALSE(root->chosen_scanner.has_value());
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  handle(*root, StartScan{});
  EXPECT_TRUE(runner->jobs.empty());
  EXPECT_TRUE(shows(
      "No scanner is available. Check its cable or network connection, then refresh Vantry."));
}

TEST_F(ScanFlowTest, ALateScanLandsInTheNewDocumentAndOpensItsReview) {
  scan_pages({"old"});
  handle(*root, ScanAnother{});
  handle(*root, StartScan{});
  handle(*root, OpenScan{});
  handle(*root, ShowDashboard{});
  handle(*root, ScanFinished{page_named("late")});
  EXPECT_EQ(page_texts(), std::vector<std::string>{"late"});
  EXPECT_EQ(root->page_index, 0u);
  EXPECT_TRUE(shows("Scanned document"));
  EXPECT_TRUE(shows("Page 1 selected · 1 page total"));
}

TEST_F(ScanFlowTest, NavigationAndOrderKeepTheSelectionInsideTheList) {
  struct Case {
    const char* name;
    std::size_t start;
    AppMessage message;
    std::vector<std::string> order;
    std::size_t index;
  };
  const Case cases[] = {
      {"previous on the first", 0, PreviousPage{}, {"a", "b", "c"}, 0},
      {"next on the last", 2, NextPage{}, {"a", "b", "c"}, 2},
      {"next in the middle", 1, NextPage{}, {"a", "b", "c"}, 2},
      {"move the last earlier", 2, MovePageEarlier{}, {"a", "c", "b"}, 1},
      {"move the first earlier", 0, MovePageEarlier{}, {"a", "b", "c"}, 0},
      {"move the first later", 0, MovePageLater{}, {"b", "a", "c"}, 1},
      {"move the last later", 2, MovePageLater{}, {"a", "b", "c"}, 2},
      {"delete the last", 2, DeletePage{}, {"a", "b"}, 1},
      {"delete the middle", 1, DeletePage{}, {"a", "c"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scan_pages({"a", "b", "c"});
    root->page_index = c.start;
    root->crop_selection->set({0.2, 0.2, 0.8, 0.8});
    root->current_page.reset();
    handle(*root, c.message);
    EXPECT_EQ(page_texts(), c.order);
    EXPECT_EQ(root->page_index, c.index);
    ASSERT_TRUE(root->current_page.has_value());
    EXPECT_EQ(current_text(), c.order[c.index]);
    EXPECT_EQ(root->crop_selection->get(), toolkit::CropSelection{});
  }
}

TEST_F(ScanFlowTest, DeletingTheOnlyPageReturnsToTheSetup) {
  scan_pages({"only"});
  handle(*root, DeletePage{});
  EXPECT_TRUE(root->pages.empty());
  EXPECT_EQ(root->page_index, 0u);
  EXPECT_FALSE(root->current_page.has_value());
  EXPECT_TRUE(shows("Choose the scanner and how this page should look"));
}

TEST_F(ScanFlowTest, RotationAndCropReplaceThePageAndAskForNewText) {
  scan_pages({"words"});
  root->notice = Notice{"Text copied", "x", true};
  root->crop_selection->set({0.1, 0.1, 0.9, 0.9});
  handle(*root, RotatePage{});
  EXPECT_EQ(root->pages[0].width, 60u);
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_EQ(root->crop_selection->get(), (toolkit::CropSelection{0.1, 0.1, 0.9, 0.9}));
  EXPECT_TRUE(shows("Text recognition needs updating after rotation."));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.recognize"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.copy-text"), nullptr);
  handle(*root, ApplyCrop{});
  EXPECT_EQ(root->pages[0].width, 48u);
  EXPECT_EQ(root->crop_selection->get(), toolkit::CropSelection{});
  EXPECT_TRUE(shows("Text recognition needs updating after cropping."));
}

TEST_F(ScanFlowTest, AnUntouchedOrInvalidCropChangesNothingOrSaysWhy) {
  scan_pages({"words"});
  auto* before = root->content.get();
  handle(*root, ApplyCrop{});
  EXPECT_EQ(root->content.get(), before);  // not even a rebuild
  root->crop_selection->set({0.96, 0, 1, 1});
  handle(*root, ApplyCrop{});
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not crop this page");
  EXPECT_EQ(root->notice->detail, "crop selection was invalid");
  EXPECT_EQ(current_text(), "words");
  EXPECT_EQ(root->crop_selection->get(), (toolkit::CropSelection{0.96, 0, 1, 1}));
}

TEST_F(ScanFlowTest, CopyingPutsTheWholeTextOnTheClipboard) {
  std::string copied;
  toolkit::text_selection::set_clipboard_hook(
      [&copied](const std::string& text) { copied = text; });
  const std::string long_text(1000, 'x');
  scan_pages({long_text.c_str()});
  ASSERT_TRUE(press("vantry.scan.copy-text"));
  step();
  EXPECT_EQ(copied, long_text);
  EXPECT_EQ(root->notice->title, "Text copied");
  EXPECT_TRUE(shows(std::string(320, 'x')));
  copied.clear();
  scan_pages({"   "});
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.copy-text"), nullptr);
  EXPECT_FALSE(shows("Recognized text"));
  handle(*root, CopyText{});
  EXPECT_TRUE(copied.empty());
  toolkit::text_selection::set_clipboard_hook(nullptr);
}

TEST_F(ScanFlowTest, RecognitionStartsOnceAndFindsItsPageWhereverItMoved) {
  scan_pages({"a", "b"});
  handle(*root, RotatePage{});
  handle(*root, RecognizePage{});
  handle(*root, RecognizePage{});
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-recognize-scanned-page"});
  EXPECT_TRUE(shows("Updating recognized text…"));
  const auto identity = root->pages[1].encoded;
  handle(*root, MovePageEarlier{});
  handle(*root, NextPage{});
  RecognitionSuccess success{std::string("fresh text"), "Recognized 2 words.", nullptr};
  handle(*root, RecognitionFinished{{identity, success}});
  EXPECT_EQ(root->pages[0].text, "fresh text");
  EXPECT_FALSE(root->pages[0].needs_update);
  EXPECT_FALSE(root->pages[0].recognizing);
  EXPECT_EQ(current_text(), "a");  // the page under review is the other one
}

TEST_F(ScanFlowTest, AResultForARotatedOrDeletedPageIsDropped) {
  for (const bool rotate : {true, false}) {
    scan_pages({"a"});
    handle(*root, RecognizePage{});
    const auto identity = root->pages.empty() ? nullptr : root->pages[0].encoded;
    if (rotate) {
      handle(*root, RotatePage{});
    } else {
      handle(*root, DeletePage{});
    }
    auto* before = root->content.get();
    handle(*root,
           RecognitionFinished{{identity, RecognitionSuccess{std::string("late"), "x", nullptr}}});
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
  handle(*root, RecognitionFinished{{root->pages[0].encoded,
                                     std::string("Text could not be recognized on this page.")}});
  EXPECT_EQ(current_text(), "old");
  EXPECT_FALSE(root->pages[0].recognizing);
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Text was not updated");
  EXPECT_EQ(root->notice->detail, "Text could not be recognized on this page.");
}

TEST_F(ScanFlowTest, TheReviewShowsThePagesFactsAndOnlyTheMovesThatExist) {
  scan_pages({"a", "b", "c"});
  struct Case {
    std::size_t index;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {0, {"vantry.scan.next", "vantry.scan.move-later", "vantry.scan.delete-page"}},
      {1,
       {"vantry.scan.previous", "vantry.scan.next", "vantry.scan.move-earlier",
        "vantry.scan.move-later", "vantry.scan.delete-page"}},
      {2, {"vantry.scan.previous", "vantry.scan.move-earlier", "vantry.scan.delete-page"}},
  };
  for (const auto& c : cases) {
    root->page_index = c.index;
    root->current_page = root->pages[c.index];
    root->show_scan_page();
    std::vector<std::string> moves;
    for (auto* button : toolkit::buttons(*root->content)) {
      if (button->id == "vantry.scan.previous" || button->id == "vantry.scan.next" ||
          button->id.starts_with("vantry.scan.move") || button->id == "vantry.scan.delete-page") {
        moves.push_back(button->id);
      }
    }
    EXPECT_EQ(moves, c.buttons) << c.index;
    EXPECT_TRUE(shows("Page " + std::to_string(c.index + 1) + " of 3"));
    EXPECT_TRUE(shows("Portrait page"));
    EXPECT_TRUE(shows("Reading text as English"));
  }
}

TEST_F(ScanFlowTest, AutomationOpensTheScanPageAndChoosesAScanner) {
  make_refreshed_root();
  const std::string scan_device = std::string("\"scan-device\\u0000") + "pnm:0\"";
  EXPECT_EQ(root->handle_resource_operation(2, "vantry.operation", "\"scan\"").kind,
            toolkit::OperationOutcome::Kind::Handled);
  EXPECT_TRUE(shows("Scan a document"));
  EXPECT_EQ(root->handle_resource_operation(2, "vantry.operation", scan_device).kind,
            toolkit::OperationOutcome::Kind::Handled);
  EXPECT_EQ(root->chosen_scanner, "pnm:0");
  // The four choices are offered to automation under their selection ids.
  auto resources = toolkit::find_control(*root->content, "vantry.scan.language");
  ASSERT_NE(resources, nullptr);
  const auto listed = resources->resources();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].id, "orva.control:vantry.scan.language.select");
  EXPECT_EQ(
      resources
          ->handle_resource_operation(1, "orva.ui.segmented.select",
                                      R"({"control":"vantry.scan.language.select","index":3})")
          .kind,
      toolkit::OperationOutcome::Kind::Handled);
  EXPECT_EQ(root->language_choice->get(), 3u);
}

}  // namespace
}  // namespace vantry
