#pragma once

// A snapshot the size a busy office print server shows: 50 printers and
// 2,000 documents, every tenth one still waiting. Shared by the benchmarks
// that build pages and the automation tree from it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/snapshot.h"

namespace vantry::bench {

inline constexpr int kLargePrinterCount = 50;
inline constexpr int kLargeDocumentCount = 2000;
// A print server for a whole site.
inline constexpr int kServerPrinterCount = 500;
inline constexpr int kServerDocumentCount = 20000;

inline ServiceSnapshot large_snapshot(int printer_count = kLargePrinterCount,
                                      int document_count = kLargeDocumentCount) {
  std::vector<printing::PrinterQueue> printers;
  for (int i = 0; i < printer_count; ++i) {
    printing::PrinterQueue queue;
    queue.name = "Floor_" + std::to_string(i / 10) + "-Printer_" + std::to_string(i);
    queue.state = i % 7 == 0 ? printing::QueueState::stopped : printing::QueueState::idle;
    queue.accepting = true;
    queue.responded = true;
    queue.supplies = std::vector<printing::MarkerSupply>{
        {"Black", "#000000", static_cast<std::uint8_t>(i % 100)}, {"Cyan", "#00ffff", 50}};
    printers.push_back(std::move(queue));
  }
  std::vector<printing::PrintJob> jobs;
  for (int i = 0; i < document_count; ++i) {
    printing::PrintJob job;
    job.printer = printers[static_cast<std::size_t>(i % printer_count)].name;
    job.id = job.printer + "-" + std::to_string(i + 1);
    job.title = "Report " + std::to_string(i) + ".pdf";
    job.state = i % 10 == 0 ? printing::JobState::pending : printing::JobState::completed;
    job.page_total = 12;
    job.pages_completed = 3;
    jobs.push_back(std::move(job));
  }
  return ServiceSnapshot{std::move(printers), std::move(jobs),
                         std::vector<printing::ScannerDevice>{{"test:0", "Test scanner"}}};
}

// What a refresh reads from such a server: the first documents on their
// way and the newest finished ones, the rest of the active ones counted
// (model/refresh.h).
inline ServiceSnapshot as_read(ServiceSnapshot all, std::size_t active_limit,
                               std::size_t finished_limit) {
  std::vector<printing::PrintJob> kept;
  std::size_t active = 0;
  std::size_t finished = 0;
  for (auto& job : *all.documents) {
    const bool on_its_way = job.state == printing::JobState::pending;
    if (on_its_way ? active++ < active_limit : finished++ < finished_limit) {
      kept.push_back(std::move(job));
    }
  }
  all.documents = std::move(kept);
  all.unlisted_active = active > active_limit ? active - active_limit : 0;
  all.finished_asked = finished_limit;
  return all;
}

}  // namespace vantry::bench
