// The scheduler's own events tell the window when to read its lists again.
#include <gtest/gtest.h>

#include "printing/system_service.h"
#include "sandbox.h"
#include "wait.h"

namespace {

// Each call asks once; an event may reach the scheduler's table a moment
// after the call that caused it returned, so news is awaited with a
// generous deadline rather than expected from the very next call.
bool news_within(printing::PrintingService& service, std::chrono::seconds deadline) {
  bool failed = false;
  const bool answered = test_support::wait_until(
      [&] {
        auto news = service.poll_changes();
        if (!news) ADD_FAILURE() << news.error().text;
        failed = !news;
        return !news || *news;
      },
      deadline);
  return answered && !failed;
}

TEST(Changes, FirstAskSaysSoThenEventsAndQuietArePassedOn) {
  sandbox::printer("T_changes");
  auto service = printing::make_system_service();
  auto first = service->poll_changes();
  ASSERT_TRUE(first) << first.error().text;
  EXPECT_TRUE(*first) << "nothing is known before the subscription";

  const std::string id = sandbox::job("T_changes", "complete");
  EXPECT_TRUE(news_within(*service, std::chrono::seconds(60))) << id;
  ASSERT_EQ(sandbox::run_status("cupsdisable", {"T_changes"}), 0);
  EXPECT_TRUE(news_within(*service, std::chrono::seconds(60)));
  ASSERT_EQ(sandbox::run_status("cupsenable", {"T_changes"}), 0);
  EXPECT_TRUE(news_within(*service, std::chrono::seconds(60)));
}

}  // namespace
