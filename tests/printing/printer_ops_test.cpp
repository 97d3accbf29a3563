// Pause, resume and the preferred printer against the sandbox.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "printing/system_service.h"
#include "probe.h"
#include "sandbox.h"

namespace {

using printing::QueueState;
using sandbox::run_status;

TEST(PrinterOperations, PauseThenResume) {
  sandbox::printer("T_pause");
  auto service = printing::make_system_service();
  ASSERT_TRUE(service->set_enabled("T_pause", false).has_value());
  auto paused = probe::find_queue(*service, "T_pause");
  ASSERT_TRUE(paused);
  EXPECT_EQ(paused->state, QueueState::stopped);
  EXPECT_TRUE(paused->accepting);

  // Resuming also undoes a refusal of new documents.
  ASSERT_EQ(run_status("cupsreject", {"T_pause"}), 0);
  EXPECT_FALSE(probe::find_queue(*service, "T_pause")->accepting);
  ASSERT_TRUE(service->set_enabled("T_pause", true).has_value());
  auto resumed = probe::find_queue(*service, "T_pause");
  ASSERT_TRUE(resumed);
  EXPECT_EQ(resumed->state, QueueState::idle);
  EXPECT_TRUE(resumed->accepting);
}

TEST(PrinterOperations, PausedPrinterKeepsDocumentsWaiting) {
  sandbox::printer("T_paused_jobs");
  auto service = printing::make_system_service();
  ASSERT_TRUE(service->set_enabled("T_paused_jobs", false).has_value());
  std::string id = sandbox::job("T_paused_jobs", "complete");
  // A job on a running printer completes in a fraction of a second; this one
  // must stay waiting the whole time it is watched.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    auto waiting = probe::find_job(*service, id);
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->state, printing::JobState::pending);
  }
  ASSERT_TRUE(service->set_enabled("T_paused_jobs", true).has_value());
  EXPECT_TRUE(probe::job_reaches(*service, id, printing::JobState::completed));
}

// The preferred printer is the user's own choice: it moves at once, and
// the scheduler's own default stays as it was. The choice is written to
// the user's printer options (for root, the ones in CUPS_SERVERROOT), so
// the test gives itself private ones and works on a thread of its own,
// where libcups reads them afresh; other tests keep seeing Office_Laser.
TEST(PrinterOperations, PreferredPrinterMovesIsDefault) {
  sandbox::printer("T_preferred");
  auto own = std::filesystem::path(sandbox::dir()) / "home" / "preferred-test";
  std::filesystem::create_directories(own / ".cups");
  std::filesystem::remove(own / "lpoptions");
  std::filesystem::remove(own / ".cups" / "lpoptions");
  std::string saved_root = getenv("CUPS_SERVERROOT");
  std::string saved_home = getenv("HOME");
  setenv("CUPS_SERVERROOT", own.c_str(), 1);
  setenv("HOME", own.c_str(), 1);
  std::thread([] {
    auto service = printing::make_system_service();
    ASSERT_TRUE(probe::find_queue(*service, "Office_Laser")->is_default);
    ASSERT_TRUE(service->set_default("T_preferred").has_value());
    EXPECT_TRUE(probe::find_queue(*service, "T_preferred")->is_default);
    EXPECT_FALSE(probe::find_queue(*service, "Office_Laser")->is_default);
    EXPECT_EQ(probe::server_default(), "Office_Laser");
    ASSERT_TRUE(service->set_default("Office_Laser").has_value());
    EXPECT_TRUE(probe::find_queue(*service, "Office_Laser")->is_default);
    EXPECT_FALSE(probe::find_queue(*service, "T_preferred")->is_default);
  }).join();
  setenv("CUPS_SERVERROOT", saved_root.c_str(), 1);
  setenv("HOME", saved_home.c_str(), 1);
  bool written = std::filesystem::exists(own / "lpoptions") ||
                 std::filesystem::exists(own / ".cups" / "lpoptions");
  EXPECT_TRUE(written);
}

TEST(PrinterOperations, UnknownOrMalformedQueuesFail) {
  auto service = printing::make_system_service();
  for (const std::string name : {"No_Such_Queue", "My Printer", "Drucker_Büro", "../admin", "a/b",
                                 "x?y", "", "Café Colour/2"}) {
    EXPECT_FALSE(service->set_enabled(name, false).has_value()) << name;
    EXPECT_FALSE(service->set_enabled(name, true).has_value()) << name;
    EXPECT_FALSE(service->set_default(name).has_value()) << name;
  }
  EXPECT_TRUE(probe::find_queue(*service, "Office_Laser")->is_default);
}

}  // namespace
