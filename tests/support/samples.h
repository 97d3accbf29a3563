#pragma once

#include <optional>
#include <string>

#include "model/snapshot.h"

namespace vantry::testing {

// Sample print-system records shared by the application and page tests.
inline printing::PrinterQueue printer(std::string name,
                                      printing::QueueState state = printing::QueueState::idle,
                                      bool accepting = true) {
  printing::PrinterQueue queue;
  queue.name = std::move(name);
  queue.state = state;
  queue.accepting = accepting;
  queue.responded = true;
  return queue;
}

inline printing::PrintJob job(std::string id, printing::JobState state,
                              std::optional<std::string> title = std::nullopt) {
  printing::PrintJob document;
  document.printer = id.substr(0, id.rfind('-'));
  document.id = std::move(id);
  document.state = state;
  document.title = std::move(title);
  document.owner = "ada";
  document.submitted = "today";
  return document;
}

inline printing::MarkerSupply supply(std::string name, std::optional<std::uint8_t> level) {
  return printing::MarkerSupply{std::move(name), std::nullopt, level};
}

inline ServiceSnapshot empty_snapshot() {
  return ServiceSnapshot{std::vector<printing::PrinterQueue>{}, std::vector<printing::PrintJob>{},
                         std::vector<printing::ScannerDevice>{}};
}

}  // namespace vantry::testing
