#pragma once

#include <optional>
#include <string>

#include "model/snapshot.h"
#include "preview/sample_data.h"

// Print-system records for the application and page tests, made the way
// the preview states make theirs: the tests change what their case needs.
namespace vantry::testing {

inline printing::PrinterQueue printer(std::string name,
                                      printing::QueueState state = printing::QueueState::idle,
                                      bool accepting = true) {
  return preview::sample_printer(std::move(name), state, accepting);
}

inline printing::PrintJob job(std::string id, printing::JobState state,
                              std::optional<std::string> title = std::nullopt) {
  return preview::sample_document(std::move(id), state, std::move(title));
}

inline printing::MarkerSupply supply(std::string name, std::optional<std::uint8_t> level) {
  return printing::MarkerSupply{std::move(name), std::nullopt, level};
}

inline ServiceSnapshot empty_snapshot() {
  return ServiceSnapshot{std::vector<printing::PrinterQueue>{}, std::vector<printing::PrintJob>{},
                         std::vector<printing::ScannerDevice>{}};
}

}  // namespace vantry::testing
