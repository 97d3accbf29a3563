// The print page's options: which the printer offers and what the page
// starts with, the job they make, the reasons it gives, and the choices
// kept for each printer between runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes.h"
#include "model/print_choices.h"
#include "model/print_wording.h"
#include "operations/print_memory.h"

namespace vantry {
namespace {

using preview::sample_printer_options;
using print_choices::Choices;
using printing::Orientation;
using printing::PrinterOptions;
using printing::Quality;

// Each paper keyword the printer offers is listed with a short label, in the printer's order.
TEST(PrintChoices, EachChoiceIsOfferedOnlyWhenThePrinterHasOne) {
  const PrinterOptions offer = sample_printer_options();
  EXPECT_EQ(print_choices::paper_options(offer),
            (std::vector<print_choices::Option>{{"iso_a4_210x297mm", "A4"},
                                                {"iso_a5_148x210mm", "A5"},
                                                {"na_letter_8.5x11in", "Letter"},
                                                {"na_legal_8.5x14in", "Legal"},
                                                {"na_index-4x6_4x6in", "4 × 6 in"},
                                                {"iso_dl_110x220mm", "DL envelope"}}));
  EXPECT_EQ(print_choices::quality_options(offer).size(), 3u);
  EXPECT_EQ(print_choices::colour_options(offer).front().label, "Color");
  // A printer with one value per setting offers only those single values.
  PrinterOptions bare;
  bare.colour_modes = {"monochrome"};
  bare.orientations = {Orientation::portrait};
  bare.qualities = {Quality::normal};
  bare.pages_per_sheet = {1};
  // One value is no choice.
  EXPECT_TRUE(print_choices::paper_options(bare).empty());
  EXPECT_TRUE(print_choices::colour_options(bare).empty());
  EXPECT_TRUE(print_choices::orientation_options(bare).empty());
  EXPECT_TRUE(print_choices::quality_options(bare).empty());
  EXPECT_TRUE(print_choices::pages_per_sheet_options(bare).empty());
}

TEST(PrintChoices, ThePageStartsWithWhatWasKeptElseThePrintersDefaults) {
  struct Case {
    const char* name;
    std::optional<RememberedPrint> kept;
    Choices expected;
  };
  RememberedPrint kept{"iso_a4_210x297mm", "landscape", "grayscale", "best", "2", true, false};
  RememberedPrint gone{"iso_a3_297x420mm", "upside-down", "sepia", "ultra", "64", true, true};
  // Nothing kept gives the printer's defaults; kept values that are still offered are used; values
  // no longer offered fall back to the defaults field by field, while the two kept flags stay
  // true, true.
  const Case cases[] = {
      {"nothing kept", std::nullopt,
       Choices{"na_letter_8.5x11in", "portrait", "color", "normal", "1", false, true}},
      {"kept and offered", kept,
       Choices{"iso_a4_210x297mm", "landscape", "grayscale", "best", "2", true, false}},
      {"kept but no longer offered", gone,
       Choices{"na_letter_8.5x11in", "portrait", "color", "normal", "1", true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(print_choices::initial_choices(sample_printer_options(), c.kept), c.expected);
  }
  // Without defaults, the first of each; without two-sided, never two-sided.
  PrinterOptions plain = sample_printer_options();
  // With the paper and quality defaults removed, the first offered paper, A4, is chosen.
  plain.media_default.reset();
  plain.quality_default.reset();
  plain.two_sided = false;
  const auto chosen = print_choices::initial_choices(plain, kept);
  EXPECT_EQ(chosen.paper, "iso_a4_210x297mm");
  // The kept two-sided choice is overridden when the printer cannot print both sides.
  EXPECT_FALSE(chosen.two_sided);
}

TEST(PrintChoices, TheJobCarriesEveryOfferedChoiceAndNothingElse) {
  // Grayscale becomes the job's "monochrome" mode and "4" becomes 4 pages per sheet; two-sided
  // with landscape gives the short-edge sides keyword.
  const Choices chosen{"iso_a4_210x297mm", "landscape", "grayscale", "draft", "4", true, false};
  const std::vector<printing::PageRange> pages{{1, 3}, {7, 7}};
  auto job = print_choices::job_options(PrinterOffer{sample_printer_options()}, chosen, 3, pages);
  EXPECT_EQ(job.copies, 3);
  EXPECT_TRUE(job.two_sided);
  // Collate is present because there are 3 copies; with 1 copy it is left unset.
  EXPECT_EQ(job.collate, false);
  EXPECT_EQ(job.media, "iso_a4_210x297mm");
  EXPECT_EQ(job.orientation, Orientation::landscape);
  EXPECT_EQ(job.colour_mode, "monochrome");
  EXPECT_EQ(job.quality, Quality::draft);
  EXPECT_EQ(job.pages_per_sheet, 4);
  EXPECT_EQ(job.pages, pages);
  EXPECT_EQ(printing::sides_keyword(job), "two-sided-short-edge");

  // A single copy has nothing to collate; a printer that offers nothing
  // gets copies and sides only.
  EXPECT_FALSE(print_choices::job_options(PrinterOffer{sample_printer_options()}, chosen, 1, pages)
                   .collate.has_value());
  // For an unknown offer the two-sided choice passes through; an empty PrinterOptions offers no
  // two-sided printing, so only the copies are kept.
  for (const PrinterOffer& offer :
       {PrinterOffer{OptionsUnknown{}}, PrinterOffer{PrinterOptions{}}}) {
    job = print_choices::job_options(offer, chosen, 2, pages);
    printing::JobOptions plain;
    plain.copies = 2;
    plain.two_sided = std::holds_alternative<OptionsUnknown>(offer);
    EXPECT_EQ(job, plain);
  }
  // A value that is not one of the printer's options is left out.
  Choices odd = chosen;
  // A3 and "ultra" are not among the sample printer's options, so media and quality are left unset
  // in the job.
  odd.paper = "iso_a3_297x420mm";
  odd.quality = "ultra";
  job = print_choices::job_options(PrinterOffer{sample_printer_options()}, odd, 1, {});
  EXPECT_FALSE(job.media.has_value());
  EXPECT_FALSE(job.quality.has_value());
}

TEST(PrintChoices, ThePreviewSheetHasThePapersShapeTurnedForLandscape) {
  // Sizes are in hundredths of a millimetre: 8.5 × 11 in is 215.9 × 279.4 mm, so 21590 × 27940;
  // landscape swaps A5's 148 × 210 mm; an empty paper keyword gives A4's 210 × 297 mm.
  EXPECT_EQ(print_choices::sheet_shape("na_letter_8.5x11in", "portrait"),
            (printing::MediaSize{21590, 27940}));
  EXPECT_EQ(print_choices::sheet_shape("iso_a5_148x210mm", "landscape"),
            (printing::MediaSize{21000, 14800}));
  EXPECT_EQ(print_choices::sheet_shape("", ""), (printing::MediaSize{21000, 29700}));
}

TEST(PrintWording, AChosenPrinterThatWillNotPrintNowSaysSo) {
  struct Case {
    const char* name;
    printing::QueueState state;
    bool accepting;
    bool responded;
    std::vector<std::string> reasons;
    std::optional<std::string> line;
  };
  using printing::QueueState;
  // A warning appears only for a stopped queue, one not accepting documents, one that did not
  // answer, or an error reason; a low-toner report alone gives none.
  const Case cases[] = {
      {"ready", QueueState::idle, true, true, {}, std::nullopt},
      {"printing", QueueState::processing, true, true, {}, std::nullopt},
      {"paused",
       QueueState::stopped,
       true,
       true,
       {},
       "Office Laser is paused — documents will wait"},
      {"refusing",
       QueueState::idle,
       false,
       true,
       {},
       "Office Laser is not accepting documents — printing will fail until it does"},
      {"unreachable",
       QueueState::idle,
       true,
       false,
       {},
       "Office Laser cannot be reached — documents will wait until it answers"},
      {"out of paper",
       QueueState::processing,
       true,
       true,
       {"media-empty-error"},
       "Office Laser: Out of paper — add paper"},
      {"toner low only", QueueState::idle, true, true, {"toner-low-report"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    printing::PrinterQueue printer;
    printer.name = "Office_Laser";
    printer.state = c.state;
    printer.accepting = c.accepting;
    printer.responded = c.responded;
    printer.state_reasons = c.reasons;
    EXPECT_EQ(print_wording::printer_warning(printer, "Office Laser"), c.line);
  }
}

TEST(PrintWording, PagesThatCannotBePrintedSayWhy) {
  using Kind = printing::PageRangeError::Kind;
  // Each kind of error quotes the text the user wrote; the page count says "pages" for 5 and
  // "page" for 1.
  const std::tuple<Kind, const char*, std::uint32_t, const char*> cases[] = {
      {Kind::backwards, "9-3", 0, "“9-3” counts backwards: write the first page first, like 3-9."},
      {Kind::not_a_page, "x", 0, "“x” is not a page. Write pages and ranges like 1-3, 7."},
      {Kind::zero, "0", 0, "“0” includes page 0: pages are counted from 1."},
      {Kind::past_end, "7", 5, "“7” goes past the last page: this document has 5 pages."},
      {Kind::past_end, "2-3", 1, "“2-3” goes past the last page: this document has 1 page."},
  };
  for (const auto& [kind, part, count, text] : cases) {
    EXPECT_EQ(print_wording::page_range_problem({kind, part}, count), text);
  }
  EXPECT_EQ(print_wording::sheet_caption("A4", "Landscape", 12), "A4 · Landscape · 12 pages");
  // With no paper, orientation or pages, the caption is empty instead of a row of separators.
  EXPECT_EQ(print_wording::sheet_caption("", "", 0), "");
}

class PrintMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name includes the process id, and the folder is removed before and after each
    // test, so no stored file carries over between tests.
    folder = std::filesystem::temp_directory_path() /
             ("vantry-print-memory-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void write_raw(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path folder;
  // Each test picks its own file under the folder before reading or writing.
  std::filesystem::path file = std::filesystem::path{};
};

TEST_F(PrintMemory, EachPrinterKeepsItsOwnChoices) {
  // The file sits two folders deep and none of them exist yet; reading it gives kMissing and
  // writing it succeeds.
  file = folder / "vantry" / "print-settings.json";
  EXPECT_EQ(read_print_memory(file, "Office").error(), PrintMemoryFault::kMissing);
  const RememberedPrint office{
      "iso_a4_210x297mm", "landscape", "grayscale", "best", "2", true, false};
  const RememberedPrint studio{"na_letter_8.5x11in", std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt,         false,        true};
  ASSERT_TRUE(write_print_memory(file, "Office", office));
  ASSERT_TRUE(write_print_memory(file, "Studio", studio));
  EXPECT_EQ(read_print_memory(file, "Office"), office);
  EXPECT_EQ(read_print_memory(file, "Studio"), studio);
  // A printer with no entry in a valid file is reported as missing, not as damaged.
  EXPECT_EQ(read_print_memory(file, "Other").error(), PrintMemoryFault::kMissing);
}

TEST_F(PrintMemory, ADamagedFileGivesTheDefaultsAndIsReplacedByTheNextPrint) {
  file = folder / "print-settings.json";
  // The cases are empty text, text that is not JSON, the wrong top-level type, fields of the wrong
  // type, and a file cut off in the middle.
  const char* damaged[] = {
      "",
      "not json",
      "[1, 2]",
      "{\"printers\": 3}",
      "{\"printers\": {\"Office\": {\"paper\": 42}}}",
      "{\"printers\": {\"Office\": {\"two_sided\": \"yes\"}}}",
      "{\"printers\": {\"Office\": {\"paper\": \"A4\"",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    write_raw(text);
    EXPECT_EQ(read_print_memory(file, "Office").error(), PrintMemoryFault::kDamaged);
    RememberedPrint kept;
    kept.paper = "iso_a4_210x297mm";
    // Writing over a damaged file succeeds and leaves a file that reads back the kept choice.
    ASSERT_TRUE(write_print_memory(file, "Office", kept));
    EXPECT_EQ(read_print_memory(file, "Office"), kept);
  }
  // Two mebibytes of spaces are also read as damaged.
  write_raw(std::string(2 * 1024 * 1024, ' '));
  EXPECT_EQ(read_print_memory(file, "Office").error(), PrintMemoryFault::kDamaged);
}

}  // namespace
}  // namespace vantry
