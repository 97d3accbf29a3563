#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "model/snapshot.h"
#include "preview/sample_data.h"
#include "samples.h"

// The preview states' sample records for the page tests, changed where a
// case needs what the samples do not show.
namespace vantry::views_test {

using printing::JobState;
using printing::MarkerSupply;
using printing::PrinterQueue;
using printing::PrintJob;
using printing::QueueState;

using testing::job;
using testing::printer;
using testing::supply;

// The sample's printer called `name`.
inline PrinterQueue sample_printer(std::string_view name) {
  const auto samples = preview::sample_snapshot();
  for (const auto& queue : *samples.printers) {
    if (queue.name == name) return queue;
  }
  ADD_FAILURE() << "the samples have no printer " << name;
  return {};
}

// The preferred printer, printing, with four ink levels.
inline PrinterQueue studio_printer() { return sample_printer("Studio_printer"); }

// The paused office printer once it stopped answering, with four conditions
// and no supply reports.
inline PrinterQueue jammed_printer() {
  auto queue = sample_printer("Office_Laser");
  queue.responded = false;
  queue.supplies.reset();
  queue.state_reasons = {"media-empty-warning", "Media-Jam-Error", "cover-open", "toner-low"};
  return queue;
}

// The lobby printer answering again, but refusing new documents and
// reporting an empty supply list.
inline PrinterQueue closed_printer() {
  auto queue = sample_printer("Lobby_printer");
  queue.responded = true;
  queue.accepting = false;
  queue.supplies = std::vector<MarkerSupply>{};
  return queue;
}

// A studio printer whose device is gone: the scheduler keeps it
// "processing" and only its message says so, which the print system turns
// into `responded`.
inline PrinterQueue unreachable_printer() {
  auto queue = studio_printer();
  queue.name = "Lost_printer";
  queue.is_default = false;
  queue.responded = false;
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

inline printing::ScannerDevice scanner() { return preview::sample_snapshot().scanners->at(0); }

using preview::sample_snapshot;

inline ServiceSnapshot with_documents(std::vector<PrintJob> jobs) {
  auto snapshot = sample_snapshot();
  snapshot.documents = std::move(jobs);
  return snapshot;
}

inline const std::unexpected<std::string> kFailed{"the scheduler did not answer"};

}  // namespace vantry::views_test
