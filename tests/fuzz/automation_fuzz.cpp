// libFuzzer target for automation requests: any execution kind, operation
// type and payload a client sends, including the actions the resource list
// itself offers for printers with any name, is answered with an outcome and
// never ends the program. Background jobs run at once against a print
// system that answers from memory.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "operations/runner.h"
#include "printing/service.h"
#include "surface/vantry.h"

namespace {

using printing::Result;
using printing::Status;

// Answers the list queries from its three public vectors, which service_from fills; every change
// call reports success and changes nothing, discovery finds nothing, and scanning always fails, so
// the state the requests see stays as it was built.
class MemoryService final : public printing::PrintingService {
 public:
  Result<std::vector<printing::PrinterQueue>> queues() override { return printers; }
  Result<std::vector<printing::PrintJob>> jobs() override { return documents; }
  Result<std::vector<printing::ScannerDevice>> scanners() override { return devices; }
  Result<std::vector<printing::DiscoveredPrinter>> discover_driverless() override {
    return std::vector<printing::DiscoveredPrinter>{};
  }
  Status add_driverless(const std::string&, const std::string&) override { return {}; }
  Status set_default(const std::string&) override { return {}; }
  Status set_enabled(const std::string&, bool) override { return {}; }
  Status cancel_job(const std::string&) override { return {}; }
  Status retry_job(const std::string&) override { return {}; }
  Status print_document(const std::string&, const std::filesystem::path&,
                        const printing::JobOptions&) override {
    return {};
  }
  Result<std::vector<std::uint8_t>> scan_page(const std::string&,
                                              const printing::ScanSettings&) override {
    return std::unexpected(printing::ServiceError{"no scanner"});
  }
  std::vector<printing::PrinterQueue> printers;
  std::vector<printing::PrintJob> documents;
  std::vector<printing::ScannerDevice> devices;
};

// Runs each job on the calling thread before start returns and always reports it started, ignoring
// the lane and the name, so a job's effects are in place before handle_resource_operation returns.
class InlineRunner final : public vantry::Runner {
 public:
  bool start(vantry::Lane, const std::string&, std::function<void()> job) override {
    job();
    return true;
  }
};

// Builds zero to three printers, each with one job whose id is the printer's name, "-" and a byte,
// so a printer named "a" and the byte 5 give "a-5"; random names may repeat or be empty.
std::shared_ptr<MemoryService> service_from(FuzzedDataProvider& in) {
  auto service = std::make_shared<MemoryService>();
  for (int i = in.ConsumeIntegralInRange(0, 3); i > 0; --i) {
    printing::PrinterQueue queue;
    queue.name = in.ConsumeRandomLengthString(64);
    queue.responded = true;
    queue.accepting = in.ConsumeBool();
    queue.is_default = in.ConsumeBool();
    printing::PrintJob job;
    job.printer = queue.name;
    job.id = queue.name + "-" + std::to_string(in.ConsumeIntegral<std::uint8_t>());
    // The state comes from any integer in 0..7.
    job.state = static_cast<printing::JobState>(in.ConsumeIntegralInRange(0, 7));
    service->printers.push_back(std::move(queue));
    service->documents.push_back(std::move(job));
  }
  // Optionally one scanner, named by the input.
  if (in.ConsumeBool()) service->devices.push_back({in.ConsumeRandomLengthString(64), "Scanner"});
  return service;
}

// Takes every message the request and its jobs produced.
void settle(vantry::Vantry& root) {
  toolkit::UpdateContext context;
  // Stops at the first round where update returns false, or after 20 rounds, so a request that
  // keeps producing messages cannot hold the fuzzer forever.
  for (int round = 0; round < 20 && root.update(context, toolkit::UpdateReason::Idle); ++round) {
  }
}

// One request: an action the resource list offers, or bytes of the input.
void request(vantry::Vantry& root, FuzzedDataProvider& in) {
  // The resources are kept in this local, so the action pointers collected below stay valid while
  // a request is made from them.
  const auto resources = root.resources();
  std::vector<const toolkit::Action*> offered;
  for (const auto& resource : resources) {
    for (const auto& action : resource.actions) offered.push_back(&action);
    for (const auto& child : resource.children)
      for (const auto& action : child.actions) offered.push_back(&action);
  }
  // When nothing is offered, ConsumeBool is not called and the raw request is always sent, so the
  // same input bytes are read in the same order each run.
  if (!offered.empty() && in.ConsumeBool()) {
    // The range 0..size-1 is valid because offered is not empty here.
    const auto* action = offered[in.ConsumeIntegralInRange<std::size_t>(0, offered.size() - 1)];
    (void)root.handle_resource_operation(action->execution_kind, action->operation_type,
                                         action->input);
  } else {
    // Any kind from 0 to 3, either the fixed operation type or up to 32 random characters, and a
    // payload of up to 512 characters.
    const int kind = in.ConsumeIntegralInRange(0, 3);
    const std::string type =
        in.ConsumeBool() ? std::string("vantry.operation") : in.ConsumeRandomLengthString(32);
    (void)root.handle_resource_operation(kind, type, in.ConsumeRandomLengthString(512));
  }
  settle(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  auto service = service_from(in);
  // The two trailing members of Services are left default-constructed.
  vantry::Vantry root(vantry::Services{service, std::make_shared<InlineRunner>(), {}, {}});
  // Takes whatever the root produced while it was being built, before any request is made.
  settle(root);
  // One to four requests, ending early once the input has no bytes left.
  for (int i = in.ConsumeIntegralInRange(1, 4); i > 0 && in.remaining_bytes() > 0; --i)
    request(root, in);
  return 0;
}
