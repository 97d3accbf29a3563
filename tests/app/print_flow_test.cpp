/*
 * Tests the print flow end to end against fakes: asking for a document through the picker, showing
 * the print page at once and its preview later, choosing a printer, turning typed copies into a
 * whole number, sending the job once and reporting the result. Each test answers the picker by
 * hand through a FakePicker, which the fixture installs as the picker service for the test's life.
 * Background work waits in runner until run_all, run_jobs or settle runs it, and step() hands the
 * waiting results to the root, so each test decides exactly when the root sees them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "root_fixture.h"
#include "surface/print_flow.h"
#include "toolkit/display.h"

namespace vantry {
namespace {

using testing::FakePicker;
using testing::RootTest;
using toolkit::portal::Cancelled;
using toolkit::portal::Chosen;
using toolkit::portal::PickFailed;

// Builds a preview of width×height opaque white RGBA pixels, four bytes of 255 each; picture(30,
// 40) holds 4800 bytes. Widening width to std::size_t before multiplying keeps the product out of
// 32-bit arithmetic.
PreviewReady picture(std::uint32_t width, std::uint32_t height) {
  return PreviewReady{
      width, height,
      std::make_shared<const std::vector<std::uint8_t>>(std::size_t{width} * height * 4, 255), 0,
      std::nullopt};
}

class PrintFlowTest : public RootTest {
 protected:
  // The root reaches the picker through this global service, so it must be set before any
  // ChooseDocument is handled.
  PrintFlowTest() { toolkit::portal::set_picker_service(picker); }
  // Clearing it keeps a later test from being answered by this fixture's fake picker.
  ~PrintFlowTest() override { toolkit::portal::set_picker_service(nullptr); }

  // Asks for a document and answers the picker with the path.
  void pick(const std::filesystem::path& path) {
    handle(*root, ChooseDocument{});
    picker->answer(Chosen{path});
    // Without this step the picker's answer stays queued and the root never learns the path.
    step();
  }
  // Runs the preview thread with the renderer's answer and takes it in.
  void deliver_preview() {
    runner->run_all();
    step();
  }

  // Whether the page holds a picture described so.
  bool shows_picture(std::string_view description) {
    bool found = false;
    // Searches the whole widget tree, not only the top level, because the preview sits somewhere
    // inside the page.
    toolkit::walk(*root->content, [&](toolkit::Widget& widget) {
      auto* sheet = dynamic_cast<toolkit::SheetPreview*>(&widget);
      // Both the label and pixel data are required, so a placeholder that carries the right label
      // but no picture does not count.
      if (sheet && sheet->accessible_label == description && sheet->rgba) found = true;
    });
    return found;
  }

  // Shared with the portal service, so the root's requests land in picker->pending, where tests
  // read or answer them.
  std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
  // Records each path the stubbed renderer was asked to draw, so a test can check that exactly one
  // render ran and for which file.
  std::vector<std::filesystem::path> rendered;
};

// Opening the picker also resets copies and two-sided, so the options set just before are expected
// to come back as defaults.
TEST_F(PrintFlowTest, ThePickerAsksForDocumentsAndImages) {
  make_refreshed_root();
  root->copies->set(5);
  root->two_sided->set(true);
  ASSERT_TRUE(press("vantry.print"));
  step();
  // Exactly one request is waiting; the title, button label, thread name and filter are then
  // checked field by field.
  ASSERT_EQ(picker->pending.size(), 1u);
  const auto& request = picker->pending[0].request;
  EXPECT_EQ(request.title, "Choose a document to print");
  EXPECT_EQ(request.accept_label, "Choose");
  EXPECT_EQ(request.picker_thread_name, "vantry-document-picker");
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].name, "Documents and images");
  EXPECT_EQ(request.filters[0].mime_types,
            (std::vector<std::string>{"application/pdf", "image/png", "image/jpeg", "text/plain"}));
  // Besides the one filter the picker also offers every file, so files of other types can still be
  // chosen.
  EXPECT_TRUE(request.include_all_files);
  EXPECT_EQ(root->copies->get(), 1.0);
  EXPECT_FALSE(root->two_sided->get());
  // Only one picker may be open at a time: a second request while one is pending must not queue
  // another.
  handle(*root, ChooseDocument{});  // a second press while it is open
  EXPECT_EQ(picker->pending.size(), 1u);
}

// Each way a picker can end without a document leaves no picker and no path; only a failure warns
// the user.
TEST_F(PrintFlowTest, PickerAnswers) {
  struct Case {
    const char* name;
    toolkit::portal::PickResult result;
    bool drop_instead = false;
    const char* notice;
  };
  const Case cases[] = {
      {"dismissed", Cancelled{}, false, nullptr},
      {"failed", PickFailed{"portal error"}, false, "Could not open the file picker"},
      {"vanished", Cancelled{}, true, "Could not open the file picker"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_refreshed_root();
    handle(*root, ChooseDocument{});
    if (c.drop_instead) {
      // The request is dropped with no answer at all; the root is expected to handle that like a
      // failed picker, not like a dismissal.
      picker->pending.clear();
    } else {
      picker->answer(c.result);
    }
    // step() reports true here because in each case there was a picker outcome for the root to
    // take in.
    EXPECT_TRUE(step());
    EXPECT_FALSE(root->document_picker.has_value());
    EXPECT_FALSE(root->document_path.has_value());
    if (c.notice) {
      ASSERT_TRUE(root->notice.has_value());
      EXPECT_EQ(root->notice->title, c.notice);
      EXPECT_EQ(root->notice->detail, "Try again, or print from the document's app.");
      // After a failure the user is back on the printers page, with the notice shown.
      EXPECT_TRUE(shows("Your printers"));
    } else {
      EXPECT_FALSE(root->notice.has_value());
    }
  }
}

// The page with the file name appears as soon as the pick is taken in, before any preview is
// drawn.
TEST_F(PrintFlowTest, APickedDocumentShowsThePageAtOnceThenItsPreview) {
  make_refreshed_root();
  root->services.render_preview = [this](const std::filesystem::path& path) -> PreviewResult {
    rendered.push_back(path);
    return picture(30, 40);
  };
  pick("/tmp/Report.pdf");
  EXPECT_TRUE(shows("Print a document"));
  EXPECT_TRUE(shows("Report.pdf"));
  EXPECT_TRUE(shows("Preparing document preview"));
  // Two background jobs are queued by the pick: one reads the printer's options, one draws the
  // preview.
  EXPECT_EQ(runner->names(),
            (std::vector<std::string>{"orva-printer-options", "orva-print-preview"}));
  deliver_preview();
  // The renderer ran once, for the exact path that was picked.
  EXPECT_EQ(rendered, std::vector<std::filesystem::path>{"/tmp/Report.pdf"});
  EXPECT_TRUE(shows_picture("Preview of Report.pdf"));
  EXPECT_TRUE(std::holds_alternative<PreviewReady>(root->print_preview));
}

TEST_F(PrintFlowTest, ASecondPickDropsTheFirstPreview) {
  make_refreshed_root();
  root->services.render_preview = [](const std::filesystem::path&) -> PreviewResult {
    return picture(3, 4);
  };
  pick("/tmp/first.pdf");
  // The first pick's jobs are moved out without running, so its preview can be made to arrive
  // after the second pick.
  auto first_preview = std::move(runner->jobs);
  runner->jobs.clear();
  pick("/tmp/second.pdf");
  for (auto& job : first_preview) {
    // Running the old preview now simulates a render that finishes late, after a newer document
    // was picked.
    if (job.name == "orva-print-preview") job.work();  // the first preview arrives late
  }
  // The late result belongs to a document no longer shown, so it is dropped: step() reports
  // nothing taken in and the state is still PreviewPreparing.
  EXPECT_FALSE(step());
  EXPECT_TRUE(std::holds_alternative<PreviewPreparing>(root->print_preview));
  deliver_preview();
  EXPECT_TRUE(shows_picture("Preview of second.pdf"));
}

// A renderer that returns no picture and one that throws must give the same page, and Print must
// stay available.
TEST_F(PrintFlowTest, NoPictureOrAFailingRendererShowsPreviewUnavailable) {
  for (const bool throws : {false, true}) {
    make_refreshed_root();
    root->services.render_preview = [throws](const std::filesystem::path&) -> PreviewResult {
      if (throws) throw std::runtime_error("broken document");
      return PreviewUnavailable{};
    };
    pick("/tmp/broken.pdf");
    deliver_preview();
    EXPECT_TRUE(shows("Preview unavailable"));
    EXPECT_TRUE(shows("The original document is unchanged."));
    // A missing preview does not block printing: the submit button is still on the page.
    EXPECT_NE(toolkit::find_button(*root->content, "vantry.print.submit"), nullptr);
  }
}

TEST_F(PrintFlowTest, ThePreferredPrinterIsChosenElseTheFirstElseNone) {
  struct Case {
    const char* name;
    std::vector<printing::PrinterQueue> printers;
    bool unavailable = false;
    std::optional<std::string> chosen;
  };
  // Only the second printer is marked default, so choosing "Second" proves the default wins over
  // list order.
  auto preferred = testing::printer("Second");
  preferred.is_default = true;
  const Case cases[] = {
      {"second preferred", {testing::printer("First"), preferred}, false, "Second"},
      {"none preferred", {testing::printer("First"), testing::printer("Other")}, false, "First"},
      {"empty", {}, false, std::nullopt},
      {"unavailable", {}, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service->printers = c.printers;
    // Replaces the list with a service error, so the root refreshes without any printers at all.
    if (c.unavailable) service->printers = std::unexpected(printing::ServiceError{"down"});
    make_refreshed_root();
    pick("/tmp/a.pdf");
    EXPECT_EQ(root->chosen_printer, c.chosen);
    // The submit button is present exactly when a printer is chosen, so with no printer nothing
    // can be sent.
    EXPECT_EQ(toolkit::find_button(*root->content, "vantry.print.submit") != nullptr,
              c.chosen.has_value());
  }
}

TEST_F(PrintFlowTest, CopiesAreWholeNumbersFromOneToNinetyNine) {
  // Pairs of typed value and copies sent: halves go to the even neighbour (2.5→2, 3.5→4), results
  // are held to 1..99, and NaN or anything below 1 gives 1.
  const std::pair<double, std::uint16_t> cases[] = {
      {2.5, 2}, {3.5, 4}, {0, 1}, {-1, 1}, {150, 99}, {std::nan(""), 1}, {1, 1}, {99.4, 99},
  };
  for (const auto& [typed, printed] : cases)
    EXPECT_EQ(print_flow::copies_from(typed), printed) << typed;
}

TEST_F(PrintFlowTest, PrintSendsOnceWithTheChosenOptionsAndTheNoticeFollows) {
  make_refreshed_root();
  pick("/tmp/Report.pdf");
  // settle() runs every queued job and takes in the results, so both the preview and the options
  // are in place before printing.
  settle();  // the preview and the printer's options
  // 2.5 is sent as 2 copies, as copies_from rounds it.
  root->copies->set(2.5);
  root->two_sided->set(true);
  auto* page = root->content.get();
  ASSERT_TRUE(press("vantry.print.submit"));
  step();
  // The first press only queues the print job, so the page and its button are still there; the
  // second press must not queue another.
  ASSERT_TRUE(press("vantry.print.submit"));  // the page is still there; nothing more is sent
  step();
  // The page object is the same, so pressing Print again did not rebuild it.
  EXPECT_EQ(root->content.get(), page);
  // Only the print job is queued; the earlier preview and options jobs were already run by
  // settle().
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-print-document"});
  settle();
  // The fake service records one line per call: the queue name, the path, the copies and the sided
  // mode.
  EXPECT_EQ(service->calls,
            std::vector<std::string>{"print Studio_printer /tmp/Report.pdf 2 two-sided"});
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Document sent to printer");
  // The notice uses the printer's display name, Studio printer, not the queue name Studio_printer
  // that was sent.
  EXPECT_EQ(root->notice->detail, "Report.pdf was sent to Studio printer.");
  EXPECT_TRUE(shows("Your printers"));
}

TEST_F(PrintFlowTest, ANameThatIsNotUtf8IsShownAndToldPlainly) {
  make_refreshed_root();
  service->refuse = true;
  // The name holds a Latin-1 byte that is not valid UTF-8, so the page falls back to a generic
  // label instead of the file name.
  pick("/tmp/Caf\xe9.pdf");
  EXPECT_TRUE(shows("Selected document"));
  handle(*root, SubmitPrint{});
  settle();
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not print document");
  // The failure notice also says "Document" in place of the name that cannot be shown.
  EXPECT_EQ(root->notice->detail, "Document was not sent. Check the printer and try again.");
}

// The notice blames what failed: the printer, the file, or a job that
// could not be withdrawn.
TEST_F(PrintFlowTest, TheNoticeSaysWhatBecameOfTheDocument) {
  using printing::PrintFailure;
  // Each failure kind maps to its own detail, naming the file and, for a job that may still be
  // waiting, the printer.
  const std::pair<PrintFailure, const char*> cases[] = {
      {PrintFailure::other, "Report.pdf was not sent. Check the printer and try again."},
      {PrintFailure::unreadable_document,
       "Report.pdf could not be read, so nothing was sent. Check that the file is still there "
       "and try again."},
      {PrintFailure::job_left,
       "Report.pdf was not sent completely and may still be waiting on Studio printer. Open the "
       "print queue to cancel it."},
  };
  for (const auto& [failure, detail] : cases) {
    make_refreshed_root();
    service->refuse = true;
    service->print_failure = failure;
    pick("/tmp/Report.pdf");
    handle(*root, SubmitPrint{});
    settle();
    ASSERT_TRUE(root->notice.has_value());
    EXPECT_EQ(root->notice->title, "Could not print document");
    EXPECT_EQ(root->notice->detail, detail);
  }
}

TEST_F(PrintFlowTest, APasswordProtectedDocumentIsNeverSent) {
  make_refreshed_root();
  root->services.render_preview = [](const std::filesystem::path&) -> PreviewResult {
    // The flag marks the document as locked, which the page shows and which disables printing.
    return PreviewUnavailable{true};
  };
  pick("/tmp/Locked.pdf");
  deliver_preview();
  EXPECT_TRUE(shows("Password-protected"));
  EXPECT_TRUE(shows("Cannot print"));
  // press() fails because the page offers no usable Print button for a locked document.
  EXPECT_FALSE(press("vantry.print.submit"));
  // A SubmitPrint sent straight to the root is refused too: nothing reaches the service and no
  // notice appears.
  handle(*root, SubmitPrint{});
  settle();
  EXPECT_TRUE(service->calls.empty());
  EXPECT_FALSE(root->notice.has_value());

  // Print pressed before the preview knows: the print thread checks.
  make_refreshed_root();
  // Here the preview never runs, so only this lock check on the print thread can stop the job.
  root->services.document_locked = [](const std::filesystem::path&) { return true; };
  pick("/tmp/Locked.pdf");
  // Submitting before the preview is delivered leaves the decision to that check, which ends in a
  // failure notice.
  handle(*root, SubmitPrint{});
  settle();
  EXPECT_TRUE(service->calls.empty());
  ASSERT_TRUE(root->notice.has_value());
  EXPECT_EQ(root->notice->title, "Could not print document");
  EXPECT_EQ(root->notice->detail,
            "Locked.pdf is password-protected and cannot be printed from Vantry.");
}

TEST_F(PrintFlowTest, CancelForgetsTheDocumentAndItsOptions) {
  make_refreshed_root();
  pick("/tmp/a.pdf");
  root->copies->set(3);
  root->two_sided->set(true);
  // Cancel clears the document, the printer and the pending preview, and puts copies and two-sided
  // back to their defaults.
  ASSERT_TRUE(press("vantry.print.cancel"));
  step();
  EXPECT_FALSE(root->document_path.has_value());
  EXPECT_FALSE(root->chosen_printer.has_value());
  EXPECT_FALSE(root->preview_task.has_value());
  EXPECT_EQ(root->copies->get(), 1.0);
  EXPECT_FALSE(root->two_sided->get());
  EXPECT_TRUE(shows("Your printers"));
}

TEST_F(PrintFlowTest, ADocumentPickedBeforeTheFirstRefreshWaitsForIt) {
  // Without a refresh the root has no printer list yet, so a picked document is kept but no
  // printer can be chosen.
  make_root();
  handle(*root, ChooseDocument{});
  picker->answer(Chosen{"/tmp/early.pdf"});
  step();
  EXPECT_EQ(root->document_path, std::filesystem::path("/tmp/early.pdf"));
  EXPECT_FALSE(root->chosen_printer.has_value());
  // The review page waits for the first refresh instead of showing with an empty printer list.
  EXPECT_FALSE(shows("Review the document and choose a printer"));
}

TEST_F(PrintFlowTest, ChoosingAPrinterInTheListRebuildsThePage) {
  make_refreshed_root();
  pick("/tmp/a.pdf");
  auto* dropdown = dynamic_cast<toolkit::Dropdown*>(
      toolkit::find_control(*root->content, "vantry.print.printer"));
  ASSERT_NE(dropdown, nullptr);
  // The refreshed fake service offers two printers, and both appear in the list.
  EXPECT_EQ(dropdown->options.size(), 2u);
  dropdown->choose("Office");
  // The choice takes effect only once step() takes it in.
  step();
  EXPECT_EQ(root->chosen_printer, "Office");
}

}  // namespace
}  // namespace vantry
