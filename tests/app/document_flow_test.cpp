// The scanned document as the user's work: kept on disk, recovered, emptied
// only when asked, marked saved, and asked about when the window closes.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "root_fixture.h"
#include "scanning/session_files.h"

namespace vantry {
namespace {

namespace fs = std::filesystem;
using testing::RootTest;

// A 4 by 3 gray page of twelve bytes, all set to level, with the given recognized text. pixels is
// a shared_ptr, so copies of the page share one buffer.
ScannedPage page_named(const std::string& text, std::uint8_t level = 200) {
  ScannedPage page;
  page.status = "Recognized 1 words.";
  page.language = "English";
  page.text = text;
  page.format = imaging::PixelFormat::kGray8;
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(4 * 3, level);
  page.width = 4;
  page.height = 3;
  return page;
}

class DocumentFlowTest : public RootTest {
 protected:
  // mkdtemp replaces the Xs in place and creates the directory, so pattern then names it; the
  // keeper's folder is a session folder inside it.
  DocumentFlowTest() {
    std::string pattern = (fs::temp_directory_path() / "vantry-doc-XXXXXX").string();
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = fs::path(pattern) / "session";
    keeper = std::make_shared<scanning::SessionKeeper>(folder);
  }
  // The root is released first and then the keeper, and only then is the temp directory removed,
  // taking any settings file kept next to the session folder with it.
  ~DocumentFlowTest() override {
    root.reset();
    keeper.reset();
    fs::remove_all(folder.parent_path());
  }

  // A live root that keeps its pages in the test's folder.
  void start() {
    // A root with the service, the runner and the test's keeper. Running the startup jobs and then
    // one step brings it to its first page.
    root = std::make_unique<Vantry>(Services{service, runner, {}, {}, false, keeper});
    runner->run_all();
    step();
  }
  void scan(std::initializer_list<const char*> texts) {
    // The scan view is opened first; each text then arrives as one finished scan and becomes one
    // page.
    handle(*root, OpenScan{});
    for (const char* text : texts) handle(*root, ScanFinished{page_named(text)});
  }
  std::vector<std::uint64_t> kept_ids() {
    // Flushes first, so the order read from disk includes every change made so far.
    keeper->flush();
    return scanning::read_order(folder);
  }
  std::vector<std::string> page_texts() const {
    std::vector<std::string> texts;
    for (const auto& page : root->pages) texts.push_back(page.text.value_or(""));
    return texts;
  }

  fs::path folder;
  std::shared_ptr<scanning::SessionKeeper> keeper;
};

// Ids 1, 2, 3 follow scan order. The current page is the last one scanned, c, so moving it earlier
// gives 1, 3, 2. Deleting it then leaves 1, 2 and removes page-3.image.
TEST_F(DocumentFlowTest, PagesAreKeptAsTheyArriveAndChangeOrder) {
  start();
  scan({"a", "b", "c"});
  EXPECT_EQ(kept_ids(), (std::vector<std::uint64_t>{1, 2, 3}));
  handle(*root, MovePageEarlier{});  // c before b
  EXPECT_EQ(kept_ids(), (std::vector<std::uint64_t>{1, 3, 2}));
  handle(*root, DeletePage{});
  EXPECT_EQ(kept_ids(), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_FALSE(fs::exists(folder / "page-3.image"));
}

// The question comes because both pages are unsaved. Keep leaves them, StartNewDocument asks
// again, and confirm empties both the pages and the kept folder.
TEST_F(DocumentFlowTest, ANewDocumentAsksWhilePagesAreUnsavedAndThenEmptiesTheFolder) {
  start();
  scan({"a", "b"});
  handle(*root, OpenScan{});
  ASSERT_TRUE(press("vantry.scan.new"));
  step();
  EXPECT_EQ(page_texts().size(), 2u);
  EXPECT_TRUE(shows("Start a new document? 2 scanned pages are not saved and will be discarded."));
  ASSERT_TRUE(press("vantry.scan.new.keep"));
  step();
  EXPECT_EQ(page_texts().size(), 2u);
  EXPECT_FALSE(shows("Start a new document?"));
  handle(*root, StartNewDocument{});
  ASSERT_TRUE(press("vantry.scan.new.confirm"));
  step();
  EXPECT_TRUE(root->pages.empty());
  EXPECT_TRUE(shows("No pages captured yet"));
  EXPECT_TRUE(kept_ids().empty());
}

TEST_F(DocumentFlowTest, SavedMarksFollowThePageVersionThatWasWritten) {
  start();
  scan({"a", "b"});
  // Records each page id with the pixels that were written, as a real save does.
  std::vector<SavedVersion> written;
  for (const auto& page : root->pages) written.push_back({page.id, page.pixels});
  // Rotating the current page, page 2, after recording means its written pixels no longer match.
  // So only page 1 is marked saved, and only id 2 stays kept.
  edit(RotatePage{});  // page 2 changes while the file is written
  handle(*root,
         DocumentSaved{written, OperationFinished{"Scanned document saved", "Saved x.", true}});
  EXPECT_TRUE(root->pages[0].saved);
  EXPECT_FALSE(root->pages[1].saved);
  EXPECT_EQ(kept_ids(), std::vector<std::uint64_t>{2});
  EXPECT_TRUE(shows("Not saved yet"));
  // A failed save marks nothing.
  handle(*root, DocumentSaved{{{2, root->pages[1].pixels}},
                              OperationFinished{"Could not save scanned document", "x", false}});
  EXPECT_FALSE(root->pages[1].saved);
  // Once every page is saved a new document needs no question, and an edit
  // of a saved page makes it unsaved again.
  handle(*root, DocumentSaved{{{2, root->pages[1].pixels}},
                              OperationFinished{"Scanned document saved", "Saved x.", true}});
  // With every page saved, the kept folder is empty.
  EXPECT_TRUE(kept_ids().empty());
  // Going back to page 1 and rotating it makes it unsaved and kept again.
  handle(*root, PreviousPage{});
  edit(RotatePage{});
  EXPECT_FALSE(root->pages[0].saved);
  EXPECT_EQ(kept_ids(), std::vector<std::uint64_t>{1});
}

TEST_F(DocumentFlowTest, ClosingWithUnsavedPagesAsksAndEachAnswerDoesWhatItSays) {
  start();
  // With no pages, closing needs no question.
  EXPECT_TRUE(root->may_close());
  scan({"a"});
  // With an unsaved page, may_close returns false and raises the question, which shows after the
  // next step.
  EXPECT_FALSE(root->may_close());
  step();
  EXPECT_TRUE(shows("Save your scanned pages?"));
  EXPECT_TRUE(shows("1 scanned page is not saved."));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.quit.save"), nullptr);
  ASSERT_TRUE(press("vantry.quit.stay"));
  step();
  EXPECT_TRUE(shows("Scanned document"));
  EXPECT_FALSE(root->wants_to_close());
  // Asking again raises the question again, and the step below shows it before discard is pressed.
  EXPECT_FALSE(root->may_close());
  step();
  ASSERT_TRUE(press("vantry.quit.discard"));
  step();
  EXPECT_TRUE(root->wants_to_close());
  EXPECT_TRUE(root->may_close());
  EXPECT_TRUE(scanning::read_order(folder).empty());  // flushed before the window closes
}

// A refresh that arrives while the question stands over the queue leaves
// the question where it is; it once replaced it with the queue, whose
// buttons then led nowhere.
TEST_F(DocumentFlowTest, TheCloseQuestionOutlastsARefreshAndStayReturnsToThePageUnderIt) {
  start();
  scan({"a"});
  // The queue is shown under the question so the test can check that stay returns there.
  handle(*root, ShowQueue{});
  EXPECT_FALSE(root->may_close());
  step();
  ASSERT_TRUE(shows("Save your scanned pages?"));
  service->printers->push_back(testing::printer("Lab"));
  // A refresh that brings a new printer must not replace the question.
  handle(*root, Refresh{});
  settle();
  EXPECT_TRUE(shows("Save your scanned pages?"));
  ASSERT_TRUE(press("vantry.quit.stay"));
  step();
  EXPECT_EQ(root->shown, PageKind::queue);
  EXPECT_FALSE(shows("Save your scanned pages?"));
  EXPECT_FALSE(root->showing_scan());
}

TEST_F(DocumentFlowTest, SavingFromTheQuestionClosesOnceEveryPageIsSaved) {
  start();
  scan({"a"});
  EXPECT_FALSE(root->may_close());
  step();
  // Saving every page while the question stands is enough for the window to close.
  handle(*root, DocumentSaved{{{root->pages[0].id, root->pages[0].pixels}},
                              OperationFinished{"Scanned document saved", "Saved x.", true}});
  EXPECT_TRUE(root->wants_to_close());
}

TEST_F(DocumentFlowTest, AStartAfterACrashOffersThePagesAndRestoresThemInOrder) {
  start();
  scan({"first", "second"});
  handle(*root, MovePageEarlier{});
  keeper->flush();
  root.reset();  // the crash: nothing else happens

  start();
  EXPECT_TRUE(shows("Recover 2 scanned pages"));
  scan({"new"});  // pages scanned before recovering are kept too
  // Ids continue after the recovered ones, so the new page is 3, and the kept order is the
  // recovered 2, 1 followed by 3.
  EXPECT_EQ(root->pages.back().id, 3u);
  EXPECT_EQ(kept_ids(), (std::vector<std::uint64_t>{2, 1, 3}));
  handle(*root, ShowDashboard{});
  ASSERT_TRUE(press("vantry.scan.recover"));
  step();
  // Recovery runs as a background job, and settle finishes it.
  EXPECT_EQ(runner->names().back(), "orva-recover-pages");
  settle();
  // The recovered pages go before the new one, in their kept order.
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"second", "first", "new"}));
  EXPECT_EQ(root->notice->title, "Recovered 2 scanned pages");
  EXPECT_TRUE(shows("Page 1 of 3"));
  EXPECT_EQ(kept_ids(), (std::vector<std::uint64_t>{2, 1, 3}));
}

TEST_F(DocumentFlowTest, ADamagedFolderRecoversWhatIsWholeAndSaysHowManyAreMissing) {
  start();
  scan({"first", "second", "third"});
  keeper->flush();
  root.reset();
  // page-2.image is overwritten with a binary PGM header for 4 by 3 but only two pixel bytes, so
  // that page cannot be read.
  std::ofstream(folder / "page-2.image", std::ios::trunc) << "P5\n4 3\n255\nxx";

  start();
  handle(*root, RecoverPages{});
  settle();
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(root->notice->title, "Recovered 2 scanned pages");
  EXPECT_EQ(root->notice->detail, "1 page could not be read and is missing.");
  // A recovery with a page missing is reported as not a success.
  EXPECT_FALSE(root->notice->success);
}

TEST_F(DocumentFlowTest, DiscardingRecoveredPagesEmptiesTheFolder) {
  start();
  scan({"first"});
  keeper->flush();
  root.reset();
  start();
  // Discarding at the offer removes the offer and empties the kept folder.
  ASSERT_TRUE(press("vantry.scan.discard-recovered"));
  step();
  EXPECT_FALSE(shows("Recover 1 scanned page"));
  EXPECT_TRUE(kept_ids().empty());
}

TEST_F(DocumentFlowTest, ScanChoicesAreRememberedBetweenRunsAndADamagedRecordIsSaid) {
  service->scanner_list =
      std::vector<printing::ScannerDevice>{{"test:0", "Test scanner"}, {"pnm:0", "Picture"}};
  // The scan choices live in a file next to the session folder, so each run given this path reads
  // what the previous run wrote.
  const fs::path file = folder.parent_path() / "scan-settings.json";
  auto run_with_memory = [&] {
    root = std::make_unique<Vantry>(Services{service, runner, {}, {}, false, nullptr, file});
    runner->run_all();
    step();
    handle(*root, OpenScan{});
  };
  run_with_memory();
  // With nothing remembered, the first scanner in the list is chosen.
  EXPECT_EQ(root->chosen_scanner, "test:0");
  handle(*root, ChooseScanner{"pnm:0"});
  root->resolution_choice->set(2);
  handle(*root, AddLanguage{"spa"});
  // Starting a scan queues the job that writes the choices; settle lets it finish before the next
  // run.
  handle(*root, StartScan{});
  const auto names = runner->names();
  EXPECT_NE(std::find(names.begin(), names.end(), "orva-keep-scan-choices"), names.end());
  settle();

  run_with_memory();
  EXPECT_EQ(root->chosen_scanner, "pnm:0");
  EXPECT_EQ(root->resolution_choice->get(), 2u);
  // eng stays ahead of the added spa.
  EXPECT_EQ(root->scan_languages, (std::vector<std::string>{"eng", "spa"}));
  EXPECT_FALSE(root->notice.has_value());

  // The JSON is cut off, so the next run falls back to the first scanner and resolution 1, and
  // says once that the settings were reset.
  std::ofstream(file, std::ios::trunc) << "{\"resolution\": 9";
  run_with_memory();
  EXPECT_EQ(root->resolution_choice->get(), 1u);
  EXPECT_EQ(root->chosen_scanner, "test:0");
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Scan settings were reset");
  handle(*root, OpenScan{});
  EXPECT_FALSE(root->notice.has_value());  // said once
}

// "File size" is a choice like the scan's own: a document saved at Small
// makes the next run start at Small, and a scan afterwards keeps it.
TEST_F(DocumentFlowTest, TheFileSizeOfASavedDocumentIsRememberedBetweenRuns) {
  // The fake picker answers the save dialog; it is cleared at the end so later tests do not use
  // it.
  auto picker = std::make_shared<testing::FakePicker>();
  toolkit::portal::set_picker_service(picker);
  const fs::path file = folder.parent_path() / "scan-settings.json";
  auto run_with_memory = [&] {
    root = std::make_unique<Vantry>(Services{service, runner, {}, {}, false, nullptr, file});
    runner->run_all();
    step();
  };
  run_with_memory();
  EXPECT_EQ(root->file_size_choice->get(), 1u);  // Standard
  scan({"page"});
  root->file_size_choice->set(0);  // Small
  handle(*root, SaveDocument{});
  // The picker answers with a path in the temp folder, and step and settle then let the save write
  // small.pdf.
  picker->answer(toolkit::portal::Chosen{folder.parent_path() / "small.pdf"});
  step();
  settle();
  ASSERT_TRUE(fs::exists(folder.parent_path() / "small.pdf"));

  run_with_memory();
  EXPECT_EQ(root->file_size_choice->get(), 0u);
  handle(*root, OpenScan{});
  // A scan writes the record again, and the next run must still read Small from it.
  handle(*root, StartScan{});
  settle();
  run_with_memory();
  EXPECT_EQ(root->file_size_choice->get(), 0u) << "a scan wrote the record without it";
  toolkit::portal::set_picker_service(nullptr);
}

}  // namespace
}  // namespace vantry
