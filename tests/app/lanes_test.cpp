// Each job says its lane where it is started: those that call the print
// system share its bounded lane, so a scheduler that stops answering holds a
// few threads; the rest get threads of their own.
#include <gtest/gtest.h>

#include <optional>

#include "root_fixture.h"

namespace vantry {
namespace {

using testing::RootTest;

class LanesTest : public RootTest {
 protected:
  // The lane of the job named `name` that handling `message` started.
  std::optional<Lane> lane_after(AppMessage message, const std::string& name) {
    make_refreshed_root();
    runner->jobs.clear();
    handle(*root, std::move(message));
    for (const auto& job : runner->jobs) {
      if (job.name == name) return job.lane;
    }
    return std::nullopt;
  }
};

TEST_F(LanesTest, PrintSystemCallsShareItsLaneAndOtherWorkHasItsOwn) {
  struct Case {
    AppMessage message;
    const char* thread_name;
    Lane lane;
  };
  const printing::DiscoveredPrinter found{"ipp://localhost:8631/ipp/print", "Lab Jet", {}, {}};
  const std::vector<Case> cases = {
      {Refresh{}, "orva-vantry-refresh", Lane::kRefresh},
      {FindPrinters{}, "orva-printer-discovery", Lane::kPrintSystem},
      {AddPrinter{found}, "orva-add-printer", Lane::kPrintSystem},
      {MakePreferred{"Office"}, "orva-default-printer", Lane::kPrintSystem},
      {SetPrinterEnabled{"Office", false}, "orva-toggle-printer", Lane::kPrintSystem},
      {CancelJob{"Studio_printer-42"}, "orva-cancel-print-job", Lane::kPrintSystem},
      {RetryJob{"Studio_printer-42"}, "orva-retry-print-job", Lane::kPrintSystem},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lane_after(c.message, c.thread_name), c.lane) << c.thread_name;
  }
}

TEST_F(LanesTest, AScanAndItsPagesWorkOutsideThePrintSystemLanes) {
  make_refreshed_root();
  handle(*root, OpenScan{});
  runner->jobs.clear();
  handle(*root, StartScan{});
  ASSERT_FALSE(runner->jobs.empty());
  for (const auto& job : runner->jobs) EXPECT_EQ(job.lane, Lane::kOwnThread) << job.name;
}

}  // namespace
}  // namespace vantry
