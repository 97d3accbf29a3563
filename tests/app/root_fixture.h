#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "fakes.h"
#include "samples.h"
#include "surface/vantry.h"
#include "toolkit/inspect.h"

namespace vantry::testing {

// A live root over a fake print system whose background jobs wait until the
// test runs them.
class RootTest : public ::testing::Test {
 protected:
  RootTest() {
    service->printers = std::vector{printer("Studio_printer"), printer("Office")};
    service->documents =
        std::vector{job("Studio_printer-42", printing::JobState::processing, "Report.pdf")};
    service->scanner_list = std::vector<printing::ScannerDevice>{{"test:0", "Test scanner"}};
  }

  Vantry& make_root() {
    root = std::make_unique<Vantry>(Services{service, runner, {}, {}});
    return *root;
  }

  // Makes a root and lets its first refresh arrive.
  Vantry& make_refreshed_root() {
    make_root();
    runner->run_all();
    step();
    return *root;
  }

  bool step() {
    toolkit::UpdateContext context;
    return root->update(context, toolkit::UpdateReason::Idle);
  }

  // Runs captured jobs and takes every result and message they produce.
  void settle() {
    for (int round = 0; round < 20 && (!runner->jobs.empty() || step()); ++round) runner->run_all();
    while (step()) {
    }
  }

  // Runs the captured jobs named `name` only, then takes what they sent.
  void run_jobs(const std::string& name) {
    auto pending = std::move(runner->jobs);
    runner->jobs.clear();
    for (auto& job : pending) {
      if (job.name == name) {
        job.work();
      } else {
        runner->jobs.push_back(std::move(job));
      }
    }
    while (step()) {
    }
  }
  // Turns or crops the page under review and lets the edit finish.
  void edit(AppMessage message) {
    handle(*root, std::move(message));
    run_jobs("orva-edit-scanned-page");
  }

  bool shows(std::string_view text) { return toolkit::shows_text(*root->content, text); }
  bool press(std::string_view id, std::size_t occurrence = 0) {
    return toolkit::press(*root->content, id, occurrence);
  }

  std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
  std::shared_ptr<CaptureRunner> runner = std::make_shared<CaptureRunner>();
  std::unique_ptr<Vantry> root;
};

}  // namespace vantry::testing
