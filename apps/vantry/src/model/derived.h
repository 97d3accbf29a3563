#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/snapshot.h"

namespace vantry {

// Returns the queue name as people read it: "_" and "-" become spaces and
// runs of white space collapse ("Office__Laser-2_" reads "Office Laser 2").
// A name with nothing but separators ("___") reads as it is.
std::string printer_display_name(std::string_view queue_name);

// Returns the job's title, or "Document {suffix}" built from its id.
std::string document_title(const printing::PrintJob& job);

bool is_active(printing::JobState state);
// Whether the printer is at work on it (what reads "Printing"): only then
// has its progress anything to show.
bool is_printing(printing::JobState state);
bool is_finished(printing::JobState state);

// Jobs that are still on their way / that have ended, in snapshot order; both
// empty when the documents did not arrive.
std::vector<const printing::PrintJob*> active_documents(const ServiceSnapshot& snapshot);
std::vector<const printing::PrintJob*> finished_documents(const ServiceSnapshot& snapshot);

struct PagePosition {
  std::uint32_t current = 1;
  std::uint32_t total = 1;
};
PagePosition page_position(const printing::PrintJob& job);

double progress_fraction(const printing::PrintJob& job);

// Returns the smallest reported supply level, when any supply reports one.
std::optional<std::uint8_t> lowest_supply_level(const printing::PrinterQueue& printer);

// Which kinds a page shows; the unavailable-information card names the ones
// that failed to arrive.
struct CaredKinds {
  bool printers = false;
  bool documents = false;
  bool scanners = false;
};
inline constexpr CaredKinds kAllKinds{true, true, true};

std::vector<std::string> unavailable_kinds(const ServiceSnapshot& snapshot, CaredKinds cared);

// Returns whether the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// Returns the hex key of an identifier's UTF-8 bytes ("scanner0" gives
// "7363616e6e657230").
std::string resource_key(std::string_view identifier);

}  // namespace vantry
