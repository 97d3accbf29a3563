// The print page with the printer's own options: filled in when the
// printer answers, sent as chosen, kept for the printer, and pages that
// cannot be printed stopped on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "operations/print_memory.h"
#include "root_fixture.h"
#include "surface/print_flow.h"

namespace vantry {
namespace {

using testing::RootTest;
using toolkit::portal::Chosen;

// Gives the print page's option tests a picker, like the print-flow fixture, plus a folder named
// after the process id that holds the remembered print settings and is removed after each test.
class PrintOptionsFlow : public RootTest {
 protected:
  PrintOptionsFlow() { toolkit::portal::set_picker_service(picker); }
  ~PrintOptionsFlow() override {
    toolkit::portal::set_picker_service(nullptr);
    std::filesystem::remove_all(folder);
  }

  // A root whose choices are kept in a file of the test's own.
  void make_remembering_root() {
    // Builds the root by hand so that print_memory can point at the test's own file before the
    // first refresh runs.
    root = std::make_unique<Vantry>(Services{service, runner, {}, {}});
    root->services.print_memory = memory;
    // Runs the queued refresh and takes it in, leaving the root as refreshed as
    // make_refreshed_root would.
    runner->run_all();
    step();
  }
  void pick(const std::filesystem::path& path) {
    handle(*root, ChooseDocument{});
    picker->answer(Chosen{path});
    step();
  }
  std::string value_of(std::string_view id) {
    auto* dropdown = dynamic_cast<toolkit::Dropdown*>(toolkit::find_control(*root->content, id));
    // Returns "(none)" when the control is missing or has no value, so a check for a hidden option
    // fails with a readable value.
    return dropdown && dropdown->state ? dropdown->state->get() : "(none)";
  }
  bool choose(std::string_view id, const std::string& value) {
    auto* dropdown = dynamic_cast<toolkit::Dropdown*>(toolkit::find_control(*root->content, id));
    // Returns false when the list is absent or does not offer the value, so ASSERT_TRUE stops a
    // test that tries an impossible choice.
    if (!dropdown || !dropdown->has_option(value)) return false;
    dropdown->choose(value);
    step();
    return true;
  }
  bool type_pages(const std::string& text) {
    auto* field = dynamic_cast<toolkit::TextInput*>(
        toolkit::find_control(*root->content, "vantry.print.pages"));
    // set() can refuse the text; in that case nothing is stepped and false is returned.
    if (!field || !field->set(text)) return false;
    step();
    return true;
  }

  std::shared_ptr<testing::FakePicker> picker = std::make_shared<testing::FakePicker>();
  // The process id in the name keeps test runs that happen at the same time from sharing one file.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vantry-print-flow-" + std::to_string(::getpid()));
  std::filesystem::path memory = folder / "print-settings.json";
};

TEST_F(PrintOptionsFlow, TheOptionsFillInWhenThePrinterAnswers) {
  make_refreshed_root();
  pick("/tmp/Report.pdf");
  // Until the options job runs, the page shows a placeholder and no paper list.
  EXPECT_TRUE(shows("Reading the printer's options…"));
  EXPECT_EQ(toolkit::find_control(*root->content, "vantry.print.paper"), nullptr);
  run_jobs("orva-printer-options");
  EXPECT_FALSE(shows("Reading the printer's options…"));
  // The options were asked for only once, for the chosen queue.
  EXPECT_EQ(service->described_queues, std::vector<std::string>{"Studio_printer"});
  EXPECT_EQ(value_of("vantry.print.paper"), "na_letter_8.5x11in");
  EXPECT_EQ(value_of("vantry.print.orientation"), "portrait");
  EXPECT_EQ(value_of("vantry.print.color"), "color");
  EXPECT_EQ(value_of("vantry.print.quality"), "normal");
  EXPECT_EQ(value_of("vantry.print.pages-per-sheet"), "1");
  for (const char* id : {"vantry.print.pages", "vantry.print.collate", "vantry.print.two-sided"})
    EXPECT_NE(toolkit::find_control(*root->content, id), nullptr) << id;
}

TEST_F(PrintOptionsFlow, APrinterThatOffersLessShowsLess) {
  printing::PrinterOptions small;
  small.media = {"iso_a4_210x297mm", "iso_a5_148x210mm"};
  service->described["Office"] = small;
  // Studio printer's options fail, so only the controls that need no answer from the printer are
  // shown, such as two-sided.
  service->described["Studio_printer"] = std::unexpected(printing::ServiceError{"gone"});
  make_refreshed_root();
  pick("/tmp/Report.pdf");
  run_jobs("orva-printer-options");
  // No answer: what every printer takes.
  EXPECT_NE(toolkit::find_control(*root->content, "vantry.print.two-sided"), nullptr);
  EXPECT_EQ(toolkit::find_control(*root->content, "vantry.print.paper"), nullptr);
  // Office offers only paper sizes, so after its answer every other option is hidden.
  handle(*root, ChoosePrinter{"Office"});
  run_jobs("orva-printer-options");
  EXPECT_EQ(value_of("vantry.print.paper"), "iso_a4_210x297mm");
  for (const char* id : {"vantry.print.two-sided", "vantry.print.color", "vantry.print.quality",
                         "vantry.print.orientation", "vantry.print.pages", "vantry.print.collate"})
    EXPECT_EQ(toolkit::find_control(*root->content, id), nullptr) << id;
}

TEST_F(PrintOptionsFlow, AnAnswerForAPrinterNoLongerChosenIsDropped) {
  make_refreshed_root();
  pick("/tmp/Report.pdf");
  // Holds Studio printer's options job back so its answer can arrive after Office was chosen.
  auto first = std::move(runner->jobs);
  runner->jobs.clear();
  service->described["Office"] = std::unexpected(printing::ServiceError{"slow"});
  handle(*root, ChoosePrinter{"Office"});
  for (auto& job : first) job.work();  // Studio printer's answer comes late
  // Takes in every waiting result; Studio printer's answer is among them and must be ignored.
  while (step()) {
  }
  // Still waiting, because the only answer so far was for a printer no longer chosen.
  EXPECT_TRUE(std::holds_alternative<OptionsLoading>(root->printer_offer));
  run_jobs("orva-printer-options");
  // Office's own failure is the answer that counts, leaving its options unknown.
  EXPECT_TRUE(std::holds_alternative<OptionsUnknown>(root->printer_offer));
}

TEST_F(PrintOptionsFlow, TheJobIsSentWithTheChoicesMade) {
  make_refreshed_root();
  pick("/tmp/Report.pdf");
  settle();
  root->copies->set(2);
  root->two_sided->set(true);
  // Collate is set through its state directly instead of through a control.
  root->print_choice_states.collate->set(false);
  ASSERT_TRUE(choose("vantry.print.paper", "iso_a4_210x297mm"));
  ASSERT_TRUE(choose("vantry.print.orientation", "landscape"));
  ASSERT_TRUE(choose("vantry.print.color", "grayscale"));
  ASSERT_TRUE(choose("vantry.print.quality", "best"));
  ASSERT_TRUE(choose("vantry.print.pages-per-sheet", "2"));
  ASSERT_TRUE(type_pages("7, 1-3"));
  ASSERT_TRUE(press("vantry.print.submit"));
  settle();
  ASSERT_EQ(service->printed.size(), 1u);
  const auto& job = service->printed[0];
  EXPECT_EQ(job.copies, 2);
  EXPECT_EQ(job.collate, false);
  EXPECT_EQ(job.media, "iso_a4_210x297mm");
  EXPECT_EQ(job.orientation, printing::Orientation::landscape);
  // The choices are translated on the way out: grayscale is sent as monochrome, best as
  // Quality::high.
  EXPECT_EQ(job.colour_mode, "monochrome");
  EXPECT_EQ(job.quality, printing::Quality::high);
  EXPECT_EQ(job.pages_per_sheet, 2);
  // "7, 1-3" is sent sorted by first page, as {1, 3} then {7, 7}.
  EXPECT_EQ(job.pages, (std::vector<printing::PageRange>{{1, 3}, {7, 7}}));
  EXPECT_TRUE(job.two_sided);
}

TEST_F(PrintOptionsFlow, PagesThatCannotBePrintedKeepTheDocumentHereAndSayWhy) {
  make_refreshed_root();
  root->services.render_preview = [](const std::filesystem::path&) -> PreviewResult {
    // The fourth field gives the page count, 5, against which typed page ranges are checked.
    return PreviewReady{2, 2, std::make_shared<const std::vector<std::uint8_t>>(16, 255), 5,
                        std::nullopt};
  };
  pick("/tmp/Report.pdf");
  settle();
  // The summary takes the page count from the preview.
  EXPECT_TRUE(shows("Letter · Portrait · 5 pages"));
  const std::pair<const char*, const char*> cases[] = {
      {"9-3", "“9-3” counts backwards: write the first page first, like 3-9."},
      {"x", "“x” is not a page. Write pages and ranges like 1-3, 7."},
      {"2-7", "“2-7” goes past the last page: this document has 5 pages."},
  };
  // Each bad entry is explained as it is typed, and submitting then sends nothing and keeps the
  // document on the page.
  for (const auto& [typed, reason] : cases) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(type_pages(typed));
    EXPECT_TRUE(shows(reason));
    handle(*root, SubmitPrint{});
    settle();
    EXPECT_TRUE(service->printed.empty());
    EXPECT_TRUE(root->document_path.has_value());
    EXPECT_TRUE(shows(reason));
  }
  // A range that fits within the five pages is then accepted and sent as given.
  ASSERT_TRUE(type_pages("2-5"));
  handle(*root, SubmitPrint{});
  settle();
  ASSERT_EQ(service->printed.size(), 1u);
  EXPECT_EQ(service->printed[0].pages, (std::vector<printing::PageRange>{{2, 5}}));
}

TEST_F(PrintOptionsFlow, TheChoicesMadeForAPrinterAreRememberedForIt) {
  make_remembering_root();
  pick("/tmp/Report.pdf");
  settle();
  // These choices are made for Studio printer and kept once the job is submitted.
  ASSERT_TRUE(choose("vantry.print.paper", "iso_a4_210x297mm"));
  ASSERT_TRUE(choose("vantry.print.quality", "draft"));
  handle(*root, SubmitPrint{});
  settle();
  // Office keeps its own defaults; Studio printer its choices.
  pick("/tmp/Next.pdf");
  settle();
  EXPECT_EQ(value_of("vantry.print.paper"), "iso_a4_210x297mm");
  EXPECT_EQ(value_of("vantry.print.quality"), "draft");
  handle(*root, ChoosePrinter{"Office"});
  settle();
  // Office was never given choices, so it gets the printer's own defaults.
  EXPECT_EQ(value_of("vantry.print.paper"), "na_letter_8.5x11in");
  EXPECT_EQ(value_of("vantry.print.quality"), "normal");
}

TEST_F(PrintOptionsFlow, DamagedRememberedChoicesGiveTheDefaultsAndSaySo) {
  std::filesystem::create_directories(folder);
  // Writes a file that cannot be read back as saved settings.
  std::ofstream(memory) << "{ this is not what Vantry writes";
  make_remembering_root();
  pick("/tmp/Report.pdf");
  settle();
  EXPECT_EQ(value_of("vantry.print.paper"), "na_letter_8.5x11in");
  EXPECT_TRUE(shows("The saved print settings could not be read, so the printer's own are used."));
  handle(*root, SubmitPrint{});
  settle();
  EXPECT_EQ(service->printed.size(), 1u);
  // Printing rewrites the memory, so afterwards Studio printer's entry can be read back from the
  // same file.
  EXPECT_TRUE(read_print_memory(memory, "Studio_printer").has_value());
}

TEST_F(PrintOptionsFlow, APausedPrinterSaysSoBesideTheChoice) {
  auto paused = testing::printer("Office");
  paused.state = printing::QueueState::stopped;
  service->printers = std::vector{testing::printer("Studio_printer"), paused};
  make_refreshed_root();
  pick("/tmp/Report.pdf");
  // The pause note is shown only for the chosen printer, and the paused Office is not chosen yet.
  EXPECT_FALSE(shows("Office is paused — documents will wait"));
  handle(*root, ChoosePrinter{"Office"});
  EXPECT_TRUE(shows("Office is paused — documents will wait"));
}

}  // namespace
}  // namespace vantry
