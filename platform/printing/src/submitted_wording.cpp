/*
 * Words when a job was submitted relative to today, as "today", "yesterday" or a short English
 * date, and words a clock time as HH:MM, both in local time.
 */
#include <array>
#include <chrono>
#include <cstdio>

#include "printing/ipp_mapping.h"

namespace printing {
namespace {

// English month abbreviations, independent of the process locale.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::chrono::sys_days to_days(CivilDay day) {
  return std::chrono::sys_days{std::chrono::year{day.year} / std::chrono::month{day.month} /
                               std::chrono::day{day.day}};
}

CivilDay local_day(std::time_t instant) {
  std::tm parts{};
  localtime_r(&instant, &parts);
  return CivilDay{parts.tm_year + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                  static_cast<unsigned>(parts.tm_mday)};
}

}  // namespace

std::string submitted_wording(CivilDay submitted, CivilDay today) {
  // Counted in whole calendar days. A submitted day after today gives a negative count and falls
  // through to the date wording.
  auto days_ago = (to_days(today) - to_days(submitted)).count();
  if (days_ago == 0) return "today";
  if (days_ago == 1) return "yesterday";
  std::string text =
      std::string(kMonths[(submitted.month - 1) % 12]) + " " + std::to_string(submitted.day);
  // The year is added only when it differs from today's, so a day of the current year reads as
  // month and day alone.
  if (submitted.year != today.year) text += ", " + std::to_string(submitted.year);
  return text;
}

std::string submitted_wording(std::time_t submitted, std::time_t now) {
  return submitted_wording(local_day(submitted), local_day(now));
}

std::string clock_time_wording(std::time_t instant) {
  std::tm parts{};
  localtime_r(&instant, &parts);
  // Five characters and the terminator fit within 8.
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", parts.tm_hour % 24, parts.tm_min % 60);
  return text;
}

}  // namespace printing
