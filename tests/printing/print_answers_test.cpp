// Printing when the scheduler's answers come late or never, against the
// sandbox through a proxy that makes them so. Every document the service
// calls sent is in the queue whole and prints; nothing is withdrawn that
// the scheduler took, and nothing is left waiting for a document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "answer_proxy.h"
#include "printing/ipp_mapping.h"
#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using namespace std::chrono_literals;
using printing::JobState;

std::filesystem::path notes() {
  auto path = std::filesystem::path(sandbox::dir()) / "home" / "notes.txt";
  std::ofstream(path) << "Shopping list\n- paper\n- toner\n";
  return path;
}

std::unique_ptr<printing::PrintingService> through(const AnswerProxy& proxy) {
  return printing::make_system_service({.cups_host = "localhost", .cups_port = proxy.port()});
}

// The queue's jobs numbered above `after`.
std::vector<printing::PrintJob> jobs_after(printing::PrintingService& service,
                                           const std::string& queue, int after) {
  std::vector<printing::PrintJob> found;
  if (auto jobs = service.jobs()) {
    for (const auto& job : *jobs) {
      auto ref = printing::parse_job_id(job.id);
      if (ref && ref->queue == queue && ref->number > after) found.push_back(job);
    }
  }
  return found;
}

bool all_completed(printing::PrintingService& service, const std::string& queue, int after,
                   std::size_t count) {
  auto jobs = jobs_after(service, queue, after);
  return jobs.size() == count && std::all_of(jobs.begin(), jobs.end(), [](const auto& job) {
           return job.state == JobState::completed;
         });
}

// A loaded scheduler sends an answer's HTTP status before its IPP part;
// each of these was read as a failure and the job withdrawn.
TEST(PrintAnswers, FiftyDocumentsWithLateAnswersAllPrint) {
  const std::string queue = "T_print_late";
  sandbox::printer(queue);
  auto direct = printing::make_system_service();
  AnswerProxy proxy({.body_delay = 120ms});
  auto service = through(proxy);
  const auto path = notes();
  const int before = probe::newest_job_number(*direct, queue);
  for (int i = 0; i < 50; ++i) {
    auto sent = service->print_document(queue, path, 1, false);
    ASSERT_TRUE(sent.has_value()) << "document " << i << ": " << sent.error().text;
  }
  EXPECT_TRUE(probe::eventually([&] { return all_completed(*direct, queue, before, 50); }, 100s));
  for (const auto& job : jobs_after(*direct, queue, before)) {
    EXPECT_EQ(job.state, JobState::completed) << job.id;
  }
}

// The scheduler made the job, but its answer never arrived: the job is
// found by its uuid and its document sent, on a queue busy printing.
TEST(PrintAnswers, LostCreateJobAnswerOnABusyQueueFinishesTheJob) {
  const std::string queue = "T_print_lost_create";
  sandbox::printer(queue);
  auto direct = printing::make_system_service();
  const int before = probe::newest_job_number(*direct, queue);
  sandbox::job(queue, "active", 3);
  AnswerProxy proxy({.lose_answer = 1});
  auto sent = through(proxy)->print_document(queue, notes(), 2, false);
  ASSERT_TRUE(sent.has_value()) << sent.error().text;
  EXPECT_EQ(proxy.lost(), 1);
  EXPECT_TRUE(probe::eventually([&] { return all_completed(*direct, queue, before, 2); }, 60s));
  const int number = probe::newest_job_number(*direct, queue);
  EXPECT_EQ(probe::job_attribute(number, "copies"), "2");
  EXPECT_EQ(probe::job_attribute(number, "job-k-octets"), "1");
}

// The whole document went out and the scheduler took it, but its answer
// was lost: that is a document sent, not one to withdraw.
TEST(PrintAnswers, LostSendDocumentAnswerIsADocumentSent) {
  const std::string queue = "T_print_lost_send";
  sandbox::printer(queue);
  auto direct = printing::make_system_service();
  const int before = probe::newest_job_number(*direct, queue);
  AnswerProxy proxy({.lose_answer = 2});
  auto sent = through(proxy)->print_document(queue, notes(), 1, false);
  ASSERT_TRUE(sent.has_value()) << sent.error().text;
  EXPECT_EQ(proxy.lost(), 1);
  EXPECT_TRUE(probe::eventually([&] { return all_completed(*direct, queue, before, 1); }, 60s));
}

}  // namespace
