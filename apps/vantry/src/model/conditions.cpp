/*
 * Translates printer condition keywords into explanations through an ordered table of fragments.
 * meaning_of lowercases a keyword and takes the first row that has a fragment contained in it,
 * falling back to a generic meaning; a "-report" suffix clears needs_user. most_important drops
 * the print system's own keywords and keeps the meaning that needs the user with the lowest rank.
 * notifies uses the same filter and checks only needs_user.
 */
#include "model/conditions.h"

#include <array>
#include <initializer_list>

namespace vantry::conditions {

namespace {

// Fragments match anywhere in the lowered keyword, not only as whole keywords.
struct Row {
  std::initializer_list<std::string_view> fragments;
  const char* explanation;
  const char* short_line;
  bool needs_user;
};

// Order matters: a keyword that holds fragments of two rows ("jam" and
// "offline") takes the earlier row.
const std::array<Row, 7> kRows{{
    {{"media-empty", "out-of-paper"}, "Add paper to continue.", "Out of paper — add paper", true},
    {{"jam"},
     "Clear the paper jam, then resume the printer.",
     "Paper jam — clear it, then resume",
     true},
    {{"cover-open", "door-open"}, "Close the printer cover.", "Cover open — close it", true},
    {{"toner-low", "marker-supply-low"},
     "A supply is running low; printing can usually continue for now.",
     "Supply low — printing can continue",
     false},
    {{"toner-empty", "marker-supply-empty"},
     "Replace the empty supply to continue.",
     "Supply empty — replace it",
     true},
    {{"offline", "not-connected"},
     "Check that the printer is awake and connected.",
     "Offline — check that it is awake and connected",
     true},
    {{"media-low"}, "Paper is running low.", "Paper low — add paper soon", false},
}};

// The fallback takes rank kRows.size(), so it loses to any table row with the same needs_user.
constexpr const char* kOtherExplanation =
    "The printer reported a condition that may need attention.";
constexpr const char* kOtherShortLine = "Needs attention — see Device help";

// Only A to Z are changed; all other bytes, UTF-8 included, are copied as they are.
std::string ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Matches the keyword itself or the keyword followed by a dash: "paused" and "paused-error", but
// not "pausedx".
bool is_keyword(std::string_view reason, std::string_view keyword) {
  return reason.starts_with(keyword) &&
         (reason.size() == keyword.size() || reason[keyword.size()] == '-');
}

// The print system's own bookkeeping ("cups-..." keywords), "none", a
// pause the user made and reconnecting are no condition of the printer.
bool is_condition(std::string_view lowered) {
  // The cups- test is a prefix test, so any keyword starting with "cups-" is skipped.
  if (lowered.empty() || lowered == "none" || lowered.starts_with("cups-")) return false;
  for (auto own : {"paused", "moving-to-paused", "connecting-to-device"}) {
    if (is_keyword(lowered, own)) return false;
  }
  return true;
}

}  // namespace

Meaning meaning_of(std::string_view keyword) {
  const std::string lowered = ascii_lower(keyword);
  // A "-report" keyword tells what is so without asking anything of anyone.
  const bool report = ends_with(lowered, "-report");
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    for (auto fragment : kRows[i].fragments) {
      if (lowered.find(fragment) != std::string::npos) {
        // "media-empty-report" matches row 0 but has needs_user false, because it is a report.
        return Meaning{kRows[i].explanation, kRows[i].short_line, kRows[i].needs_user && !report,
                       static_cast<int>(i)};
      }
    }
  }
  // An unmatched keyword still needs the user unless it is a report.
  return Meaning{kOtherExplanation, kOtherShortLine, !report, static_cast<int>(kRows.size())};
}

std::optional<Meaning> most_important(const std::vector<std::string>& keywords) {
  std::optional<Meaning> best;
  for (const auto& keyword : keywords) {
    if (!is_condition(ascii_lower(keyword))) continue;
    auto meaning = meaning_of(keyword);
    // A meaning that needs the user beats one that does not; when both agree, the lower rank wins,
    // and an equal rank keeps the one seen first.
    const bool better = !best || (meaning.needs_user && !best->needs_user) ||
                        (meaning.needs_user == best->needs_user && meaning.rank < best->rank);
    if (better) best = std::move(meaning);
  }
  return best;
}

bool notifies(std::string_view keyword) {
  const std::string lowered = ascii_lower(keyword);
  // meaning_of lowercases again, which leaves an already lowered keyword unchanged.
  return is_condition(lowered) && meaning_of(lowered).needs_user;
}

}  // namespace vantry::conditions
