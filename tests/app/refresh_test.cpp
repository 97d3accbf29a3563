// Reading a snapshot from the print system, with the fake service.
#include <gtest/gtest.h>

#include "fakes.h"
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

}  // namespace
}  // namespace vantry
