#include "surface/views/dashboard.h"
#include "surface/views/pages.h"
#include "view_test.h"

namespace vantry::views_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Strings = std::vector<std::string>;

class QueueViewTest : public ViewTest {
 protected:
  toolkit::WidgetBox page(const std::optional<std::string>& pending = std::nullopt,
                          const std::optional<Notice>& notice = std::nullopt) {
    return build_queue_page(*root, *root->snapshot, pending, notice);
  }
};

struct StateRow {
  const char* title;
  const char* label;
  Strings buttons;
  Strings ids;
};

// Which words and buttons each state gets; the order follows kEveryState.
const StateRow kStateRows[] = {
    {"Other.pdf", "In progress", {"Cancel"}, {"vantry.job.cancel"}},
    {"Pending.pdf", "Waiting", {"Cancel"}, {"vantry.job.cancel"}},
    {"Running.pdf", "In progress", {"Cancel"}, {"vantry.job.cancel"}},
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

TEST_F(QueueViewTest, EachStateHasItsLabelAndButtons) {
  auto built = page();
  for (const auto& row : kStateRows) {
    SCOPED_TRACE(row.title);
    auto* card = find_card(*built, row.title);
    ASSERT_NE(card, nullptr);
    const auto shown = toolkit::texts(*card);
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[1], "Queued document");
    EXPECT_EQ(shown[3], row.label);
    EXPECT_EQ(shown[4], "Sent to Studio printer");
    EXPECT_THAT(button_labels(*card), ElementsAreArray(row.buttons));
    EXPECT_THAT(button_ids(*card), ElementsAreArray(row.ids));
  }
}

TEST_F(QueueViewTest, ButtonsCarryTheirOwnDocument) {
  auto built = page();
  auto* stopped = find_card(*built, "Stopped.pdf");
  ASSERT_NE(stopped, nullptr);
  EXPECT_EQ(press_for<RetryJob>(toolkit::find_button(*stopped, "vantry.job.retry")).id,
            "Studio_printer-4");
  EXPECT_EQ(press_for<AskCancelJob>(toolkit::find_button(*stopped, "vantry.job.cancel")).id,
            "Studio_printer-4");
  // The cards share control ids; the n-th occurrence belongs to the n-th card
  // that has the button.
  EXPECT_EQ(press_for<AskCancelJob>(*built, "vantry.job.cancel", 0).id, "Studio_printer-1");
  EXPECT_EQ(press_for<RetryJob>(*built, "vantry.job.retry", 1).id, "Studio_printer-5");
}

TEST_F(QueueViewTest, AwaitingDocumentAsksForConfirmation) {
  auto built = page("Studio_printer-2");
  auto* banner = all_of<toolkit::Banner>(*built).at(0);
  EXPECT_EQ(banner->kind, toolkit::BannerKind::kWarning);
  EXPECT_EQ(banner->title, "Cancel this document?");
  EXPECT_EQ(banner->detail, "It will be removed from the printer. This cannot be undone.");

  auto* pending = find_card(*built, "Pending.pdf");
  ASSERT_NE(pending, nullptr);
  EXPECT_THAT(button_labels(*pending), ElementsAre("Confirm cancel"));
  EXPECT_EQ(press_for<CancelJob>(toolkit::find_button(*pending, "vantry.job.cancel")).id,
            "Studio_printer-2");

  // Every other document still asks first, and asking moves the confirmation.
  auto* running = find_card(*built, "Running.pdf");
  ASSERT_NE(running, nullptr);
  EXPECT_THAT(button_labels(*running), ElementsAre("Cancel"));
  EXPECT_EQ(press_for<AskCancelJob>(toolkit::find_button(*running, "vantry.job.cancel")).id,
            "Studio_printer-3");
}

TEST_F(QueueViewTest, WithoutAwaitingDocumentNothingAsksForConfirmation) {
  auto built = page();
  EXPECT_EQ(toolkit::count_type(*built, "Banner"), 0u);
  EXPECT_FALSE(toolkit::shows_text(*built, "Confirm cancel"));
}

TEST_F(QueueViewTest, ConfirmationIdsCompareAsExactText) {
  // A prefix or a different case is another document.
  for (const char* other : {"Studio_printer-2 ", "studio_printer-2", "Studio_printer-"}) {
    SCOPED_TRACE(other);
    auto built = page(other);
    EXPECT_TRUE(toolkit::shows_text(*built, "Cancel this document?"));
    EXPECT_FALSE(toolkit::shows_text(*built, "Confirm cancel"));
  }
}

TEST_F(QueueViewTest, WarningStaysWhenTheDocumentHasLeftTheList) {
  auto built = page("Studio_printer-99");
  EXPECT_TRUE(toolkit::shows_text(*built, "Cancel this document?"));
  EXPECT_FALSE(toolkit::shows_text(*built, "Confirm cancel"));
  EXPECT_EQ(toolkit::count_type(*built, "PagePreview"), 8u);
}

TEST_F(QueueViewTest, ShowsTheFirstTwentyFourDocuments) {
  for (int count : {23, 24, 25, 30}) {
    SCOPED_TRACE(count);
    root->snapshot = with_documents(many_jobs(count, JobState::pending));
    auto built = page();
    const auto shown = std::min(count, 24);
    EXPECT_EQ(toolkit::count_type(*built, "PagePreview"), static_cast<std::size_t>(shown));
    EXPECT_TRUE(toolkit::shows_text(*built, "Document " + std::to_string(shown)));
    EXPECT_FALSE(toolkit::shows_text(*built, "Document " + std::to_string(shown + 1)));
    EXPECT_EQ(all_of<toolkit::CardGrid>(*built).size(), 1u);
  }
}

TEST_F(QueueViewTest, EmptyOrMissingDocumentsShowNothingWaiting) {
  struct Case {
    const char* name;
    Slot<printing::PrintJob> documents;
    bool unavailable;
  };
  const Case cases[] = {{"empty", std::vector<PrintJob>{}, false}, {"error", kFailed, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root->snapshot->documents = c.documents;
    auto built = page();
    EXPECT_NE(find_card(*built, "Nothing waiting"), nullptr);
    EXPECT_TRUE(toolkit::shows_text(
        *built, "New documents will appear here as soon as an app sends them."));
    EXPECT_EQ(toolkit::count_type(*built, "CardGrid"), 0u);
    EXPECT_EQ(find_card(*built, "Print jobs couldn't be checked") != nullptr, c.unavailable);
  }
}

TEST_F(QueueViewTest, OnlyMissingDocumentsAreReported) {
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
  EXPECT_EQ(Strings(shown.begin(), shown.begin() + 6), expected);
  const auto banners = all_of<toolkit::Banner>(*built);
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0]->kind, toolkit::BannerKind::kSuccess);
  EXPECT_EQ(banners[1]->title, "Cancel this document?");
  EXPECT_EQ(shown.back(), "New documents will appear here as soon as an app sends them.");
  EXPECT_EQ(press(*built, "vantry.back")->index(), AppMessage(ShowDashboard{}).index());
}

TEST_F(QueueViewTest, FailureNoticeIsAProblemBanner) {
  auto built = page(std::nullopt,
                    Notice{"Could not cancel document", "The document may still print.", false});
  auto* banner = all_of<toolkit::Banner>(*built).at(0);
  EXPECT_EQ(banner->kind, toolkit::BannerKind::kProblem);
  EXPECT_EQ(banner->title, "Could not cancel document");
}

TEST_F(QueueViewTest, CardShowsPagePositionAndProgress) {
  auto document = job("Studio_printer-7", JobState::processing, "Report.pdf");
  document.pages_completed = 8;
  document.page_total = 12;
  root->snapshot = with_documents({document});
  auto built = page();
  auto* preview = all_of<toolkit::PagePreview>(*built).at(0);
  EXPECT_EQ(preview->current, 9u);
  EXPECT_EQ(preview->total, 12u);
  auto* bar = all_of<toolkit::ProgressBar>(*built).at(0);
  EXPECT_EQ(bar->accessible_label, "Document progress");
  // The print system's figure: 8 of 12 pages, in whole percent.
  EXPECT_DOUBLE_EQ(bar->fraction.value_or(-1), 0.66);
}

TEST_F(QueueViewTest, DashboardCancelOpensQueueAwaitingConfirmation) {
  root->show_dashboard();
  const auto asked = press(*root->content, "vantry.job.cancel");
  ASSERT_TRUE(asked);
  EXPECT_EQ(expect_message<AskCancelJob>(asked).id, "Studio_printer-1");
  handle(*root, *asked);

  EXPECT_TRUE(toolkit::shows_text(*root->content, "Print queue"));
  auto* other = find_card(*root->content, "Other.pdf");
  ASSERT_NE(other, nullptr);
  EXPECT_THAT(button_labels(*other), ElementsAre("Confirm cancel"));
  EXPECT_EQ(press_for<CancelJob>(toolkit::find_button(*other, "vantry.job.cancel")).id,
            "Studio_printer-1");
}

}  // namespace
}  // namespace vantry::views_test
