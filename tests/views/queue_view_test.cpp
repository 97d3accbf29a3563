/*
 * Checks the print queue page built from a snapshot's documents. It covers the words, buttons and
 * progress bar each job state gets, the split into active and finished groups, and the in-place
 * cancel question tied to a pending job id. It also covers the caps on listed documents, empty and
 * failed document slots, notices, and the page's top-to-bottom order. The fixture swaps the sample
 * snapshot for one with a document in every state, and tests change that snapshot or its slots
 * before building. Buttons are pressed to read the one message they send, and cards are found by
 * document title.
 */
#include <algorithm>

#include "surface/views/dashboard.h"
#include "surface/views/pages.h"
#include "view_test.h"

namespace vantry::views_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Strings = std::vector<std::string>;

// The sample's printers with one document in every state.
class QueueViewTest : public ViewTest {
 protected:
  // Replaces the sample snapshot before any test body runs, so pages list a document in each state
  // unless a test swaps the snapshot again.
  QueueViewTest() { root->snapshot = with_documents(jobs_in_every_state()); }

  // pending is the job id whose cancel question is open, and notice is an optional banner; both
  // default to none.
  toolkit::WidgetBox page(const std::optional<std::string>& pending = std::nullopt,
                          const std::optional<Notice>& notice = std::nullopt) {
    return build_queue_page(*root, *root->snapshot, pending, notice);
  }
};

// One expected queue card: its document title, its state words, and its button labels and control
// ids in on-screen order.
struct StateRow {
  const char* title;
  const char* label;
  Strings buttons;
  Strings ids;
};

// Which words and buttons each state gets; the order follows kEveryState.
const StateRow kStateRows[] = {
    {"Other.pdf", "Printing", {"Cancel"}, {"vantry.job.cancel"}},
    {"Pending.pdf", "Waiting", {"Hold", "Cancel"}, {"vantry.job.hold", "vantry.job.cancel"}},
    {"Running.pdf", "Printing", {"Cancel"}, {"vantry.job.cancel"}},
    {"Stopped.pdf",
     "Needs attention",
     {"Try again", "Cancel"},
     {"vantry.job.retry", "vantry.job.cancel"}},
    {"Canceled.pdf", "Canceled", {"Try again"}, {"vantry.job.retry"}},
    // An aborted document has ended: the print system refuses to cancel it.
    {"Aborted.pdf", "Could not print", {"Try again"}, {"vantry.job.retry"}},
    {"Done.pdf", "Printed", {}, {}},
    {"Unknown.pdf", "In progress", {"Cancel"}, {"vantry.job.cancel"}},
};

TEST_F(QueueViewTest, EachStateHasItsWordsButtonsAndOnlyPrintingOnesABar) {
  auto built = page();
  for (const auto& row : kStateRows) {
    SCOPED_TRACE(row.title);
    auto* card = find_card(*built, row.title);
    ASSERT_NE(card, nullptr);
    const auto shown = toolkit::texts(*card);
    ASSERT_GE(shown.size(), 3u);
    // Each card's second and third texts are the state words and the printer, time and user line
    // that every sample document shares.
    EXPECT_EQ(shown[1], row.label);
    EXPECT_EQ(shown[2], "Studio printer · today · guest");
    EXPECT_THAT(button_labels(*card), ElementsAreArray(row.buttons));
    EXPECT_THAT(button_ids(*card), ElementsAreArray(row.ids));
    // Waiting, held and stopped documents have no progress to show.
    const bool printing = std::string_view(row.label) == "Printing";
    // Only the cards reading Printing, Other.pdf and Running.pdf, carry a bar.
    EXPECT_EQ(toolkit::count_type(*card, "ProgressBar"), printing ? 1u : 0u);
  }
}

// Documents on their way come first under their heading, then the ended ones.
TEST_F(QueueViewTest, ActiveAndFinishedAreGrouped) {
  auto built = page();
  const auto shown = toolkit::texts(*built);
  // Returns the position of a text on the page, or the end of the list when the text is absent, so
  // a missing text sorts after every present one.
  const auto at = [&](std::string_view text) {
    return std::find(shown.begin(), shown.end(), text) - shown.begin();
  };
  EXPECT_LT(at("On their way"), at("Other.pdf"));
  EXPECT_LT(at("Stopped.pdf"), at("Finished"));
  EXPECT_LT(at("Finished"), at("Canceled.pdf"));
}

// A waiting document says when the printer is why it waits.
TEST_F(QueueViewTest, WaitingBehindAPausedPrinterSaysSo) {
  // Stopping the only printer changes the pending card's plain Waiting into words that name the
  // pause.
  auto paused = printer("Studio_printer", QueueState::stopped);
  root->snapshot->printers = std::vector{paused};
  auto built = page();
  auto* card = find_card(*built, "Pending.pdf");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(toolkit::shows_text(*card, "Waiting — printer paused"));
}

TEST_F(QueueViewTest, ButtonsCarryTheirOwnDocument) {
  auto built = page();
  auto* stopped = find_card(*built, "Stopped.pdf");
  ASSERT_NE(stopped, nullptr);
  // Stopped.pdf is Studio_printer-4. Both of its buttons carry that id: Retry sends RetryJob, and
  // Cancel only sends the request to ask first.
  EXPECT_EQ(press_for<RetryJob>(toolkit::find_button(*stopped, "vantry.job.retry")).id,
            "Studio_printer-4");
  EXPECT_EQ(press_for<AskCancelJob>(toolkit::find_button(*stopped, "vantry.job.cancel")).id,
            "Studio_printer-4");
  // The cards share control ids; the n-th occurrence belongs to the n-th card
  // that has the button.
  EXPECT_EQ(press_for<AskCancelJob>(*built, "vantry.job.cancel", 0).id, "Studio_printer-1");
  // Cancel's first occurrence is on Other.pdf, the first card with Cancel, which is id -1. Retry's
  // first occurrence is Stopped.pdf, so occurrence 1 lands on Canceled.pdf, which is id -5.
  EXPECT_EQ(press_for<RetryJob>(*built, "vantry.job.retry", 1).id, "Studio_printer-5");
}

// The question is asked on the document's own card, naming it, with "Keep"
// and a destructive "Cancel printing".
TEST_F(QueueViewTest, AwaitingDocumentIsAskedAboutInPlace) {
  // Studio_printer-2 is Pending.pdf, so only that card swaps its buttons for Keep and Cancel
  // printing under a warning banner.
  auto built = page("Studio_printer-2");
  auto* pending = find_card(*built, "Pending.pdf");
  ASSERT_NE(pending, nullptr);
  auto* banner = all_of<toolkit::Banner>(*pending).at(0);
  EXPECT_EQ(banner->kind, toolkit::BannerKind::kWarning);
  EXPECT_EQ(banner->title, "Cancel printing “Pending.pdf”?");
  EXPECT_EQ(banner->detail, "It will be removed from the printer. This cannot be undone.");
  EXPECT_THAT(button_labels(*pending), ElementsAre("Keep", "Cancel printing"));
  EXPECT_EQ(toolkit::find_button(*pending, "vantry.job.cancel")->style,
            toolkit::ButtonStyle::Destructive);
  // Inside the question, the cancel id sends CancelJob itself rather than AskCancelJob, and Keep
  // sends KeepJob for the same id.
  EXPECT_EQ(press_for<CancelJob>(toolkit::find_button(*pending, "vantry.job.cancel")).id,
            "Studio_printer-2");
  EXPECT_EQ(press_for<KeepJob>(toolkit::find_button(*pending, "vantry.job.keep")).id,
            "Studio_printer-2");

  // Every other document still asks first.
  auto* running = find_card(*built, "Running.pdf");
  ASSERT_NE(running, nullptr);
  EXPECT_THAT(button_labels(*running), ElementsAre("Cancel"));
  EXPECT_EQ(press_for<AskCancelJob>(toolkit::find_button(*running, "vantry.job.cancel")).id,
            "Studio_printer-3");
  // There is one banner on the whole page, so the question does not spread to other cards.
  EXPECT_EQ(all_of<toolkit::Banner>(*built).size(), 1u);
}

TEST_F(QueueViewTest, QuestionIdsCompareAsExactTextAndVanishWithTheDocument) {
  // A prefix or a different case is another document, and a document no
  // longer listed has nothing left to cancel.
  for (const char* other :
       {"Studio_printer-2 ", "studio_printer-2", "Studio_printer-", "Studio_printer-99"}) {
    SCOPED_TRACE(other);
    auto built = page(other);
    EXPECT_EQ(toolkit::count_type(*built, "Banner"), 0u);
    EXPECT_FALSE(toolkit::shows_text(*built, "Cancel printing"));
  }
}

// A busy server's queue lists its first fifty documents on their way and
// counts the rest, those the print system did not list included.
TEST_F(QueueViewTest, ListsTheFirstFiftyOnTheirWayAndCountsTheRest) {
  struct Case {
    int listed;
    std::size_t unlisted;
    const char* more;
  };
  // At most fifty are shown, and the count is listed minus shown plus unlisted. So 60 and 1 give
  // 10 + 1 = 11, 51 and 0 give one in the singular, and 49 or 50 with none unlisted give no count
  // line.
  const Case cases[] = {
      {49, 0, nullptr},
      {50, 0, nullptr},
      {51, 0, "1 more document is waiting"},
      {50, 4950, "4950 more documents are waiting"},
      {60, 1, "11 more documents are waiting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.listed << " + " << c.unlisted);
    root->snapshot = with_documents(many_jobs(c.listed, JobState::pending));
    root->snapshot->unlisted_active = c.unlisted;
    auto built = page();
    const auto shown = std::min(c.listed, 50);
    // Waiting documents, however many, show no bar.
    EXPECT_EQ(toolkit::count_type(*built, "ProgressBar"), 0u);
    // Document n is the last listed name and n + 1 must be absent, which puts the cut at fifty.
    EXPECT_TRUE(toolkit::shows_text(*built, "Document " + std::to_string(shown)));
    EXPECT_FALSE(toolkit::shows_text(*built, "Document " + std::to_string(shown + 1)));
    const auto texts = toolkit::texts(*built);
    // Matches a count line in the singular or the plural, so an unexpected count also fails the
    // check.
    const bool counted = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
      return text.find(" more document") != std::string::npos;
    });
    EXPECT_EQ(counted, c.more != nullptr);
    if (c.more) {
      EXPECT_TRUE(toolkit::shows_text(*built, c.more));
    }
  }
}

// Of the documents that ended, the newest few follow; the history has more.
TEST_F(QueueViewTest, ListsTheNewestTenFinishedDocuments) {
  // With twelve completed documents, the list stops after Document 10 and leaves two out.
  root->snapshot = with_documents(many_jobs(12, JobState::completed));
  auto built = page();
  EXPECT_TRUE(toolkit::shows_text(*built, "Document 10"));
  EXPECT_FALSE(toolkit::shows_text(*built, "Document 11"));
}

TEST_F(QueueViewTest, EmptyOrMissingDocumentsShowNothingWaiting) {
  struct Case {
    const char* name;
    Slot<printing::PrintJob> documents;
    bool unavailable;
  };
  // An empty list and a failed slot both show the Nothing waiting card; only the failure adds the
  // error card.
  const Case cases[] = {{"empty", std::vector<PrintJob>{}, false}, {"error", kFailed, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root->snapshot->documents = c.documents;
    auto built = page();
    EXPECT_NE(find_card(*built, "Nothing waiting"), nullptr);
    EXPECT_TRUE(toolkit::shows_text(
        *built, "New documents will appear here as soon as an app sends them."));
    EXPECT_EQ(toolkit::count_type(*built, "ProgressBar"), 0u);
    EXPECT_EQ(find_card(*built, "Print jobs couldn't be checked") != nullptr, c.unavailable);
  }
}

TEST_F(QueueViewTest, OnlyMissingDocumentsAreReported) {
  // Failed printers and scanners alone add no retry on this page. Only a failed documents slot
  // does, and its retry sends Refresh.
  root->snapshot->printers = kFailed;
  root->snapshot->scanners = kFailed;
  auto built = page();
  EXPECT_EQ(toolkit::find_button(*built, "vantry.service.retry"), nullptr);
  root->snapshot->documents = kFailed;
  built = page();
  EXPECT_NE(find_card(*built, "Print jobs couldn't be checked"), nullptr);
  EXPECT_EQ(press(*built, "vantry.service.retry")->index(), AppMessage(Refresh{}).index());
}

TEST_F(QueueViewTest, PageReadsTopToBottom) {
  root->snapshot->documents = kFailed;
  // The question id names a document, but with documents failed there is no card to ask on. The
  // single banner is therefore the notice, a success because its third field is true.
  auto built = page("Studio_printer-1",
                    Notice{"Document canceled", "It was removed from the printer.", true});
  EXPECT_TRUE(framed_at(*built, 920));
  const auto shown = toolkit::texts(*built);
  const Strings expected = {"Vantry",
                            "Print queue",
                            "Every document, in one place",
                            "Document canceled",
                            "It was removed from the printer.",
                            "Print jobs couldn't be checked"};
  ASSERT_GE(shown.size(), expected.size());
  // The header, page title and subtitle come first, then the notice's two lines, then the error
  // card, with the empty-state sentence last.
  EXPECT_EQ(Strings(shown.begin(), shown.begin() + 6), expected);
  const auto banners = all_of<toolkit::Banner>(*built);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->kind, toolkit::BannerKind::kSuccess);
  EXPECT_EQ(shown.back(), "New documents will appear here as soon as an app sends them.");
  EXPECT_EQ(press(*built, "vantry.back")->index(), AppMessage(ShowDashboard{}).index());
}

TEST_F(QueueViewTest, FailureNoticeIsAProblemBanner) {
  // A notice whose third field is false becomes a problem banner carrying the notice's title.
  auto built = page(std::nullopt,
                    Notice{"Could not cancel document", "The document may still print.", false});
  auto* banner = all_of<toolkit::Banner>(*built).at(0);
  EXPECT_EQ(banner->kind, toolkit::BannerKind::kProblem);
  EXPECT_EQ(banner->title, "Could not cancel document");
}

TEST_F(QueueViewTest, PrintingCardShowsPagePositionAndProgress) {
  auto document = job("Studio_printer-7", JobState::processing, "Report.pdf");
  // Eight pages done means the ninth is printing, so the words read page 9 of 12, and the total
  // also joins the detail line.
  document.pages_completed = 8;
  document.page_total = 12;
  root->snapshot = with_documents({document});
  auto built = page();
  EXPECT_TRUE(toolkit::shows_text(*built, "Printing — page 9 of 12"));
  EXPECT_TRUE(toolkit::shows_text(*built, "Studio printer · today · 12 pages · guest"));
  // 8 of 12 is 66.67 percent, kept as 66, hence 0.66 rather than two thirds.
  auto* bar = all_of<toolkit::ProgressBar>(*built).at(0);
  EXPECT_EQ(bar->accessible_label, "Document progress");
  // The print system's figure: 8 of 12 pages, in whole percent.
  EXPECT_DOUBLE_EQ(bar->fraction.value_or(-1), 0.66);
}

}  // namespace
}  // namespace vantry::views_test
