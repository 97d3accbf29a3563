/*
 * Turns print-system records into the sentences the print page shows: a warning for a printer that
 * will not print right away, the reason a typed page range fails, page counts and the preview
 * caption. Each function builds its text from its arguments alone, and page_range_problem and
 * sheet_caption reuse page_count so counts read alike.
 */
#include "model/print_wording.h"

#include "model/conditions.h"

namespace vantry::print_wording {

using printing::QueueState;

std::optional<std::string> printer_warning(const printing::PrinterQueue& printer,
                                           const std::string& display_name) {
  // The checks run in order and the first match wins, so a paused printer that also does not
  // answer reads as paused.
  if (printer.state == QueueState::stopped)
    return display_name + " is paused — documents will wait";
  // An unknown state skips the refusal line, so such a printer falls through to the reachability
  // check.
  if (!printer.accepting && printer.state != QueueState::unknown)
    return display_name + " is not accepting documents — printing will fail until it does";
  if (!printer.responded)
    return display_name + " cannot be reached — documents will wait until it answers";
  if (const auto condition = conditions::most_important(printer.state_reasons);
      condition && condition->needs_user) {
    return display_name + ": " + condition->short_line;
  }
  return std::nullopt;
}

std::string page_range_problem(const printing::PageRangeError& error, std::uint32_t page_count) {
  using Kind = printing::PageRangeError::Kind;
  // The offending part is quoted in curly quotes, as in “9-3”, before the reason is added.
  const std::string part = "\u201c" + error.part + "\u201d";
  switch (error.kind) {
    case Kind::backwards:
      return part + " counts backwards: write the first page first, like 3-9.";
    case Kind::zero:
      return part + " includes page 0: pages are counted from 1.";
    case Kind::past_end:
      // With no pages counted the sentence ends without a total, because "this document has 0
      // pages" would be said of a count that is not there.
      if (page_count > 0)
        return part + " goes past the last page: this document has " +
               print_wording::page_count(page_count) + ".";
      return part + " goes past the last page.";
    case Kind::not_a_page:
      break;
  }
  return part + " is not a page. Write pages and ranges like 1-3, 7.";
}

std::string page_count(std::uint32_t pages) {
  // Only exactly 1 is singular; every other count, 0 included, takes the plural, so 12 gives “12
  // pages”.
  return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

std::string sheet_caption(const std::string& paper_name, const std::string& orientation_name,
                          std::uint32_t pages) {
  std::string caption;
  // Empty parts are skipped and the separator goes only between parts, so ("A4", "", 12) gives “A4
  // · 12 pages”.
  const auto add = [&caption](const std::string& part) {
    if (part.empty()) return;
    if (!caption.empty()) caption += " · ";
    caption += part;
  };
  add(paper_name);
  add(orientation_name);
  if (pages > 0) add(page_count(pages));
  return caption;
}

}  // namespace vantry::print_wording
