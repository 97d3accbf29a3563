#include "model/wording.h"

#include <array>
#include <initializer_list>

#include "model/derived.h"

namespace vantry::wording {

using printing::JobState;
using printing::QueueState;

std::string printer_status(const printing::PrinterQueue& printer) {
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

struct ConditionRow {
  std::initializer_list<std::string_view> fragments;
  const char* explanation;
};

const std::array<ConditionRow, 6> kConditions{{
    {{"media-empty", "out-of-paper"}, "Add paper to continue."},
    {{"jam"}, "Clear the paper jam, then resume the printer."},
    {{"cover-open", "door-open"}, "Close the printer cover."},
    {{"toner-low", "marker-supply-low"},
     "A supply is running low; printing can usually continue for now."},
    {{"toner-empty", "marker-supply-empty"}, "Replace the empty supply to continue."},
    {{"offline", "not-connected"}, "Check that the printer is awake and connected."},
}};

std::string ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

std::string counted(std::size_t count, const char* singular, const char* plural) {
  return count == 1 ? singular : plural;
}

}  // namespace

std::string condition_explanation(std::string_view keyword) {
  const std::string lowered = ascii_lower(keyword);
  for (const auto& row : kConditions) {
    for (auto fragment : row.fragments) {
      if (lowered.find(fragment) != std::string::npos) return row.explanation;
    }
  }
  return "The printer reported a condition that may need attention.";
}

std::string meter_caption(std::string_view name, std::uint8_t level) {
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

std::string summary_line(const ServiceSnapshot& snapshot) {
  if (!snapshot.printers || !snapshot.documents || !snapshot.scanners) {
    return "Some information needs refreshing";
  }
  const auto active = active_documents(snapshot).size();
  if (active == 0) return "Everything is ready";
  if (active == 1) return "One document is active";
  return std::to_string(active) + " documents are active";
}

std::string responded_count(const ServiceSnapshot& snapshot) {
  std::size_t total = 0;
  std::size_t responded = 0;
  if (snapshot.printers) {
    total = snapshot.printers->size();
    for (const auto& printer : *snapshot.printers) responded += printer.responded ? 1 : 0;
  }
  return std::to_string(responded) + " of " + std::to_string(total) + " " +
         counted(total, "printer", "printers") + " responded";
}

std::string supply_report_count(const ServiceSnapshot& snapshot) {
  std::size_t count = 0;
  if (snapshot.printers) {
    for (const auto& printer : *snapshot.printers) {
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
    if (kinds[0] == "printers") return "Printers couldn't be checked";
    if (kinds[0] == "documents") return "Print jobs couldn't be checked";
    return "Scanners couldn't be checked";
  }
  return "Some device information couldn't be checked";
}

std::string unavailable_detail(const std::vector<std::string>& kinds) {
  std::string joined;
  for (const auto& kind : kinds) {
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
  if (count == 0) return "No pages captured yet";
  return std::to_string(count) + (count == 1 ? " page" : " pages") +
         " captured — new scans will be added";
}

}  // namespace vantry::wording
