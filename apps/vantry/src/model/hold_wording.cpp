/*
 * Words why a held job waits. is_held decides whether a job counts as held, and held_line asks
 * why_held for the reason. why_held checks authentication reasons first, then the held_until
 * value. That value is matched against the named periods, then read as a UTC clock time shown in
 * local time.
 */
#include "model/hold_wording.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace vantry::wording {

namespace {

// The print system's named periods, as people say them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kPeriods{{
    {"day-time", "until daytime"},
    {"evening", "until evening"},
    {"night", "until night"},
    {"weekend", "until the weekend"},
    {"second-shift", "until the second shift"},
    {"third-shift", "until the third shift"},
}};

// True when any reason starts with the prefix; an empty reason list gives false.
bool has_reason(const printing::PrintJob& job, std::string_view prefix) {
  return std::any_of(job.state_reasons.begin(), job.state_reasons.end(),
                     [&](const std::string& reason) { return reason.starts_with(prefix); });
}

// Accepts exactly two decimal digits in 0..limit. With limit 23, "7" and "24" both give no value.
std::optional<int> two_digits(std::string_view text, int limit) {
  int value = -1;
  if (text.size() != 2) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + 2, value);
  if (error != std::errc() || end != text.data() + 2 || value < 0 || value > limit) {
    return std::nullopt;
  }
  return value;
}

// "HH:MM" or "HH:MM:SS" in UTC, as the local "HH:MM" of that time today.
std::optional<std::string> local_time_of(std::string_view value, std::time_t now) {
  // Seconds are not read and tm_sec is set to zero, so "18:00:30" is shown as 18:00.
  if (value.size() != 5 && value.size() != 8) return std::nullopt;
  if (value[2] != ':' || (value.size() == 8 && value[5] != ':')) return std::nullopt;
  auto hours = two_digits(value.substr(0, 2), 23);
  auto minutes = two_digits(value.substr(3, 2), 59);
  if (!hours || !minutes) return std::nullopt;
  // Puts the given hour and minute on today's UTC date from `now`, then converts to local time.
  // The local result can fall on another day, e.g. 23:30 UTC on a UTC+2 system reads 01:30.
  std::tm day{};
  if (!gmtime_r(&now, &day)) return std::nullopt;
  day.tm_hour = *hours;
  day.tm_min = *minutes;
  day.tm_sec = 0;
  const std::time_t at = timegm(&day);
  std::tm local{};
  if (!localtime_r(&at, &local)) return std::nullopt;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
  return std::string(text);
}

std::string why_held(const printing::PrintJob& job, std::time_t now) {
  if (has_reason(job, "cups-held-for-authentication") ||
      has_reason(job, "job-held-for-authentication")) {
    return "waiting for a password";
  }
  // A missing held_until, "indefinite" and "no-hold" all read as waiting for release.
  const std::string until = job.held_until.value_or("");
  if (until.empty() || until == "indefinite" || until == "no-hold") {
    return "until you release it";
  }
  for (const auto& [name, words] : kPeriods) {
    if (until == name) return std::string(words);
  }
  // A value that is neither a named period nor a parseable time also falls back to the release
  // wording.
  if (auto time = local_time_of(until, now)) return "until " + *time;
  return "until you release it";
}

}  // namespace

// Any held_until value makes a job held, whatever its state. Without one, only a pending job with
// a "job-hold-until" reason is held.
bool is_held(const printing::PrintJob& job) {
  return job.held_until.has_value() ||
         (job.state == printing::JobState::pending && has_reason(job, "job-hold-until"));
}

std::string held_line(const printing::PrintJob& job, std::time_t now) {
  return "Held — " + why_held(job, now);
}

}  // namespace vantry::wording
