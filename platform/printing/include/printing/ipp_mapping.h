#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/records.h"

// How the print system's IPP values become Vantry's records. Pure
// functions, so that every mapping can be checked without a scheduler.
namespace printing {

// IPP printer-state: 3 idle, 4 processing, 5 stopped.
QueueState queue_state_from_ipp(int printer_state);

// IPP job-state: 3 pending and 4 pending-held are both waiting, 5
// processing, 6 processing-stopped, 7 canceled, 8 aborted, 9 completed.
JobState job_state_from_ipp(int job_state);

// Drops the placeholder "none" that the scheduler sends for no reasons.
std::vector<std::string> meaningful_reasons(std::vector<std::string> reasons);

// Keeps the printer's own conditions. "paused" and "moving-to-paused" say
// what the user did, "connecting-to-device" is the scheduler's own work
// (its meaning reaches the user through `responded`), and the "cups-"
// keywords (a missing filter, waiting for a job to finish...) belong to the
// print system: none of them is the printer asking for attention.
std::vector<std::string> printer_conditions(std::vector<std::string> reasons);

// Returns whether the printer answered the scheduler's latest status
// check, from everything the scheduler says about it. It did not when:
// - the queue state is unknown;
// - a reason says so: "offline..." (usually "offline-report"),
//   "connecting-to-device..." or "timed-out...";
// - the printer-state-message is one of the scheduler's network backends'
//   words for a device it cannot reach ("The printer may not exist or is
//   unavailable at this time.", "...is unreachable...", "...is not
//   responding.", "Unable to locate printer..."). The backend keeps the
//   queue "processing" and reports no reason while it retries, so the
//   message is the only sign. It is in English unless the job asked for
//   another language; the reasons above cover the rest.
// How long a job has been printing is no sign: the scheduler counts pages
// its filters made, not pages the printer took (a job to a printer that
// was gone read one page completed).
bool responded_from(QueueState state, const std::vector<std::string>& reasons,
                    std::string_view state_message = {});

// Builds the supplies from the parallel marker-names, marker-colors and
// marker-levels lists. No names means the printer reports no supplies.
// Negative levels (-1 unavailable, -2 unknown, -3 "some remaining") give a
// supply without a level, never an empty one; levels above 100 count as 100. A colour of
// "none" or "" is no colour.
std::optional<std::vector<MarkerSupply>> supplies_from_markers(
    const std::vector<std::string>& names, const std::vector<std::string>& colours,
    const std::vector<int>& levels);

// A job id as Vantry passes it around: "{queue}-{number}".
std::string format_job_id(std::string_view queue, int number);

struct JobRef {
  std::string queue;
  int number = 0;
  friend bool operator==(const JobRef&, const JobRef&) = default;
};

// Splits "{queue}-{number}" at its last "-". The number must be a positive
// decimal without sign or leading zero; the queue must be a valid name.
std::optional<JobRef> parse_job_id(std::string_view id);

// Orders jobs given with their scheduler numbers: active jobs first, in
// the order they will print; then finished ones, newest first, so that
// recent history comes before old entries.
std::vector<PrintJob> in_display_order(std::vector<std::pair<int, PrintJob>> numbered);

// A calendar day, for wording dates without depending on the time zone.
struct CivilDay {
  int year = 1970;
  unsigned month = 1;  // 1 to 12
  unsigned day = 1;    // 1 to 31
};

// "today", "yesterday", "Mar 4" within the current year, or "Mar 4, 2023".
std::string submitted_wording(CivilDay submitted, CivilDay today);

// The same for two instants, compared as local calendar days.
std::string submitted_wording(std::time_t submitted, std::time_t now);

// The local clock time of an instant, "14:05".
std::string clock_time_wording(std::time_t instant);

// The queue name at the end of a job-printer-uri such as
// "ipp://localhost:631/printers/Office" (percent escapes decoded).
std::string queue_from_printer_uri(std::string_view uri);

}  // namespace printing
