// A scan run against the SANE test scanner: a feeder emptied in one press
// with every page read, cancelling mid-stack, an empty feeder, a jam and a
// scanner without a two-sided unit. ctest runs every test in a process of
// its own, and the test scanner's feeder holds ten sheets per session.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sane/sane.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "background_program.h"
#include "deferred_cancel.h"
#include "environment.h"
#include "printing/system_service.h"
#include "scanning/recognition_job.h"
#include "scanning/scan_job.h"

namespace vantry::scanning {
namespace {

namespace fs = std::filesystem;
using printing::ScanStop;

// What one run sent, in order.
struct RunLog {
  std::vector<ScannedPage> pages;
  std::vector<ScanProgress> progress;
  std::vector<std::string> failures;
  std::optional<ScanEnded> end;

  void take(AppMessage message) {
    if (auto* page = std::get_if<ScanFinished>(&message)) {
      if (auto* scanned = std::get_if<ScannedPage>(&page->result)) {
        pages.push_back(std::move(*scanned));
      } else {
        failures.push_back(std::get<std::string>(page->result));
      }
    } else if (auto* step = std::get_if<ScanProgress>(&message)) {
      progress.push_back(*step);
    } else if (auto* ended = std::get_if<ScanEnded>(&message)) {
      end = *ended;
    }
  }
};

class ScanRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!::getenv("SANE_CONFIG_DIR")) VANTRY_SKIP_WITHOUT("no sandbox scanner");
    keep_test_backend_loaded();
  }
  // The test backend's reader thread owns a buffer that a cancelled read
  // never frees, and sane_exit unloads the backend before the leak checker
  // looks, which leaves the allocation unnamed and its suppression unmatched.
  // Held here, the backend stays mapped and the leak is named for what it is.
  static void keep_test_backend_loaded() {
    static void* const backend = [] {
      // Backends live in sane/ beside the library that loads them.
      Dl_info library{};
      if (::dladdr(reinterpret_cast<void*>(&sane_init), &library) == 0)
        return static_cast<void*>(nullptr);
      const auto path = fs::path(library.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
      return ::dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE);
    }();
    (void)backend;
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }
  // The test backend with settings of this test's own: a small white page
  // (quick to read, and blank), plus `extra`.
  void use_test_scanner(const std::string& extra = "") {
    folder = fs::temp_directory_path() / ("vantry-scan-run-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "dll.conf") << "test\n";
    std::ofstream(folder / "test.conf") << "test-picture \"Solid white\"\nbr_x 100.0\nbr_y 140.0\n"
                                        << extra;
    ::setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
  }
  // Runs one scan on this thread and returns what it sent.
  RunLog run(std::size_t source, const std::atomic<bool>& cancel = never) {
    auto [sender, receiver] = toolkit::channel<AppMessage>();
    run_scan(*service,
             {"test:0",
              plan_for(values_at(default_offer(), {0, 1, source}), {"eng"}, default_languages())},
             cancel, sender);
    RunLog log;
    while (auto message = receiver.try_recv()) log.take(std::move(*message));
    return log;
  }

  static inline const std::atomic<bool> never{false};
  std::shared_ptr<printing::PrintingService> service = printing::make_system_service();
  fs::path folder;
};

TEST_F(ScanRun, AFeederIsEmptiedInOnePressAndEveryPageIsRead) {
  use_test_scanner();
  const auto log = run(1);
  ASSERT_TRUE(log.end.has_value());
  EXPECT_EQ(log.end->stop, ScanStop::done);
  EXPECT_EQ(log.end->sheet, 10u);
  ASSERT_EQ(log.pages.size(), 10u);
  EXPECT_TRUE(log.failures.empty());
  // Progress counts each sheet up to its expected size.
  ASSERT_FALSE(log.progress.empty());
  EXPECT_EQ(log.progress.back().sheet, 10u);
  EXPECT_GT(log.progress.back().expected, 0u);
  EXPECT_EQ(log.progress.back().read, log.progress.back().expected);
  for (const auto& page : log.pages) {
    EXPECT_TRUE(page.recognizing);
    EXPECT_EQ(page.status, "Recognizing text…");
    const auto read =
        recognize_again({page.pixels, page.format, page.width, page.height, page.language});
    const auto* success = std::get_if<RecognitionSuccess>(&read.recognition.outcome);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(read.recognition.pixels, page.pixels);
    EXPECT_EQ(page.format, imaging::PixelFormat::kGray8);
    EXPECT_TRUE(success->looks_blank);
  }
}

// The test scanner fills its feeder again for every session, so an empty
// one is the scanner saying so for the first sheet.
TEST_F(ScanRun, AnEmptyFeederAtTheStartIsSaidAtOnce) {
  use_test_scanner("read-status-code \"SANE_STATUS_NO_DOCS\"\n");
  const auto log = run(1);
  ASSERT_TRUE(log.end.has_value());
  EXPECT_EQ(log.end->stop, ScanStop::feeder_empty);
  EXPECT_EQ(log.end->sheet, 1u);
  EXPECT_TRUE(
      log.pages.empty());  // The reader thread the backend started was cancelled at once, safely.
  EXPECT_GT(asynchronous_cancels_deferred(), 0);
}

TEST_F(ScanRun, CancellingMidStackKeepsThePagesReadAndLeavesTheScannerReady) {
  // Slow reads: a sheet takes a while, so the cancel lands mid-stack.
  use_test_scanner(
      "read-delay true\nread-delay-duration 20000\nread-limit true\nread-limit-size 4096\n");
  std::atomic<bool> cancel{false};
  auto [sender, receiver] = toolkit::channel<AppMessage>();
  std::thread scanner([&, sender = sender] {
    run_scan(
        *service,
        {"test:0", plan_for(values_at(default_offer(), {0, 1, 1}), {"eng"}, default_languages())},
        cancel, sender);
  });
  RunLog log;
  const bool two_read = test_support::wait_until([&] {
    while (auto message = receiver.try_recv()) log.take(std::move(*message));
    return log.pages.size() >= 2 || log.end.has_value();
  });
  cancel = true;
  scanner.join();
  while (auto message = receiver.try_recv()) log.take(std::move(*message));
  ASSERT_TRUE(two_read);
  ASSERT_TRUE(log.end.has_value());
  EXPECT_EQ(log.end->stop, ScanStop::cancelled);
  EXPECT_GE(log.pages.size(), 2u);
  EXPECT_LT(log.pages.size(), 10u);
  // Ready again: a flatbed page scans.
  const auto next = run(0);
  ASSERT_TRUE(next.end.has_value());
  EXPECT_EQ(next.end->stop, ScanStop::done);
  EXPECT_EQ(next.pages.size(), 1u);
}

TEST_F(ScanRun, AJamStopsTheRunAndSaysWhichSheet) {
  use_test_scanner("read-status-code \"SANE_STATUS_JAMMED\"\n");
  const auto log = run(1);
  ASSERT_TRUE(log.end.has_value());
  EXPECT_EQ(log.end->stop, ScanStop::jammed);
  EXPECT_EQ(log.end->sheet, 1u);
  EXPECT_TRUE(log.pages.empty());
}

TEST_F(ScanRun, TwoSidedOnAScannerWithoutADuplexUnitSaysSo) {
  use_test_scanner();
  const auto log = run(2);
  ASSERT_TRUE(log.end.has_value());
  EXPECT_EQ(log.end->stop, ScanStop::no_two_sided);
  EXPECT_TRUE(log.pages.empty());
}

}  // namespace
}  // namespace vantry::scanning
