#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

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
    // The scanner is asked what it offers; the fake one does not say.
    settle();
    for (const char* text : texts) handle(*root, ScanFinished{page_named(text)});
  }
  std::vector<std::string> page_texts() const {
    std::vector<std::string> texts;
    for (const auto& page : root->pages) texts.push_back(page.text.value_or(""));
    return texts;
  }
  std::string current_text() const { return root->current_page->text.value_or(""); }
};

TEST_F(ScanFlowTest, OpeningKeepsThePagesAndOffersTheirReview) {
  scan_pages({"old"});
  root->notice = Notice{"Text copied", "x", true};
  handle(*root, ShowDashboard{});
  handle(*root, OpenScan{});
  EXPECT_EQ(page_texts(), std::vector<std::string>{"old"});
  EXPECT_FALSE(root->current_page.has_value());
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_EQ(root->chosen_scanner, "test:0");
  EXPECT_TRUE(shows("Scan a document"));
  EXPECT_TRUE(shows("1 page waiting — new scans will be added"));
  EXPECT_TRUE(shows("Selected: Test scanner"));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  ASSERT_TRUE(press("vantry.scan.review"));
  step();
  ASSERT_TRUE(root->current_page.has_value());
  EXPECT_EQ(current_text(), "old");
  EXPECT_TRUE(shows("Scanned document"));
}

TEST_F(ScanFlowTest, AnEmptyDocumentOffersNoReview) {
  scan_pages({});
  EXPECT_TRUE(shows("No pages captured yet"));
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.review"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.new"), nullptr);
}

TEST_F(ScanFlowTest, AScanRunsOnItsThreadAndAFailureKeepsThePages) {
  scan_pages({"kept"});
  handle(*root, ScanAnother{});
  EXPECT_TRUE(shows("1 page waiting — new scans will be added"));
  ASSERT_TRUE(press("vantry.scan.start"));
  step();
  EXPECT_TRUE(root->scanning);
  EXPECT_TRUE(shows("Scanning page 2…"));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.stop"), nullptr);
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

// Start, leave, come back and press Start again: still one scan, and its
// page lands in the document it was started for, with a notice wherever
// the user is and no change of page.
TEST_F(ScanFlowTest, AScanBelongsToItsDocumentAndRunsOnceAtATime) {
  scan_pages({"old"});
  handle(*root, ScanAnother{});
  handle(*root, StartScan{});
  handle(*root, ShowDashboard{});
  handle(*root, OpenScan{});
  EXPECT_TRUE(root->scanning);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.start"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.new"), nullptr);
  handle(*root, StartScan{});
  handle(*root, StartNewDocument{true});
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-scan-document"});
  handle(*root, ShowDashboard{});
  handle(*root, ScanFinished{page_named("late")});
  handle(*root, ScanEnded{printing::ScanStop::done, 1});
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"old", "late"}));
  EXPECT_FALSE(root->current_page.has_value());
  EXPECT_TRUE(shows("Page 2 scanned"));
  ASSERT_TRUE(press("vantry.notice.review"));
  step();
  EXPECT_TRUE(shows("Page 2 selected · 2 pages total"));
  EXPECT_EQ(current_text(), "late");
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

TEST_F(ScanFlowTest, ARemovedPageComesBackWhereItWasWithUndo) {
  scan_pages({"a", "b", "c"});
  handle(*root, ShowPage{1});
  EXPECT_EQ(current_text(), "b");
  handle(*root, DeletePage{});
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(shows("Page 2 removed"));
  ASSERT_TRUE(press("vantry.notice.undo"));
  step();
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(current_text(), "b");
  EXPECT_FALSE(root->notice.has_value());
  handle(*root, UndoDelete{});  // nothing more to put back
  EXPECT_EQ(page_texts().size(), 3u);
}

TEST_F(ScanFlowTest, TheStripShowsEveryPageWithItsStateAndSelectsOne) {
  scan_pages({"a", "b", "c", "d", "e"});
  root->pages[1].looks_blank = true;
  root->pages[2].recognizing = true;
  root->pages[3].needs_update = true;
  handle(*root, ShowPage{4});
  const std::pair<const char*, const char*> labels[] = {
      {"vantry.scan.page.1", "1"},
      {"vantry.scan.page.2", "2 · looks blank"},
      {"vantry.scan.page.3", "3 · recognizing"},
      {"vantry.scan.page.4", "4 · needs update"},
      {"vantry.scan.page.5", "5"},
  };
  for (const auto& [id, label] : labels) {
    auto* button = toolkit::find_button(*root->content, id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->label, label);
  }
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.page.5")->style,
            toolkit::ButtonStyle::Primary);
  ASSERT_TRUE(press("vantry.scan.page.2"));
  step();
  EXPECT_EQ(root->page_index, 1u);
  EXPECT_TRUE(shows("Looks blank"));
  ASSERT_TRUE(press("vantry.scan.remove-blank"));
  step();
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_EQ(root->notice->title, "Removed 1 blank page");
  ASSERT_TRUE(press("vantry.scan.reverse-backs"));
  step();
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "e", "c", "d"}));
  handle(*root, DeletePage{});  // three pages: no pairs of sides
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.reverse-backs"), nullptr);
  handle(*root, ReverseBackSides{});
  EXPECT_EQ(root->notice->title, "Could not put the back sides in place");
}

TEST_F(ScanFlowTest, AScanRunEndsWithWhatTheScannerSaid) {
  struct Case {
    printing::ScanStop stop;
    std::size_t arrived;
    const char* title;
    const char* detail;
  };
  using printing::ScanStop;
  const Case cases[] = {
      {ScanStop::feeder_empty, 0, "The feeder is empty.", "Load the pages and try again."},
      {ScanStop::jammed, 2, "The paper jammed at sheet 3",
       "2 pages read before are kept. Clear the jam, then scan the rest."},
      {ScanStop::cancelled, 1, "Scan cancelled", "1 page read before is kept."},
      {ScanStop::no_two_sided, 0, "This scanner has no two-sided unit",
       "Choose Feeder to scan one side of each sheet."},
      {ScanStop::failed, 0, "Could not scan this page",
       "Check that the scanner is connected and the paper is positioned, then try again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    scan_pages({"earlier"});
    handle(*root, ScanAnother{});
    handle(*root, StartScan{});
    for (std::size_t i = 0; i < c.arrived; ++i) handle(*root, ScanFinished{page_named("new")});
    handle(*root, ScanEnded{c.stop, c.arrived + 1});
    EXPECT_FALSE(root->scanning);
    EXPECT_EQ(root->pages.size(), 1 + c.arrived);
    ASSERT_TRUE(root->notice.has_value());
    EXPECT_EQ(root->notice->title, c.title);
    EXPECT_EQ(root->notice->detail, c.detail);
  }
}

// A failure stays on the setup view until the next scan runs; the review
// of that scan's pages does not repeat it.
TEST_F(ScanFlowTest, AnEarlierFailureIsNotShownOnTheNextSuccessfulScan) {
  scan_pages({});
  handle(*root, StartScan{});
  handle(*root, ScanEnded{printing::ScanStop::no_two_sided, 0});
  EXPECT_TRUE(shows("This scanner has no two-sided unit"));
  handle(*root, StartScan{});
  handle(*root, ScanFinished{page_named("fine")});
  handle(*root, ScanEnded{printing::ScanStop::done, 1});
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_FALSE(shows("This scanner has no two-sided unit"));
}

TEST_F(ScanFlowTest, WhileScanningTheSettingsAreShownNotOfferedAndProgressIsCounted) {
  scan_pages({"one", "two"});
  handle(*root, ScanAnother{});
  handle(*root, StartScan{});
  EXPECT_EQ(toolkit::find_control(*root->content, "vantry.scan.resolution"), nullptr);
  EXPECT_TRUE(shows("Quality: 300 dpi"));
  handle(*root, ChooseScanner{"other:0"});
  EXPECT_EQ(root->chosen_scanner, "test:0");
  handle(*root, ScanProgress{1, 250, 1000});
  EXPECT_TRUE(shows("Scanning page 3…"));
  std::vector<toolkit::ProgressBar*> bars;
  toolkit::walk(*root->content, [&](toolkit::Widget& widget) {
    if (auto* bar = dynamic_cast<toolkit::ProgressBar*>(&widget)) bars.push_back(bar);
  });
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_DOUBLE_EQ(bars[0]->fraction.value_or(-1), 0.25);
  ASSERT_TRUE(press("vantry.scan.stop"));
  step();
  EXPECT_TRUE(root->scan_cancel && root->scan_cancel->load());
  EXPECT_TRUE(shows("Cancelling scan…"));
}

// Pages arrive without text; their reading starts at most one per core, in
// order, and the review can be used meanwhile.
TEST_F(ScanFlowTest, ArrivingPagesAreReadInTheBackgroundAtMostOnePerCore) {
  scan_pages({});
  handle(*root, StartScan{});
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  for (std::size_t i = 0; i < cores + 2; ++i) {
    ScannedPage page = page_named("");
    page.text.reset();
    page.recognizing = true;
    page.status = "Recognizing text…";
    page.encoded =
        std::make_shared<const std::vector<std::uint8_t>>(1, static_cast<std::uint8_t>(i));
    handle(*root, ScanFinished{std::move(page)});
  }
  auto readings = [&] {
    const auto names = runner->names();
    return std::count(names.begin(), names.end(), "orva-recognize-scanned-page");
  };
  EXPECT_EQ(static_cast<std::size_t>(readings()), cores);
  EXPECT_TRUE(shows("Recognizing text…"));
  handle(*root, MovePageEarlier{});  // the review stays usable
  handle(*root, RecognitionFinished{
                    {root->pages[0].encoded,
                     RecognitionSuccess{std::string("read"), "Recognized 1 words.", nullptr}}});
  EXPECT_EQ(root->pages[0].text, "read");
  EXPECT_FALSE(root->pages[0].recognizing);
  EXPECT_EQ(static_cast<std::size_t>(readings()), cores + 1);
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
  // The turn runs beside the interface thread; until it ends the page is
  // as it was and says it is being changed.
  EXPECT_EQ(runner->names().back(), "orva-edit-scanned-page");
  EXPECT_EQ(root->pages[0].width, 40u);
  EXPECT_TRUE(shows("Changing this page…"));
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.rotate"), nullptr);
  run_jobs("orva-edit-scanned-page");
  EXPECT_EQ(root->pages[0].width, 60u);
  EXPECT_FALSE(root->notice.has_value());
  EXPECT_EQ(root->crop_selection->get(), (toolkit::CropSelection{0.1, 0.1, 0.9, 0.9}));
  EXPECT_TRUE(shows("Text recognition needs updating after rotation."));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.recognize"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.copy-text"), nullptr);
  edit(ApplyCrop{});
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
  edit(RotatePage{});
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
      edit(RotatePage{});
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
  // The scanner's choices are offered to automation under their selection ids.
  auto resources = toolkit::find_control(*root->content, "vantry.scan.resolution");
  ASSERT_NE(resources, nullptr);
  const auto listed = resources->resources();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].id, "orva.control:vantry.scan.resolution.select");
  EXPECT_EQ(
      resources
          ->handle_resource_operation(1, "orva.ui.segmented.select",
                                      R"({"control":"vantry.scan.resolution.select","index":2})")
          .kind,
      toolkit::OperationOutcome::Kind::Handled);
  EXPECT_EQ(root->resolution_choice->get(), 2u);
}

// Pages are read in one language or several: English + German reads a
// page of both.
TEST_F(ScanFlowTest, LanguagesAreAddedAndRemoved) {
  make_refreshed_root();
  handle(*root, OpenScan{});
  EXPECT_TRUE(shows("English"));
  EXPECT_EQ(toolkit::find_control(*root->content, "vantry.scan.language.remove.eng"), nullptr);
  auto* add = dynamic_cast<toolkit::Dropdown*>(
      toolkit::find_control(*root->content, "vantry.scan.language.add"));
  ASSERT_NE(add, nullptr);
  ASSERT_EQ(add->options.size(), 3u);  // German, French, Spanish: not English again
  add->choose("deu");
  step();
  EXPECT_EQ(root->scan_languages, (std::vector<std::string>{"eng", "deu"}));
  EXPECT_TRUE(shows("English + German"));
  // Either may go while the other stays; the last one stays.
  ASSERT_NE(toolkit::find_control(*root->content, "vantry.scan.language.remove.eng"), nullptr);
  handle(*root, RemoveLanguage{"eng"});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  handle(*root, RemoveLanguage{"deu"});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  // Only what the engine reads is added, once.
  handle(*root, AddLanguage{"xyz"});
  handle(*root, AddLanguage{"deu"});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  handle(*root, AddLanguage{"eng"});
  handle(*root, StartScan{});
  ASSERT_FALSE(runner->names().empty());
  EXPECT_TRUE(shows("Text language: German + English"));
}

// The engine's list replaces the four; chosen languages it lacks go.
TEST_F(ScanFlowTest, TheEnginesLanguagesAreOffered) {
  make_refreshed_root();
  root->scan_languages = {"spa", "deu"};
  handle(*root, OpenScan{});
  handle(*root, LanguagesListed{{{"eng", "English"}, {"ita", "Italian"}, {"deu", "German"}}});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"deu"});
  auto* add = dynamic_cast<toolkit::Dropdown*>(
      toolkit::find_control(*root->content, "vantry.scan.language.add"));
  ASSERT_NE(add, nullptr);
  std::vector<std::string> names;
  for (const auto& option : add->options) names.push_back(option.label);
  EXPECT_EQ(names, (std::vector<std::string>{"English", "Italian"}));
  // None of the chosen left: English, when the engine reads it.
  root->scan_languages = {"spa"};
  handle(*root, LanguagesListed{{{"eng", "English"}, {"ita", "Italian"}}});
  EXPECT_EQ(root->scan_languages, std::vector<std::string>{"eng"});
  // An engine that cannot say leaves the offer as it was.
  handle(*root, LanguagesListed{});
  EXPECT_EQ(root->offered_languages.size(), 2u);
}

// The Quality, Appearance and Paper source options are the scanner's own
// once it said, and the values chosen carry over to their nearest.
TEST_F(ScanFlowTest, TheScannersOwnOptionsAreOffered) {
  make_refreshed_root();
  handle(*root, OpenScan{});
  ASSERT_EQ(root->chosen_scanner, "test:0");
  auto* quality = dynamic_cast<toolkit::ToggleGroup*>(
      toolkit::find_control(*root->content, "vantry.scan.resolution"));
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->segments, (std::vector<std::string>{"150 dpi", "300 dpi", "600 dpi"}));
  root->colour_choice->set(1);  // Grayscale
  handle(*root, ScannerDescribed{"test:0", printing::ScannerOptions{
                                               printing::ResolutionChoices{1.0, 1200.0, 1.0, {}},
                                               {"Color", "Gray"},
                                               {"Flatbed", "Automatic Document Feeder"}}});
  quality = dynamic_cast<toolkit::ToggleGroup*>(
      toolkit::find_control(*root->content, "vantry.scan.resolution"));
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->segments.size(), 8u);
  EXPECT_EQ(quality->segments[root->resolution_choice->get()], "300 dpi");
  auto* appearance = dynamic_cast<toolkit::ToggleGroup*>(
      toolkit::find_control(*root->content, "vantry.scan.color"));
  ASSERT_NE(appearance, nullptr);
  EXPECT_EQ(appearance->segments, (std::vector<std::string>{"Color", "Grayscale"}));
  EXPECT_EQ(root->colour_choice->get(), 1u);
  root->resolution_choice->set(3);  // 200 dpi
  handle(*root, StartScan{});
  ASSERT_TRUE(root->scanning);
  EXPECT_EQ(root->scanner_values["test:0"].resolution, 200);
  EXPECT_EQ(root->scanner_values["test:0"].mode_name, "Gray");
}

// Each scanner keeps its own values.
TEST_F(ScanFlowTest, EachScannerKeepsItsOwnChoices) {
  make_refreshed_root();
  handle(*root, OpenScan{});
  root->resolution_choice->set(2);
  handle(*root, ChooseScanner{"pnm:0"});
  EXPECT_EQ(root->resolution_choice->get(), 2u);  // carried over
  root->resolution_choice->set(0);
  handle(*root, ChooseScanner{"test:0"});
  EXPECT_EQ(root->resolution_choice->get(), 2u);
  handle(*root, ChooseScanner{"pnm:0"});
  EXPECT_EQ(root->resolution_choice->get(), 0u);
}

}  // namespace
}  // namespace vantry
