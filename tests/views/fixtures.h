#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/snapshot.h"
#include "samples.h"

// Sample print-system records for the page tests: printers in several
// states, with and without supplies, documents in every state, a scanner.
namespace vantry::views_test {

using printing::JobState;
using printing::MarkerSupply;
using printing::PrinterQueue;
using printing::PrintJob;
using printing::QueueState;

using testing::job;
using testing::printer;
using testing::supply;

// A preferred, answering printer with two toner levels.
inline PrinterQueue studio_printer() {
  auto queue = printer("Studio_printer");
  queue.is_default = true;
  queue.supplies = std::vector{supply("Black", 72), supply("Cyan", 64)};
  return queue;
}

// A stopped printer that did not answer, with four conditions and no supply reports.
inline PrinterQueue jammed_printer() {
  auto queue = printer("Office__Laser-2_", QueueState::stopped);
  queue.responded = false;
  queue.state_reasons = {"media-empty-warning", "Media-Jam-Error", "cover-open", "toner-low"};
  return queue;
}

// An idle printer that refuses new documents and reports an empty supply list.
inline PrinterQueue closed_printer() {
  auto queue = printer("Front-desk", QueueState::idle, false);
  queue.supplies = std::vector<MarkerSupply>{};
  return queue;
}

// A printer whose device is gone: the scheduler keeps it "processing" and
// only its message says so, which the print system turns into `responded`.
inline PrinterQueue unreachable_printer() {
  auto queue = printer("Lost_printer", QueueState::processing);
  queue.responded = false;
  queue.supplies = std::vector{supply("Photo Black", 40), supply("Cyan", std::nullopt)};
  return queue;
}

struct StateSample {
  JobState state;
  const char* title;
};

// One document per state, each titled so that its card can be found.
inline constexpr StateSample kEveryState[] = {
    {JobState::other, "Other.pdf"},        {JobState::pending, "Pending.pdf"},
    {JobState::processing, "Running.pdf"}, {JobState::stopped, "Stopped.pdf"},
    {JobState::canceled, "Canceled.pdf"},  {JobState::aborted, "Aborted.pdf"},
    {JobState::completed, "Done.pdf"},     {JobState::unknown, "Unknown.pdf"},
};

inline std::vector<PrintJob> jobs_in_every_state() {
  std::vector<PrintJob> jobs;
  int number = 1;
  for (const auto& sample : kEveryState) {
    jobs.push_back(job("Studio_printer-" + std::to_string(number++), sample.state, sample.title));
  }
  return jobs;
}

// `count` untitled documents "Studio_printer-1" onwards, all in one state.
inline std::vector<PrintJob> many_jobs(int count, JobState state) {
  std::vector<PrintJob> jobs;
  for (int number = 1; number <= count; ++number) {
    jobs.push_back(job("Studio_printer-" + std::to_string(number), state));
  }
  return jobs;
}

inline printing::ScannerDevice scanner() { return {"test:0", "Flatbed scanner"}; }

inline ServiceSnapshot sample_snapshot() {
  return ServiceSnapshot{std::vector{studio_printer(), jammed_printer(), closed_printer()},
                         jobs_in_every_state(), std::vector{scanner()}};
}

inline ServiceSnapshot with_documents(std::vector<PrintJob> jobs) {
  auto snapshot = sample_snapshot();
  snapshot.documents = std::move(jobs);
  return snapshot;
}

inline const std::unexpected<std::string> kFailed{"the scheduler did not answer"};

}  // namespace vantry::views_test
