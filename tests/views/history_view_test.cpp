/*
 * Checks the history page, which lists finished documents from the snapshot as compact rows, each
 * with a "Print again" button. Each test sets the documents with with_documents or kFailed, builds
 * the page with build_history_page, and checks texts, cards and button ids. Pressing a repeat
 * button yields a RetryJob carrying the document's id.
 */
#include <algorithm>

#include "surface/views/pages.h"
#include "view_test.h"

namespace vantry::views_test {
namespace {

using ::testing::ElementsAre;

class HistoryViewTest : public ViewTest {
 protected:
  toolkit::WidgetBox page() { return build_history_page(*root, *root->snapshot); }
};

// Makes a job with a page total and the text shown for the day it was sent.
PrintJob finished(std::string id, JobState state, std::optional<std::uint32_t> total,
                  std::string submitted) {
  auto document = job(std::move(id), state);
  document.page_total = total;
  document.submitted = std::move(submitted);
  return document;
}

// Each finished document is one row of two lines: its title, then how it
// ended beside its pages, printer and day; "Print again" at the side.
TEST_F(HistoryViewTest, RowsReadStatePagesPrinterAndDay) {
  struct Case {
    PrintJob document;
    const char* title;
    const char* label;
    const char* line;
  };
  // With 1 of 4 pages done the row still reads "4 pages", because a known total is shown in place
  // of the pages done.
  auto part_way = finished("Studio_printer-5", JobState::completed, 4, "Mar 4");
  part_way.pages_completed = 1;
  // Without a total, the pages done are counted.
  auto uncounted = finished("Studio_printer-6", JobState::completed, std::nullopt, "today");
  uncounted.pages_completed = 408;
  // These jobs have no title, so the number after the last hyphen gives "Document N".
  // "Office__Laser-2_-3" is shown as printer "Office Laser 2" and as "Document 3". The counts
  // check that 1 page takes the singular and 0 pages the plural.
  const Case cases[] = {
      {finished("Studio_printer-1", JobState::completed, 3, "yesterday"), "Document 1", "Printed",
       "3 pages, sent to Studio printer, yesterday"},
      {finished("Studio_printer-2", JobState::aborted, std::nullopt, "today"), "Document 2",
       "Did not print", "Page count unavailable, sent to Studio printer, today"},
      {finished("Office__Laser-2_-3", JobState::canceled, 1, "today"), "Document 3", "Canceled",
       "1 page, sent to Office Laser 2, today"},
      {finished("Studio_printer-4", JobState::completed, 0, "today"), "Document 4", "Printed",
       "0 pages, sent to Studio printer, today"},
      {part_way, "Document 5", "Printed", "4 pages, sent to Studio printer, Mar 4"},
      {uncounted, "Document 6", "Printed", "408 pages, sent to Studio printer, today"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    root->snapshot = with_documents({c.document});
    auto built = page();
    auto* card = find_card(*built, c.title);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->compact);
    EXPECT_THAT(toolkit::texts(*card), ElementsAre(c.title, c.label, c.line, "Print again"));
    // The repeat button's id ends with the document id.
    auto* again = toolkit::find_button(*card, "vantry.history.repeat." + c.document.id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->icon, toolkit::Icon::kRefresh);
    EXPECT_EQ(press_for<RetryJob>(again).id, c.document.id);
  }
}

TEST_F(HistoryViewTest, ListsOnlyFinishedDocumentsInOrder) {
  // jobs_in_every_state numbers jobs 1 to 8 in kEveryState order. That makes 5, 6 and 7 the
  // canceled, aborted and completed jobs, the only ones given rows.
  root->snapshot = with_documents(jobs_in_every_state());
  auto built = page();
  EXPECT_TRUE(framed_at(*built, 920));
  EXPECT_THAT(button_ids(*built),
              ElementsAre("vantry.back", "vantry.history.repeat.Studio_printer-5",
                          "vantry.history.repeat.Studio_printer-6",
                          "vantry.history.repeat.Studio_printer-7"));
  EXPECT_EQ(count_cards(*built,
                        {"Other.pdf", "Pending.pdf", "Running.pdf", "Stopped.pdf", "Unknown.pdf"}),
            0u);
  // When finished documents exist, the empty card is absent.
  EXPECT_EQ(find_card(*built, "No completed documents yet"), nullptr);
  // Each document is a compact row.
  const auto cards = all_of<toolkit::Card>(*built);
  // Only the three document rows are compact.
  EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [](auto* c) { return c->compact; }), 3);
}

TEST_F(HistoryViewTest, ActiveDocumentsNeverAppear) {
  root->snapshot = with_documents({job("Studio_printer-1", JobState::processing, "Running.pdf"),
                                   job("Studio_printer-2", JobState::unknown, "Unknown.pdf")});
  auto built = page();
  // Processing and unknown jobs are active, so nothing qualifies and the empty card shows.
  EXPECT_NE(find_card(*built, "No completed documents yet"), nullptr);
  EXPECT_TRUE(toolkit::shows_text(
      *built, "After a document finishes or is canceled, its status will appear here."));
  EXPECT_EQ(count_cards(*built, {"Running.pdf", "Unknown.pdf"}), 0u);
  EXPECT_EQ(toolkit::buttons(*built).size(), 1u);  // only the way back
}

TEST_F(HistoryViewTest, ShowsTheFirstFiftyFinishedDocuments) {
  for (int count : {49, 50, 51, 60}) {
    SCOPED_TRACE(count);
    // Active documents between them take no place among the fifty.
    auto jobs = many_jobs(count, JobState::completed);
    // A pending job at position 10 checks that the cap of fifty counts only finished documents.
    // For 60, buttons for Studio_printer-1 to -50 exist and -51 does not.
    jobs.insert(jobs.begin() + 10, job("Studio_printer-900", JobState::pending));
    root->snapshot = with_documents(jobs);
    auto built = page();
    // Gives 49 for 49 and 50 for 50, 51 and 60.
    const auto shown = std::min(count, 50);
    const auto again = toolkit::buttons(*built);
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](auto* button) { return button->label == "Print again"; }),
              shown);
    EXPECT_NE(toolkit::find_button(*built,
                                   "vantry.history.repeat.Studio_printer-" + std::to_string(shown)),
              nullptr);
    EXPECT_EQ(toolkit::find_button(
                  *built, "vantry.history.repeat.Studio_printer-" + std::to_string(shown + 1)),
              nullptr);
  }
}

TEST_F(HistoryViewTest, MissingDocumentsAreReportedAboveTheEmptyCard) {
  root->snapshot->documents = kFailed;
  // Printers failing as well adds nothing here: the texts after the header hold only the documents
  // notice and the empty card.
  root->snapshot->printers = kFailed;
  auto built = page();
  auto shown = toolkit::texts(*built);
  ASSERT_GE(shown.size(), 7u);
  EXPECT_THAT(
      std::vector(shown.begin() + 3, shown.end()),
      ElementsAre(
          "Print jobs couldn't be checked",
          "Vantry couldn't get documents right now. Your saved devices and documents have not been "
          "removed.",
          "Try again", "No completed documents yet",
          "After a document finishes or is canceled, its status will appear here."));
  EXPECT_EQ(press(*built, "vantry.service.retry")->index(), AppMessage(Refresh{}).index());
}

TEST_F(HistoryViewTest, HeaderLeadsBack) {
  auto built = page();
  const auto shown = toolkit::texts(*built);
  ASSERT_GE(shown.size(), 3u);
  // The first three texts are the page header.
  EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 3),
              ElementsAre("Vantry", "Print history", "Documents retained by your print service"));
  EXPECT_EQ(press(*built, "vantry.back")->index(), AppMessage(ShowDashboard{}).index());
}

}  // namespace
}  // namespace vantry::views_test
