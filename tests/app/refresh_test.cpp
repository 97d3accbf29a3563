// Reading a snapshot from the print system, with the fake service.
#include <gtest/gtest.h>

#include "fakes.h"
#include "model/derived.h"
#include "model/refresh.h"
#include "samples.h"

namespace vantry {
namespace {

using printing::ServiceError;

// A print system that ran out of time on the printers is not asked for the
// documents: that would hold the refresh for a second time limit. Any
// other failure leaves the documents call alone.
TEST(ReadSnapshot, TimedOutPrintersSpareTheDocumentsCall) {
  struct Case {
    const char* name;
    ServiceError printers_error;
    bool documents_asked;
  };
  const Case cases[] = {
      {"timed out",
       {"CUPS-Get-Printers: the scheduler did not answer within 3000 ms", true},
       false},
      {"refused", {"CUPS-Get-Printers: Forbidden", false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeService service;
    service.printers = std::unexpected(c.printers_error);
    service.documents = std::vector{testing::job("q-1", printing::JobState::pending)};
    service.scanner_list = std::vector<printing::ScannerDevice>{{"test:0", "Scanner"}};
    const auto snapshot = read_snapshot(service);
    EXPECT_FALSE(snapshot.printers.has_value());
    EXPECT_EQ(snapshot.documents.has_value(), c.documents_asked);
    if (!c.documents_asked) {
      EXPECT_EQ(snapshot.documents.error(), c.printers_error.text);
    }
    ASSERT_TRUE(snapshot.scanners.has_value());
    EXPECT_EQ(snapshot.scanners->size(), 1u);
  }
}

// A refresh reads the documents the pages show: the first ones on their
// way (the rest counted), the newest that ended, more of them while the
// history is open. A print system that can only list everything is cut
// to that, in its own order.
TEST(ReadSnapshot, ReadsWhatThePagesShowAndCountsTheRest) {
  using printing::JobState;
  std::vector<printing::PrintJob> every;
  for (int i = 1; i <= 70; ++i) {
    every.push_back(testing::job("q-" + std::to_string(i), JobState::pending));
  }
  for (int i = 71; i <= 130; ++i) {
    every.push_back(testing::job("q-" + std::to_string(i), JobState::completed));
  }
  // An active one among the finished keeps its place among the active.
  every.push_back(testing::job("q-131", JobState::stopped));
  struct Case {
    bool history_open;
    std::size_t finished;
  };
  for (const auto& c : {Case{false, kRecentFinished}, Case{true, kHistoryListed}}) {
    SCOPED_TRACE(c.history_open);
    testing::FakeService service;
    service.documents = every;
    const auto snapshot = read_snapshot(service, job_query(c.history_open));
    // Only the history needs what ended strictly in order; a glance is
    // cheaper on a large print system.
    EXPECT_EQ(job_query(c.history_open).in_order_of_ending, c.history_open);
    ASSERT_TRUE(snapshot.documents.has_value());
    std::size_t active = 0;
    std::size_t finished = 0;
    for (const auto& job : *snapshot.documents) (is_active(job.state) ? active : finished)++;
    EXPECT_EQ(active, kActiveListed);
    EXPECT_EQ(snapshot.unlisted_active, 71u - kActiveListed);
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(snapshot.finished_asked, c.finished);
    EXPECT_EQ(snapshot.documents->front().id, "q-1");
    EXPECT_EQ(snapshot.documents->back().id, "q-" + std::to_string(70 + c.finished));
  }
}

// A list that fails counts nothing.
TEST(ReadSnapshot, FailedDocumentsCountNothing) {
  testing::FakeService service;
  service.documents = std::unexpected(printing::ServiceError{"Get-Jobs: gone"});
  const auto snapshot = read_snapshot(service);
  ASSERT_FALSE(snapshot.documents.has_value());
  EXPECT_EQ(snapshot.documents.error(), "Get-Jobs: gone");
  EXPECT_EQ(snapshot.unlisted_active, 0u);
  EXPECT_EQ(snapshot.finished_asked, 0u);
}

}  // namespace
}  // namespace vantry
