// Printing documents through the service against the sandbox.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents.h"
#include "printing/ipp_mapping.h"
#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::JobState;
using sandbox::run_status;

using documents::pdf_of_pages;
using documents::write_file;

// One document per instance: the queue, the file name written under the sandbox, its content and
// the format the scheduler must record.
struct PrintCase {
  const char* queue;
  const char* file;
  std::string content;
  const char* format;
};

class PrintDocument : public testing::TestWithParam<PrintCase> {};

// Lets failure messages name the instance by its file name instead of dumping the content bytes.
void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.file; }

TEST_P(PrintDocument, TwoCopiesTwoSidedArriveAndComplete) {
  const PrintCase& c = GetParam();
  sandbox::printer(c.queue);
  auto service = printing::make_system_service();
  auto path = write_file(c.file, c.content);
  // Two copies, two-sided: the arguments the checks below look for.
  ASSERT_TRUE(service->print_document(c.queue, path, 2, true).has_value());
  int number = probe::newest_job_number(*service, c.queue);
  ASSERT_GT(number, 0);
  std::string id = printing::format_job_id(c.queue, number);
  EXPECT_EQ(probe::job_attribute(number, "copies"), "2");
  // Long edge, because the orientation is left at portrait.
  EXPECT_EQ(probe::job_attribute(number, "sides"), "two-sided-long-edge");
  EXPECT_EQ(probe::job_attribute(number, "document-format-supplied"), c.format);
  // The job title is the bare file name, not the path.
  EXPECT_EQ(probe::find_job(*service, id)->title, c.file);
  // The job must complete before the printer log can show what arrived.
  ASSERT_TRUE(probe::job_reaches(*service, id, JobState::completed));
  // The virtual printer must have received the copies and sides, written after the file name.
  EXPECT_NE(
      probe::printer_log(c.queue).find(std::string(c.file) + " copies=2 sides=two-sided-long-edge"),
      std::string::npos);
}

// Instance names drop the 8-character "T_print_" prefix: T_print_pdf becomes "pdf".
INSTANTIATE_TEST_SUITE_P(
    Formats, PrintDocument,
    testing::Values(PrintCase{"T_print_pdf", "letter.pdf", pdf_of_pages(1), "application/pdf"},
                    PrintCase{"T_print_text", "notes.txt", "Shopping list\n- paper\n- toner\n",
                              "text/plain"}),
    [](const auto& info) { return std::string(info.param.queue).substr(8); });

TEST(Print, OneSidedIsAskedForExplicitly) {
  sandbox::printer("T_print_one");
  auto service = printing::make_system_service();
  auto path = write_file("single.txt", "one side\n");
  // One copy, one-sided.
  ASSERT_TRUE(service->print_document("T_print_one", path, 1, false).has_value());
  int number = probe::newest_job_number(*service, "T_print_one");
  // One-sided is recorded on the job, not left to the printer's default.
  EXPECT_EQ(probe::job_attribute(number, "sides"), "one-sided");
}

TEST(Print, RefusedDocumentsAndArgumentsAreFailures) {
  sandbox::printer("T_print_bad");
  auto service = printing::make_system_service();
  auto path = write_file("fine.txt", "fine\n");
  auto home = std::filesystem::path(sandbox::dir()) / "home";
  // A file that cannot be read is told apart from a printer that failed.
  const auto fifo = home / "pipe.pdf";
  const auto zero = home / "zero.pdf";
  // Leftovers from an earlier run are removed first, or mkfifo and create_symlink would fail on
  // existing names.
  std::filesystem::remove(fifo);
  std::filesystem::remove(zero);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  // A missing file, a directory, a FIFO, a link to /dev/zero and /dev/zero itself must each fail
  // as unreadable_document.
  for (const auto& unreadable :
       {home / "missing.pdf", home, fifo, zero, std::filesystem::path("/dev/zero")}) {
    auto sent = service->print_document("T_print_bad", unreadable, 1, false);
    ASSERT_FALSE(sent.has_value()) << unreadable;
    EXPECT_EQ(sent.error().print, printing::PrintFailure::unreadable_document) << unreadable;
  }
  // 0 and 100 copies are refused, as are an unknown queue and a name with a space.
  EXPECT_FALSE(service->print_document("T_print_bad", path, 0, false).has_value());
  EXPECT_FALSE(service->print_document("T_print_bad", path, 100, false).has_value());
  EXPECT_FALSE(service->print_document("No_Such_Queue", path, 1, false).has_value());
  EXPECT_FALSE(service->print_document("Bad Name", path, 1, false).has_value());
  // None of the refused calls may have made a job on the queue.
  EXPECT_EQ(probe::newest_job_number(*service, "T_print_bad"), 0);
}

TEST(Print, QueueThatRefusesDocumentsIsAFailure) {
  sandbox::printer("T_print_reject");
  // The queue now refuses new documents; cupsaccept at the end puts it back even when the EXPECT
  // fails.
  ASSERT_EQ(run_status("cupsreject", {"T_print_reject"}), 0);
  auto service = printing::make_system_service();
  auto path = write_file("refused.txt", "refused\n");
  EXPECT_FALSE(service->print_document("T_print_reject", path, 1, false).has_value());
  ASSERT_EQ(run_status("cupsaccept", {"T_print_reject"}), 0);
}

}  // namespace
