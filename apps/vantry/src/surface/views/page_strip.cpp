// Every page of the document at a glance, with its state, each one press
// from its review.

#include <optional>
#include <string_view>

#include "surface/vantry.h"
#include "surface/views/parts.h"
#include "surface/views/scan_page.h"

namespace vantry {

using namespace parts;

namespace {

// Six page buttons to a line: a strip of 14 pages gives lines of 6, 6 and 2.
constexpr std::size_t kPagesPerLine = 6;
constexpr const char* kPageIdPrefix = "vantry.scan.page.";

// The place of the page a strip button stands for, from its control id.
std::optional<std::size_t> place_of(const std::string& id) {
  const std::string_view prefix = kPageIdPrefix;
  // Accepts only the prefix followed by one to nine digits; the nine-digit limit keeps the number
  // below 10^9, so the loop below cannot overflow size_t.
  if (!id.starts_with(prefix) || id.size() == prefix.size() || id.size() > prefix.size() + 9)
    return std::nullopt;
  std::size_t number = 0;
  for (char c : id.substr(prefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  // Ids count from 1 and places from 0: "vantry.scan.page.3" gives place 2, and a trailing "0"
  // gives no place at all.
  if (number == 0) return std::nullopt;
  return number - 1;
}

std::string state_of(const ScannedPage& page) {
  // The order of these tests matters: a page that is both recognizing and needing an update reads
  // "updating", not "recognizing" or "needs update".
  if (page.recognizing && !page.needs_update) return "recognizing";
  if (page.recognizing) return "updating";
  if (page.needs_update) return "needs update";
  if (page.looks_blank) return "looks blank";
  return "ready";
}

}  // namespace

WidgetBox build_page_strip(const Vantry& root) {
  auto column = std::make_unique<toolkit::Column>();
  std::unique_ptr<toolkit::Row> line;
  const std::size_t n = root.pages.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Moving line into the column leaves the unique_ptr null, and that null is what starts a new
    // Row on the next page.
    if (!line) line = std::make_unique<toolkit::Row>();
    const std::string state = state_of(root.pages[i]);
    const std::string number = std::to_string(i + 1);
    // A ready page's button shows only its number, such as "3"; any other page shows its state as
    // well, such as "3 · looks blank".
    auto button =
        message_button(kPageIdPrefix + number, state == "ready" ? number : number + " · " + state,
                       toolkit::Icon::kNone, root.sender, ShowPage{i});
    button->accessible_label = "Page " + number + " of " + std::to_string(n) + ", " + state;
    if (i == root.page_index) button->style = toolkit::ButtonStyle::Primary;
    // Dropping another page here puts that page in this one's place.
    button->drag_group = "vantry.scan.pages";
    // The handler captures a copy of the sender and the target place i. A dragged id that is not a
    // page button's yields no place, and then no message is sent.
    button->on_drop = [sender = root.sender, i](const std::string& dragged) {
      if (auto from = place_of(dragged)) sender.send(MovePage{*from, i});
    };
    line->push(std::move(button));
    if (line->items.size() == kPagesPerLine || i + 1 == n) {
      // The gap is placed only between lines, never before the first line.
      if (!column->items.empty()) column->push(toolkit::gap(6));
      column->push(std::move(line));
    }
  }
  if (root.scanning) {
    column->push(toolkit::gap(6));
    // The line names the number after the pages held, n + 1: with eight pages listed it reads
    // "Page 9 · scanning".
    column->push(secondary_text("Page " + std::to_string(n + 1) + " · scanning"));
  }
  return column;
}

}  // namespace vantry
