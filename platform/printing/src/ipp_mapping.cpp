/*
 * Turns the scheduler's raw IPP values into the service's own terms: numeric printer and job
 * states, reason keywords, marker lists, job ids and printer URIs. State and reason helpers feed
 * responded_from, which decides whether a queue's device answered. Job ids join a queue name and a
 * job number with a dash and are parsed back by splitting at the last dash. in_display_order sorts
 * numbered jobs with active ones first.
 */
#include "printing/ipp_mapping.h"

#include <algorithm>
#include <charconv>

#include "printing/queue_name.h"

namespace printing {
namespace {

// A keyword itself or one with a suffix ("-report", "-warning"...).
bool is_keyword(std::string_view reason, std::string_view keyword) {
  // "offline" and "offline-report" match "offline", but "offlined" does not.
  return reason.starts_with(keyword) &&
         (reason.size() == keyword.size() || reason[keyword.size()] == '-');
}

bool says_unreachable(const std::string& reason) {
  return is_keyword(reason, "offline") || is_keyword(reason, "connecting-to-device") ||
         is_keyword(reason, "timed-out");
}

bool is_print_system_reason(const std::string& reason) {
  // These reasons describe the print system itself rather than the device, so printer_conditions
  // removes them.
  return reason.starts_with("cups-") || is_keyword(reason, "paused") ||
         is_keyword(reason, "moving-to-paused") || is_keyword(reason, "connecting-to-device");
}

// What the scheduler's ipp, socket and lpd backends write while they
// cannot reach the device.
constexpr std::string_view kUnreachableMessages[] = {
    "may not exist or is unavailable",
    "is unreachable",
    "is not responding",
    "unable to locate printer",
    "unable to connect to printer",
};

bool message_says_unreachable(std::string_view message) {
  std::string lowered(message);
  // Lowercases ASCII only, so the phrases match whatever capitalisation the backend used.
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  auto said = [&](std::string_view text) { return lowered.find(text) != std::string::npos; };
  return std::any_of(std::begin(kUnreachableMessages), std::end(kUnreachableMessages), said);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after the '%'; a malformed escape such as "%zz" or a trailing "%4" is
    // copied through unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      int high = hex_value(text[i + 1]);
      int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%20" gives 2*16+0 = 32, a space.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

QueueState queue_state_from_ipp(int printer_state) {
  switch (printer_state) {
    case 3:
      return QueueState::idle;
    case 4:
      return QueueState::processing;
    case 5:
      return QueueState::stopped;
    default:
      return QueueState::unknown;
  }
}

JobState job_state_from_ipp(int job_state) {
  switch (job_state) {
    // Values 3 and 4 both map to pending.
    case 3:
    case 4:
      return JobState::pending;
    case 5:
      return JobState::processing;
    case 6:
      return JobState::stopped;
    case 7:
      return JobState::canceled;
    case 8:
      return JobState::aborted;
    case 9:
      return JobState::completed;
    default:
      return JobState::unknown;
  }
}

std::vector<std::string> meaningful_reasons(std::vector<std::string> reasons) {
  std::erase_if(reasons, [](const std::string& r) { return r.empty() || r == "none"; });
  return reasons;
}

std::vector<std::string> printer_conditions(std::vector<std::string> reasons) {
  // Keeps only the reasons that describe the device, for example "toner-low-warning", and drops
  // "cups-..." and "paused".
  std::erase_if(reasons, is_print_system_reason);
  return reasons;
}

bool responded_from(QueueState state, const std::vector<std::string>& reasons,
                    std::string_view state_message) {
  // A queue counts as having responded only if its state is known, no reason says it is
  // unreachable, and its message carries none of the backend phrases.
  if (state == QueueState::unknown) return false;
  if (std::any_of(reasons.begin(), reasons.end(), says_unreachable)) return false;
  return !message_says_unreachable(state_message);
}

std::optional<std::vector<MarkerSupply>> supplies_from_markers(
    const std::vector<std::string>& names, const std::vector<std::string>& colours,
    const std::vector<int>& levels) {
  // No names means no marker data, which is told apart from an empty list of supplies.
  if (names.empty()) return std::nullopt;
  std::vector<MarkerSupply> supplies;
  supplies.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    MarkerSupply supply{.name = names[i], .colour = std::nullopt, .level = std::nullopt};
    // Colours and levels are matched to names by index; shorter lists leave the remaining supplies
    // without a colour or level.
    if (i < colours.size() && !colours[i].empty() && colours[i] != "none") {
      supply.colour = colours[i];
    }
    if (i < levels.size() && levels[i] >= 0) {
      // Negative levels stay absent, and levels above 100 are capped: 150 becomes 100.
      supply.level = static_cast<std::uint8_t>(std::min(levels[i], 100));
    }
    supplies.push_back(std::move(supply));
  }
  return supplies;
}

std::string format_job_id(std::string_view queue, int number) {
  return std::string(queue) + "-" + std::to_string(number);
}

std::optional<JobRef> parse_job_id(std::string_view id) {
  // Splitting at the last dash lets queue names contain dashes: "office-laser-12" gives queue
  // "office-laser" and job 12.
  auto dash = id.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view queue = id.substr(0, dash);
  std::string_view digits = id.substr(dash + 1);
  // A leading zero is refused, so "q-012" is not accepted as another spelling of "q-12".
  if (digits.empty() || digits.front() == '0' || !is_addressable_queue_name(queue))
    return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Overflow, trailing characters and zero are all refused.
  if (error != std::errc{} || end != digits.data() + digits.size() || number <= 0) {
    return std::nullopt;
  }
  return JobRef{std::string(queue), number};
}

std::vector<PrintJob> in_display_order(std::vector<std::pair<int, PrintJob>> numbered) {
  auto active = [](const PrintJob& job) {
    return job.state == JobState::pending || job.state == JobState::processing ||
           job.state == JobState::stopped || job.state == JobState::other;
  };
  // Active jobs come first, oldest number first; ended jobs follow, newest number first. Numbers 5
  // (ended), 9 (active) and 7 (active) come out as 7, 9, 5.
  std::stable_sort(numbered.begin(), numbered.end(), [&](const auto& a, const auto& b) {
    bool a_active = active(a.second);
    if (a_active != active(b.second)) return a_active;
    return a_active ? a.first < b.first : a.first > b.first;
  });
  std::vector<PrintJob> jobs;
  jobs.reserve(numbered.size());
  for (auto& entry : numbered) jobs.push_back(std::move(entry.second));
  return jobs;
}

std::string queue_from_printer_uri(std::string_view uri) {
  auto query = uri.find_first_of("?#");
  if (query != std::string_view::npos) uri = uri.substr(0, query);
  auto slash = uri.rfind('/');
  if (slash == std::string_view::npos) return {};
  return percent_decode(uri.substr(slash + 1));
}

}  // namespace printing
