/*
 * Derives display values from print-system records and snapshots. These include printer and
 * document titles, groupings of job states, page position and progress, the lowest supply level,
 * which kinds of data are missing, and a hex key for resource ids. Every function is free and
 * keeps no state: it reads its arguments and returns a new value.
 */
#include "model/derived.h"

#include "text/utf8.h"

#include <algorithm>
#include <limits>

namespace vantry {

using printing::JobState;
using printing::PrintJob;

std::string printer_display_name(std::string_view queue_name) {
  std::string result;
  bool pending_space = false;
  for (char c : queue_name) {
    // Runs of separators collapse to one space: "HP_LaserJet--Pro" gives "HP LaserJet Pro".
    // Leading separators are dropped because pending_space stays false while result is empty, and
    // trailing ones because a space is only written before a following character.
    const bool separator = c == '_' || c == '-' || c == ' ' || c == '\t' || c == '\n' ||
                           c == '\r' || c == '\f' || c == '\v';
    if (separator) {
      pending_space = !result.empty();
      continue;
    }
    if (pending_space) result.push_back(' ');
    pending_space = false;
    result.push_back(c);
  }
  // A name made only of separators would leave the printer without a title.
  return result.empty() ? std::string(queue_name) : result;
}

std::string document_title(const PrintJob& job) {
  if (job.title) return *job.title;
  // Without a title the part after the last dash is used: id "office-42" gives "Document 42", and
  // an id with no dash is used whole.
  const auto dash = job.id.rfind('-');
  const std::string suffix = dash == std::string::npos ? job.id : job.id.substr(dash + 1);
  return "Document " + suffix;
}

bool is_active(JobState state) {
  // "other" counts both as active and as printing; "stopped" is active but not printing.
  return state == JobState::other || state == JobState::pending || state == JobState::processing ||
         state == JobState::stopped;
}

bool is_printing(JobState state) {
  return state == JobState::processing || state == JobState::other;
}

bool is_finished(JobState state) {
  return state == JobState::canceled || state == JobState::aborted || state == JobState::completed;
}

namespace {

// The pointers point into snapshot.documents and stay valid only while that vector lives
// unchanged.
std::vector<const PrintJob*> documents_where(const ServiceSnapshot& snapshot,
                                             bool (*keep)(JobState)) {
  std::vector<const PrintJob*> list;
  if (!snapshot.documents) return list;
  for (const auto& job : *snapshot.documents) {
    if (keep(job.state)) list.push_back(&job);
  }
  return list;
}

}  // namespace

std::vector<const PrintJob*> active_documents(const ServiceSnapshot& snapshot) {
  return documents_where(snapshot, is_active);
}

std::vector<const PrintJob*> finished_documents(const ServiceSnapshot& snapshot) {
  return documents_where(snapshot, is_finished);
}

PagePosition page_position(const PrintJob& job) {
  PagePosition position;
  // A total of zero or no total leaves the default from PagePosition.
  if (job.page_total && *job.page_total >= 1) position.total = *job.page_total;
  if (job.pages_completed) {
    // Guards the +1 against wrapping. With a total of 5 and 5 pages completed, next is 6 and
    // current is capped at 5.
    const std::uint32_t next = *job.pages_completed == std::numeric_limits<std::uint32_t>::max()
                                   ? *job.pages_completed
                                   : *job.pages_completed + 1;
    position.current = std::min(position.total, next);
  }
  return position;
}

double progress_fraction(const PrintJob& job) {
  const auto percent = job.progress_percent();
  // A percentage of 40 gives 0.4; no percentage gives 0.0.
  return percent ? static_cast<double>(*percent) / 100.0 : 0.0;
}

std::optional<std::uint8_t> lowest_supply_level(const printing::PrinterQueue& printer) {
  std::optional<std::uint8_t> lowest;
  if (!printer.supplies) return lowest;
  for (const auto& supply : *printer.supplies) {
    // Supplies without a level are skipped; if none has a level, the result is empty.
    if (supply.level && (!lowest || *supply.level < *lowest)) lowest = supply.level;
  }
  return lowest;
}

std::vector<std::string> unavailable_kinds(const ServiceSnapshot& snapshot, CaredKinds cared) {
  std::vector<std::string> kinds;
  // A kind is listed only when the caller cares about it and the snapshot lacks that list.
  if (cared.printers && !snapshot.printers) kinds.emplace_back("printers");
  if (cared.documents && !snapshot.documents) kinds.emplace_back("documents");
  if (cared.scanners && !snapshot.scanners) kinds.emplace_back("scanners");
  return kinds;
}

bool is_valid_utf8(std::string_view bytes) { return text::utf8::is_valid(bytes); }

std::string resource_key(std::string_view identifier) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key;
  key.reserve(identifier.size() * 2);
  // Two lowercase hex digits per byte, so "HP" gives "4850" and an empty identifier gives an empty
  // key.
  for (unsigned char byte : identifier) {
    key.push_back(kDigits[byte >> 4]);
    key.push_back(kDigits[byte & 0x0f]);
  }
  return key;
}

}  // namespace vantry
