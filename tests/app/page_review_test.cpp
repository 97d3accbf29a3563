// The review of scanned pages: moving between them, their order, removing
// and restoring one, turning, cropping and copying its text.
#include <gtest/gtest.h>

#include "scan_flow_fixture.h"
#include "toolkit/clipboard.h"

namespace vantry {
namespace {

using testing::page_named;
using testing::ScanFlowTest;

// The selection stops at either end, a move swaps the page with its neighbour and the selection
// follows it, and deleting selects the page that took its place or the new last page.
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
    // Before each message the crop is set and the current page is cleared, so the checks show that
    // every message reloads the page and resets the crop.
    root->crop_selection->set({0.2, 0.2, 0.8, 0.8});
    root->current_page.reset();
    handle(*root, c.message);
    EXPECT_EQ(page_texts(), c.order);
    EXPECT_EQ(root->page_index, c.index);
    ASSERT_TRUE(root->current_page.has_value());
    // The loaded page must be the one at the new index, e.g. after moving c earlier it is c at
    // index 1.
    EXPECT_EQ(current_text(), c.order[c.index]);
    EXPECT_EQ(root->crop_selection->get(), toolkit::CropSelection{});
  }
}

TEST_F(ScanFlowTest, ARemovedPageComesBackWhereItWasWithUndo) {
  scan_pages({"a", "b", "c"});
  // Page b at index 1 is removed so the test can check that undo puts it back in the middle, not
  // at the end.
  handle(*root, ShowPage{1});
  EXPECT_EQ(current_text(), "b");
  handle(*root, DeletePage{});
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(shows("Page 2 removed"));
  ASSERT_TRUE(press("vantry.notice.undo"));
  // The press only queues the undo; step() handles it before the order is checked.
  step();
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(current_text(), "b");
  EXPECT_FALSE(root->notice.has_value());
  // With nothing left to restore, a second undo leaves the three pages as they are.
  handle(*root, UndoDelete{});  // nothing more to put back
  EXPECT_EQ(page_texts().size(), 3u);
}

TEST_F(ScanFlowTest, TheStripShowsEveryPageWithItsStateAndSelectsOne) {
  scan_pages({"a", "b", "c", "d", "e"});
  // Each flag adds its own note to that page's label in the strip, as the table below expects.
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
  // The selected page, index 4, is the one drawn with the primary style.
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.page.5")->style,
            toolkit::ButtonStyle::Primary);
  ASSERT_TRUE(press("vantry.scan.page.2"));
  step();
  EXPECT_EQ(root->page_index, 1u);
  EXPECT_TRUE(shows("Looks blank"));
  ASSERT_TRUE(press("vantry.scan.remove-blank"));
  step();
  // Removing blanks drops only page b, the one marked as looking blank, and the notice gives the
  // count.
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_EQ(root->notice->title, "Removed 1 blank page");
  ASSERT_TRUE(press("vantry.scan.reverse-backs"));
  step();
  // The four pages a, c, d, e come back as a, e, c, d: the first half a, c interleaved with the
  // second half reversed, e, d.
  EXPECT_EQ(page_texts(), (std::vector<std::string>{"a", "e", "c", "d"}));
  handle(*root, DeletePage{});  // three pages: no pairs of sides
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.reverse-backs"), nullptr);
  // With an odd number of pages the button is gone, and the message sent anyway ends in a failure
  // notice instead of changing the order.
  handle(*root, ReverseBackSides{});
  EXPECT_EQ(root->notice->title, "Could not put the back sides in place");
}

TEST_F(ScanFlowTest, DeletingTheOnlyPageReturnsToTheSetup) {
  scan_pages({"only"});
  // Deleting the only page leaves an empty list with index 0 and no current page, and the view
  // goes back to the scan setup.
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
  // The old notice and a crop selection are set first so the test can check what the edit clears
  // and what it keeps.
  handle(*root, RotatePage{});
  // The turn runs beside the interface thread; until it ends the page is
  // as it was and says it is being changed.
  EXPECT_EQ(runner->names().back(), "orva-edit-scanned-page");
  // Until the job runs, the page keeps its old width of 40 and the rotate button is hidden, so a
  // second turn cannot start.
  EXPECT_EQ(root->pages[0].width, 40u);
  EXPECT_TRUE(shows("Changing this page…"));
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.rotate"), nullptr);
  run_jobs("orva-edit-scanned-page");
  EXPECT_EQ(root->pages[0].width, 60u);
  EXPECT_FALSE(root->notice.has_value());
  // Rotation keeps the crop selection as it was but clears the notice, and it marks the recognized
  // text as out of date.
  EXPECT_EQ(root->crop_selection->get(), (toolkit::CropSelection{0.1, 0.1, 0.9, 0.9}));
  EXPECT_TRUE(shows("Text recognition needs updating after rotation."));
  EXPECT_NE(toolkit::find_button(*root->content, "vantry.scan.recognize"), nullptr);
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.copy-text"), nullptr);
  edit(ApplyCrop{});
  // Cropping 0.1 to 0.9 keeps 80 % of the width of 60, which is 48, and then the selection is
  // reset to the whole page.
  EXPECT_EQ(root->pages[0].width, 48u);
  EXPECT_EQ(root->crop_selection->get(), toolkit::CropSelection{});
  EXPECT_TRUE(shows("Text recognition needs updating after cropping."));
}

TEST_F(ScanFlowTest, AnUntouchedOrInvalidCropChangesNothingOrSaysWhy) {
  scan_pages({"words"});
  auto* before = root->content.get();
  handle(*root, ApplyCrop{});
  // The same content pointer shows that an untouched crop did not even rebuild the view.
  EXPECT_EQ(root->content.get(), before);  // not even a rebuild
  // A selection starting at 0.96 is refused with a reason, and both the page and the selection are
  // left as they were.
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
  // The hook catches what would go to the clipboard; it is removed at the end so later tests do
  // not write into this local.
  toolkit::text_selection::set_clipboard_hook(
      [&copied](const std::string& text) { copied = text; });
  const std::string long_text(1000, 'x');
  scan_pages({long_text.c_str()});
  ASSERT_TRUE(press("vantry.scan.copy-text"));
  step();
  EXPECT_EQ(copied, long_text);
  EXPECT_EQ(root->notice->title, "Text copied");
  // The clipboard gets all 1000 characters, while the view is only checked to hold a run of 320 of
  // them.
  EXPECT_TRUE(shows(std::string(320, 'x')));
  copied.clear();
  // Text made only of spaces counts as no text: no copy button, no heading, and CopyText copies
  // nothing.
  scan_pages({"   "});
  EXPECT_EQ(toolkit::find_button(*root->content, "vantry.scan.copy-text"), nullptr);
  EXPECT_FALSE(shows("Recognized text"));
  handle(*root, CopyText{});
  EXPECT_TRUE(copied.empty());
  toolkit::text_selection::set_clipboard_hook(nullptr);
}

TEST_F(ScanFlowTest, TheReviewShowsThePagesFactsAndOnlyTheMovesThatExist) {
  scan_pages({"a", "b", "c"});
  struct Case {
    std::size_t index;
    std::vector<std::string> buttons;
  };
  // Previous and move-earlier appear only after the first page, and next and move-later only
  // before the last page.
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
    // The view is rebuilt by hand after setting the index and page, so the buttons checked belong
    // to that position.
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

}  // namespace
}  // namespace vantry
