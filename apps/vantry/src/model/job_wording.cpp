/*
 * Builds the text of a document row. job_state_line picks wording by job state, and for waiting
 * and stopped jobs consults the printer's health and condition. job_facts joins the printer name
 * with the submitted, size and owner parts.
 */
#include "model/job_wording.h"

#include <cstdio>
#include <ctime>

#include "model/derived.h"
#include "model/glance.h"
#include "model/hold_wording.h"
#include "model/wording.h"

namespace vantry::wording {

using printing::JobState;
using printing::QueueState;

namespace {

std::string waiting_line(const printing::PrintJob& job, const printing::PrinterQueue* printer) {
  // The hold is checked before the printer, so a held job on a paused printer reads as held. Hold
  // times convert against the current clock.
  if (is_held(job)) return held_line(job, std::time(nullptr));
  if (printer) {
    switch (printer_health(*printer)) {
      // A queue that is paused only because it refuses documents, not stopped, falls through to
      // plain "Waiting".
      case PrinterHealth::paused:
        if (printer->state == QueueState::stopped) return "Waiting — printer paused";
        break;
      case PrinterHealth::unreachable:
        return "Waiting — printer not answering";
      case PrinterHealth::attention:
        return "Waiting — printer needs attention";
      default:
        break;
    }
  }
  return "Waiting";
}

}  // namespace

std::string job_state_line(const printing::PrintJob& job, const printing::PrinterQueue* printer) {
  switch (job.state) {
    case JobState::pending:
      return waiting_line(job, printer);
    case JobState::processing:
    case JobState::other:
      return "Printing";
    case JobState::stopped:
      if (printer) {
        if (auto condition = condition_line(*printer)) return *condition;
      }
      return "Needs attention";
    // Every other state takes its wording from queue_label.
    default:
      return queue_label(job.state);
  }
}

std::string submitted_line(const printing::PrintJob& job) {
  if (job.submitted.empty()) return {};
  // Only "today" and "yesterday" get a time added; any other value is shown alone.
  const bool recent = job.submitted == "today" || job.submitted == "yesterday";
  if (recent && !job.submitted_time.empty()) return job.submitted + " at " + job.submitted_time;
  return job.submitted;
}

std::string job_size(const printing::PrintJob& job) {
  // A page count of zero is passed over, and the byte size is used instead.
  if (job.page_total && *job.page_total >= 1) {
    return std::to_string(*job.page_total) + (*job.page_total == 1 ? " page" : " pages");
  }
  if (job.size == 0) return {};
  constexpr double kKilo = 1000.0;
  const double bytes = static_cast<double>(job.size);
  char text[32];
  // Under a million bytes shows whole KB, and anything under 1000 bytes reads "1 KB". For example,
  // 240000 gives "240 KB" and 1234567 gives "1.2 MB".
  if (bytes < kKilo * kKilo) {
    std::snprintf(text, sizeof text, "%.0f KB", bytes < kKilo ? 1.0 : bytes / kKilo);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (kKilo * kKilo));
  }
  return text;
}

std::string job_facts(const printing::PrintJob& job) {
  std::string facts = printer_display_name(job.printer);
  for (const auto& part : {submitted_line(job), job_size(job), job.owner}) {
    if (part.empty()) continue;
    // The separator goes only between non-empty parts, so an empty printer name leaves no leading
    // " · ".
    if (!facts.empty()) facts += " · ";
    facts += part;
  }
  return facts;
}

}  // namespace vantry::wording
