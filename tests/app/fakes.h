#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "operations/runner.h"
#include "preview/sample_data.h"
#include "printing/service.h"
#include "toolkit/portal.h"

#include <gtest/gtest.h>

namespace vantry::testing {

// A print system that answers from fields and records the operations asked
// of it.
class FakeService final : public printing::PrintingService {
 public:
  printing::Result<std::vector<printing::PrinterQueue>> queues() override { return printers; }
  printing::Result<std::vector<printing::PrintJob>> jobs() override { return documents; }
  printing::Result<std::vector<printing::ScannerDevice>> scanners() override {
    return scanner_list;
  }
  printing::Result<std::vector<printing::DiscoveredPrinter>> discover_driverless() override {
    record("discover");
    return discovered;
  }
  printing::Status add_driverless(const std::string& uri, const std::string& name) override {
    return answer("add " + uri + " " + name);
  }
  printing::Status set_default(const std::string& queue) override {
    return answer("default " + queue);
  }
  printing::Status set_enabled(const std::string& queue, bool enabled) override {
    return answer((enabled ? "resume " : "pause ") + queue);
  }
  printing::Status cancel_job(const std::string& id) override { return answer("cancel " + id); }
  printing::Status retry_job(const std::string& id) override { return answer("retry " + id); }
  printing::Status hold_job(const std::string& id) override { return answer("hold " + id); }
  printing::Status release_job(const std::string& id) override { return answer("release " + id); }
  printing::Status print_test_page(const std::string& queue) override {
    return answer("test-page " + queue);
  }
  // Records the account and whether its password is the accepted one; the
  // password itself is never recorded.
  printing::Status as_user(const printing::Login& login,
                           const std::function<printing::Status()>& call) override {
    const bool accepted = login.password() == accepted_password;
    record("as " + login.user() + (accepted ? " (accepted)" : " (refused)"));
    login_accepted_ = accepted;
    auto result = call();
    login_accepted_.reset();
    return result;
  }
  printing::Status print_document(const std::string& queue, const std::filesystem::path& path,
                                  const printing::JobOptions& options) override {
    {
      std::lock_guard lock(mutex_);
      printed.push_back(options);
    }
    return answer("print " + queue + " " + path.string() + " " + std::to_string(options.copies) +
                  (options.two_sided ? " two-sided" : " one-sided"));
  }
  // Every printer offers `offered` unless it is listed in `described`.
  printing::Result<printing::PrinterOptions> printer_options(const std::string& queue) override {
    std::lock_guard lock(mutex_);
    described_queues.push_back(queue);
    if (auto found = described.find(queue); found != described.end()) return found->second;
    return offered;
  }
  printing::Result<std::vector<std::uint8_t>> scan_page(const std::string&,
                                                        const printing::ScanSettings&) override {
    return std::unexpected(printing::ServiceError{"no scanner"});
  }
  printing::Result<bool> poll_changes() override {
    record("news");
    return news;
  }

  printing::Result<std::vector<printing::PrinterQueue>> printers =
      std::vector<printing::PrinterQueue>{};
  printing::Result<std::vector<printing::PrintJob>> documents = std::vector<printing::PrintJob>{};
  printing::Result<std::vector<printing::ScannerDevice>> scanner_list =
      std::vector<printing::ScannerDevice>{};
  printing::Result<std::vector<printing::DiscoveredPrinter>> discovered =
      std::vector<printing::DiscoveredPrinter>{};
  printing::Result<bool> news = false;
  printing::Result<printing::PrinterOptions> offered = preview::sample_printer_options();
  std::map<std::string, printing::Result<printing::PrinterOptions>> described;
  std::vector<std::string> described_queues;
  // The options of every document sent, in order.
  std::vector<printing::JobOptions> printed;
  bool refuse = false;
  // Every operation is refused until someone signs in with this password.
  bool needs_login = false;
  std::string accepted_password = "s3cret";
  // What a refused print says became of the document.
  printing::PrintFailure print_failure = printing::PrintFailure::other;
  bool throw_on_call = false;  // as a broken library might
  std::vector<std::string> calls;

 private:
  void record(std::string call) {
    std::lock_guard lock(mutex_);
    calls.push_back(std::move(call));
  }
  printing::Status answer(std::string call) {
    record(std::move(call));
    if (throw_on_call) throw std::runtime_error("broken");
    if (refuse) {
      return std::unexpected(
          printing::ServiceError{"client-error-not-authorized", false, print_failure});
    }
    if (needs_login && !login_accepted_.value_or(false)) {
      printing::ServiceError error{"Unauthorized"};
      error.not_authorized = true;
      return std::unexpected(std::move(error));
    }
    return {};
  }
  std::mutex mutex_;
  std::optional<bool> login_accepted_;
};

// Keeps started jobs instead of running them, so a test decides when each
// one runs.
class CaptureRunner final : public Runner {
 public:
  struct Job {
    std::string name;
    std::function<void()> work;
    Lane lane = Lane::kOwnThread;
  };
  bool start(Lane lane, const std::string& thread_name, std::function<void()> job) override {
    if (refuse) return false;
    jobs.push_back({thread_name, std::move(job), lane});
    return true;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> list;
    for (const auto& job : jobs) list.push_back(job.name);
    return list;
  }
  // Runs and forgets every captured job, in start order.
  void run_all() {
    auto pending = std::move(jobs);
    jobs.clear();
    for (auto& job : pending) job.work();
  }
  std::vector<Job> jobs;
  bool refuse = false;
};

// Keeps every picker request with its reply channel, so a test answers it
// as the user would (or drops it, as a crashing dialog would).
class FakePicker final : public toolkit::portal::PickerService {
 public:
  struct Pending {
    toolkit::portal::PickRequest request;
    toolkit::Sender<toolkit::portal::PickResult> reply;
  };
  void pick(toolkit::portal::PickRequest request,
            toolkit::Sender<toolkit::portal::PickResult> reply) override {
    pending.push_back({std::move(request), std::move(reply)});
  }
  // Answers the oldest request.
  void answer(toolkit::portal::PickResult result) {
    ASSERT_FALSE(pending.empty());
    pending.front().reply.send(std::move(result));
    pending.erase(pending.begin());
  }
  std::vector<Pending> pending;
};

}  // namespace vantry::testing
