/*
 * Holds the fixed wording the window shows for printers, documents, supplies, scans and the whole
 * snapshot, so no print-system state name or keyword reaches the user. Most functions map one
 * state or count to one string; summary_line combines printers_part and documents_part, and the
 * count lines read the snapshot's slots, treating a failed slot as zero.
 */
#include "model/wording.h"

#include "model/conditions.h"
#include "model/derived.h"
#include "model/glance.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vantry::wording {

using printing::JobState;
using printing::QueueState;

std::string printer_status(const printing::PrinterQueue& printer) {
  // The stopped check keeps a paused printer reading “Paused” even when it did not answer.
  if (!printer.responded && printer.state != QueueState::stopped) {
    return "Cannot reach this printer";
  }
  switch (printer.state) {
    case QueueState::idle:
      return printer.accepting ? "Ready" : "Not accepting new documents";
    case QueueState::processing:
      return "Printing";
    case QueueState::stopped:
      return "Paused";
    case QueueState::unknown:
      break;
  }
  // The unknown state, and any value outside the listed cases, reads as unreachable.
  return "Cannot reach this printer";
}

std::string preferred_line(bool is_default) {
  return is_default ? "Preferred printer" : "Available to your apps";
}

std::string contact_line(bool responded) {
  return responded ? "The printer answered the latest status check."
                   : "Live details are unavailable. The printer may be asleep or disconnected.";
}

std::string queue_label(JobState state) {
  switch (state) {
    case JobState::pending:
      return "Waiting";
    case JobState::stopped:
      return "Needs attention";
    case JobState::canceled:
      return "Canceled";
    case JobState::aborted:
      return "Could not print";
    case JobState::completed:
      return "Printed";
    case JobState::processing:
    case JobState::other:
    case JobState::unknown:
      break;
  }
  // Processing, other and unknown, and any unlisted value, all read “In progress”.
  return "In progress";
}

std::string dashboard_label(JobState state) {
  switch (state) {
    case JobState::pending:
      return "Waiting to print";
    case JobState::processing:
    case JobState::other:
      return "Printing now";
    case JobState::stopped:
      return "Needs attention";
    default:
      // States the dashboard does not describe, such as canceled, aborted or completed, get an
      // empty label.
      return "";
  }
}

std::string history_label(JobState state) {
  switch (state) {
    case JobState::canceled:
      return "Canceled";
    case JobState::aborted:
      return "Did not print";
    case JobState::completed:
      return "Printed";
    default:
      return "";
  }
}

namespace {

std::string counted(std::size_t count, const char* singular, const char* plural) {
  // Picks the singular only for exactly 1; 0 takes the plural, as in “0 printers”.
  return count == 1 ? singular : plural;
}

}  // namespace

std::string condition_explanation(std::string_view keyword) {
  return conditions::meaning_of(keyword).explanation;
}

std::string meter_caption(std::string_view name, std::uint8_t level) {
  // Levels above 100 are shown as 100, so 130 reads “100% remaining”.
  return std::string(name) + ": " + std::to_string(level > 100 ? 100 : level) + "% remaining";
}

std::string unknown_level_caption(std::string_view name) {
  return std::string(name) + ": level unknown";
}

std::string meter_label(std::string_view name) { return std::string(name) + " level"; }

std::string page_count(const printing::PrintJob& job) {
  const auto pages = known_page_total(job);
  if (!pages) return "Page count unavailable";
  return std::to_string(*pages) + (*pages == 1 ? " page" : " pages");
}

namespace {

// The printers that wait for the user, in a few words: one by name, more
// by count.
std::optional<std::string> printers_part(const std::vector<printing::PrinterQueue>& printers) {
  std::vector<std::pair<const printing::PrinterQueue*, PrinterHealth>> waiting;
  for (const auto& printer : printers) {
    const auto health = printer_health(printer);
    // The health is kept beside each printer so the single-printer sentence can say what is wrong
    // without asking for it again.
    if (needs_user(health)) waiting.emplace_back(&printer, health);
  }
  if (waiting.empty()) return std::nullopt;
  // Two or more waiting printers collapse into one count instead of a list of names.
  if (waiting.size() > 1) return std::to_string(waiting.size()) + " printers need attention";
  const std::string name = printer_display_name(waiting.front().first->name);
  switch (waiting.front().second) {
    case PrinterHealth::paused:
      return name + " is paused";
    case PrinterHealth::unreachable:
      return name + " cannot be reached";
    default:
      return name + " needs attention";
  }
}

std::optional<std::string> documents_part(const ServiceSnapshot& snapshot) {
  const auto active = active_documents(snapshot);
  const auto stopped = std::count_if(active.begin(), active.end(), [](const auto* job) {
    return job->state == JobState::stopped;
  });
  // Stopped documents take precedence: while any exist, the active count is not mentioned.
  if (stopped == 1) return "1 document needs attention";
  if (stopped > 1) return std::to_string(stopped) + " documents need attention";
  // A busy server lists only the first of its documents; the rest count.
  const std::size_t count = active.size() + snapshot.unlisted_active;
  if (count == 1) return "One document is active";
  if (count > 1) return std::to_string(count) + " documents are active";
  return std::nullopt;
}

}  // namespace

std::string summary_line(const ServiceSnapshot& snapshot) {
  // If any of the three slots failed, the whole line asks for a refresh rather than summarising
  // partial data.
  if (!snapshot.printers || !snapshot.documents || !snapshot.scanners) {
    return "Some information needs refreshing";
  }
  std::string line;
  for (const auto& part : {printers_part(*snapshot.printers), documents_part(snapshot)}) {
    if (!part) continue;
    if (!line.empty()) line += " · ";
    line += *part;
  }
  // Parts join with “ · ” in printer-then-document order; with neither part, the line reads
  // “Everything is ready”.
  return line.empty() ? "Everything is ready" : line;
}

std::string responded_count(const ServiceSnapshot& snapshot) {
  std::size_t total = 0;
  std::size_t responded = 0;
  if (snapshot.printers) {
    total = snapshot.printers->size();
    for (const auto& printer : *snapshot.printers) responded += printer.responded ? 1 : 0;
  }
  // The plural follows the total, not the number that answered: “1 of 2 printers responded”.
  return std::to_string(responded) + " of " + std::to_string(total) + " " +
         counted(total, "printer", "printers") + " responded";
}

std::string supply_report_count(const ServiceSnapshot& snapshot) {
  std::size_t count = 0;
  if (snapshot.printers) {
    for (const auto& printer : *snapshot.printers) {
      // Only printers whose supplies list is present and non-empty are counted.
      count += printer.supplies && !printer.supplies->empty() ? 1 : 0;
    }
  }
  return std::to_string(count) + " " + counted(count, "printer", "printers") +
         (count == 1 ? " reports" : " report") + " ink or toner levels";
}

std::string scanner_count(const ServiceSnapshot& snapshot) {
  const std::size_t count = snapshot.scanners ? snapshot.scanners->size() : 0;
  return std::to_string(count) + " " + counted(count, "scanner", "scanners") + " available";
}

std::string unavailable_title(const std::vector<std::string>& kinds) {
  if (kinds.size() == 1) {
    // With one kind the title names it; any single kind other than printers or documents reads as
    // scanners.
    if (kinds[0] == "printers") return "Printers couldn't be checked";
    if (kinds[0] == "documents") return "Print jobs couldn't be checked";
    return "Scanners couldn't be checked";
  }
  // An empty list or several kinds get the general title.
  return "Some device information couldn't be checked";
}

std::string unavailable_detail(const std::vector<std::string>& kinds) {
  std::string joined;
  for (const auto& kind : kinds) {
    // Kinds join with “ or ” in the order given: {"printers", "scanners"} gives “printers or
    // scanners”.
    if (!joined.empty()) joined += " or ";
    joined += kind;
  }
  return "Vantry couldn't get " + joined +
         " right now. Your saved devices and documents have not been removed.";
}

std::optional<std::uint32_t> known_page_total(const printing::PrintJob& job) {
  if (job.page_total) return job.page_total;
  // A finished job's completed count is final. A completed job with none
  // counted means the count is missing, not that nothing printed.
  const bool counted =
      job.pages_completed && (*job.pages_completed > 0 || job.state != JobState::completed);
  if (is_finished(job.state) && counted) return job.pages_completed;
  return std::nullopt;
}

std::string history_preview_title(JobState state) {
  switch (state) {
    case JobState::canceled:
      return "Canceled document";
    case JobState::aborted:
      return "Document that did not print";
    default:
      return "Printed document";
  }
}

std::string pages_captured(std::size_t count) {
  // Zero gets its own sentence instead of “0 pages captured”.
  if (count == 0) return "No pages captured yet";
  return std::to_string(count) + (count == 1 ? " page" : " pages") +
         " captured — new scans will be added";
}

}  // namespace vantry::wording
