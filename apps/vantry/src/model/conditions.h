#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a printer's condition keywords mean to the person at the printer.
// The dashboard, the printer page, Device help and desktop notifications
// all read the same table, so they never disagree about a condition.
namespace vantry::conditions {

struct Meaning {
  // A full sentence, for Device help: "Add paper to continue."
  std::string explanation;
  // A short line for a printer's row: "Out of paper — add paper".
  std::string short_line;
  // Whether the printer waits for someone to act. A low supply or a
  // "-report" keyword only informs.
  bool needs_user = false;
  // The table row that matched; earlier rows matter more.
  int rank = 0;
};

// Returns the meaning of one keyword as the printer reports it, matched
// case-blind on fragments ("media-empty-warning" is out of paper).
Meaning meaning_of(std::string_view keyword);

// Returns the condition that matters most: the first, by table order, of
// those that need someone, else of the rest; nothing without conditions.
// The print system's own keywords ("cups-...", "none", "paused") are none.
std::optional<Meaning> most_important(const std::vector<std::string>& keywords);

// Whether a keyword is worth telling the user about outside the window. The
// print system's own bookkeeping ("cups-..." keywords, "none", a pause the
// user made, reconnecting) and mere reports never are.
bool notifies(std::string_view keyword);

}  // namespace vantry::conditions
