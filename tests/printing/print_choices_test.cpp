// A printer's own options read from the sandbox, and jobs sent with the
// user's choices: what the scheduler recorded for the job and what the
// virtual printer received must be those choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "documents.h"
#include "printing/ipp_mapping.h"
#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::JobOptions;
using printing::Orientation;
using printing::Quality;

using documents::pdf_of_pages;
using documents::write_file;

// The virtual printer's line for the job titled `title`.
std::string received_line(const std::string& queue, const std::string& title) {
  // The log's last line starting with the title and a space wins; returns empty when none matches,
  // so the later contains checks fail and print the empty line.
  std::istringstream log(probe::printer_log(queue));
  std::string line;
  std::string found;
  while (std::getline(log, line)) {
    if (line.starts_with(title + " ")) found = line;
  }
  return found;
}

// Plain substring test on the printer log line.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PrinterOptions, TheQueueSaysWhatItsPrinterOffersAndItsDefaults) {
  sandbox::printer("T_opts_read");
  auto service = printing::make_system_service();
  auto options = service->printer_options("T_opts_read");
  ASSERT_TRUE(options.has_value()) << options.error().text;
  const auto& media = options->media;
  // Checks only that these three sizes are present, not the order or the full list.
  for (const char* size : {"iso_a4_210x297mm", "na_letter_8.5x11in", "na_legal_8.5x14in"})
    EXPECT_NE(std::find(media.begin(), media.end(), size), media.end()) << size;
  EXPECT_EQ(options->media_default, "na_letter_8.5x11in");
  EXPECT_TRUE(options->two_sided);
  EXPECT_FALSE(options->two_sided_default);
  // Colour modes, qualities, orientations and pages per sheet are compared as whole lists, so
  // order matters.
  EXPECT_EQ(options->colour_modes, (std::vector<std::string>{"monochrome", "color"}));
  EXPECT_EQ(options->colour_mode_default, "color");
  EXPECT_EQ(options->qualities,
            (std::vector<Quality>{Quality::draft, Quality::normal, Quality::high}));
  EXPECT_EQ(options->quality_default, Quality::normal);
  EXPECT_EQ(options->orientations,
            (std::vector<Orientation>{Orientation::portrait, Orientation::landscape}));
  EXPECT_EQ(options->pages_per_sheet, (std::vector<int>{1, 2, 4, 6, 9, 16}));
  EXPECT_EQ(options->pages_per_sheet_default, 1);
  EXPECT_TRUE(options->page_ranges);
  EXPECT_TRUE(options->collate);

  // A queue that does not exist and a name with a space are both errors, not empty option sets.
  EXPECT_FALSE(service->printer_options("No_Such_Queue").has_value());
  EXPECT_FALSE(service->printer_options("Bad Name").has_value());
}

TEST(PrintChoices, EveryChoiceReachesTheSchedulerAndThePrinter) {
  sandbox::printer("T_opts_print");
  auto service = printing::make_system_service();
  auto path = write_file("choices.pdf", pdf_of_pages(9));
  // Every field is set away from its default, so each recorded attribute shows the choice really
  // got through.
  JobOptions options;
  options.copies = 2;
  options.two_sided = true;
  options.collate = false;
  options.media = "iso_a4_210x297mm";
  options.orientation = Orientation::landscape;
  options.colour_mode = "monochrome";
  options.quality = Quality::high;
  options.pages_per_sheet = 2;
  // Ranges 1-3 and 7 cover 3 + 1 = 4 of the nine pages, which the printer log checks as "pages=4".
  options.pages = {{1, 3}, {7, 7}};
  ASSERT_TRUE(service->print_document("T_opts_print", path, options).has_value());
  const int number = probe::newest_job_number(*service, "T_opts_print");
  ASSERT_GT(number, 0);
  EXPECT_EQ(probe::job_attribute(number, "media"), "iso_a4_210x297mm");
  // The scheduler records IPP enum values: landscape is 4 and high quality is 5.
  EXPECT_EQ(probe::job_attribute(number, "orientation-requested"), "4");
  EXPECT_EQ(probe::job_attribute(number, "print-color-mode"), "monochrome");
  EXPECT_EQ(probe::job_attribute(number, "print-quality"), "5");
  EXPECT_EQ(probe::job_attribute(number, "number-up"), "2");
  EXPECT_EQ(probe::job_attribute(number, "copies"), "2");
  // Two-sided in landscape turns on the short edge, as sides_keyword does.
  EXPECT_EQ(probe::job_attribute(number, "sides"), "two-sided-short-edge");
  // collate = false is recorded as separate-documents-uncollated-copies.
  EXPECT_EQ(probe::job_attribute(number, "multiple-document-handling"),
            "separate-documents-uncollated-copies");
  // The job must complete before the printer log is read, or its line may not be there yet.
  ASSERT_TRUE(probe::job_reaches(*service, printing::format_job_id("T_opts_print", number),
                                 printing::JobState::completed));
  // Pages 1-3 and 7 of nine reach the printer (the scheduler's filters
  // apply the ranges).
  const std::string line = received_line("T_opts_print", "choices.pdf");
  // The printer gets the A4 size in hundredths of a millimetre, the units media_size uses.
  EXPECT_TRUE(contains(line, "media=21000x29700")) << line;
  EXPECT_TRUE(contains(line, "color=monochrome")) << line;
  EXPECT_TRUE(contains(line, "quality=high")) << line;
  EXPECT_TRUE(contains(line, "collate=separate-documents-uncollated-copies")) << line;
  EXPECT_TRUE(contains(line, "pages=4")) << line;
}

TEST(PrintChoices, ChoicesLeftOpenAreNotSent) {
  sandbox::printer("T_opts_open");
  auto service = printing::make_system_service();
  auto path = write_file("open.pdf", pdf_of_pages(3));
  // A default-built JobOptions leaves every choice open.
  ASSERT_TRUE(service->print_document("T_opts_open", path, JobOptions{}).has_value());
  const int number = probe::newest_job_number(*service, "T_opts_open");
  ASSERT_GT(number, 0);
  // Open choices are absent from the job (empty attribute), but sides is still sent explicitly as
  // one-sided.
  EXPECT_EQ(probe::job_attribute(number, "page-ranges"), "");
  EXPECT_EQ(probe::job_attribute(number, "print-color-mode"), "");
  EXPECT_EQ(probe::job_attribute(number, "sides"), "one-sided");
  ASSERT_TRUE(probe::job_reaches(*service, printing::format_job_id("T_opts_open", number),
                                 printing::JobState::completed));
  // With no page ranges, all three pages of the document reach the printer.
  EXPECT_TRUE(contains(received_line("T_opts_open", "open.pdf"), "pages=3"));
}

TEST(PrintChoices, ChoicesNoPrinterCouldFollowAreRefusedBeforeSending) {
  sandbox::printer("T_opts_bad");
  auto service = printing::make_system_service();
  auto path = write_file("bad.pdf", pdf_of_pages(2));
  using Pages = std::vector<printing::PageRange>;
  // Ranges out of order, backwards or overlapping, and zero pages per sheet, are each refused
  // before anything reaches the scheduler.
  const std::pair<Pages, std::optional<int>> refused[] = {
      {Pages{{3, 4}, {1, 2}}, std::nullopt},
      {Pages{{2, 1}}, std::nullopt},
      {Pages{{1, 3}, {3, 5}}, std::nullopt},
      {Pages{}, 0},
  };
  for (const auto& [pages, up] : refused) {
    JobOptions options;
    options.pages = pages;
    options.pages_per_sheet = up;
    EXPECT_FALSE(service->print_document("T_opts_bad", path, options).has_value());
  }
  // A newest job number of 0 means no job was ever made on the queue, so every refusal happened
  // before sending.
  EXPECT_EQ(probe::newest_job_number(*service, "T_opts_bad"), 0);
}

}  // namespace
