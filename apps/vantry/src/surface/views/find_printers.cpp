#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

using namespace parts;
using printing::DiscoveredPrinter;
using toolkit::Column;
using toolkit::Row;
using toolkit::Sender;
using toolkit::WidgetBox;

namespace {

void push_searching(Column& page) {
  auto bar = toolkit::ProgressBar::indeterminate();
  bar->accessible_label = "Finding nearby printers";
  page.push(toolkit::card::surface("Looking nearby", std::move(bar)));
}

// A failed search and an empty one differ only in words: both search again.
void push_retry(Column& page, const Sender<AppMessage>& sender, std::string title,
                std::string detail, std::string label) {
  page.push(toolkit::card::surface(std::move(title), body_text(std::move(detail))));
  page.push(toolkit::gap(12));
  page.push(message_button("vantry.discover.retry", std::move(label), toolkit::Icon::kNone, sender,
                           FindPrinters{}));
}

// The name is shown as the network gives it: it is how the printer calls
// itself on its own display. A printer that already has a queue is not
// offered again, so that a press cannot make a second one.
WidgetBox discovered_card(const Sender<AppMessage>& sender, const DiscoveredPrinter& printer) {
  auto facts = std::make_unique<Column>();
  facts->push(body_text(printer.queue ? "Already added" : "Ready to add"));
  facts->push(secondary_text(printer.location ? *printer.location : "Nearby"));

  auto body = std::make_unique<Row>();
  body->push(std::make_unique<toolkit::IconWidget>(toolkit::Icon::kPrinter, 34));
  body->push(std::move(facts));
  if (printer.queue) return toolkit::card::surface(printer.name, std::move(body));

  auto add = message_button("vantry.discover.add." + printer.name, "Add", toolkit::Icon::kAdd,
                            sender, AddPrinter{printer});
  add->style = toolkit::ButtonStyle::Primary;
  return toolkit::card::surface(printer.name, std::move(body), std::move(add));
}

void push_result(Column& page, const Sender<AppMessage>& sender,
                 const std::vector<DiscoveredPrinter>& found) {
  if (found.empty()) {
    push_retry(
        page, sender, "No printers found",
        "Make sure the printer is awake and connected to the same network, then search again.",
        "Search again");
    return;
  }
  for (const auto& printer : found) {
    page.push(discovered_card(sender, printer));
    page.push(toolkit::gap(12));
  }
}

}  // namespace

WidgetBox build_find_printers_page(const Vantry& root, const DiscoveryView& discovery,
                                   const std::optional<Notice>& notice) {
  const auto& sender = root.sender;
  auto page = std::make_unique<Column>();
  page->push(page_header(sender, "Add a printer", "Nearby printers appear automatically"));
  page->push(toolkit::gap(20));
  if (notice) {
    page->push(notice_banner(*notice));
    page->push(toolkit::gap(14));
  }
  if (!discovery) {
    push_searching(*page);
  } else if (const auto* found = std::get_if<std::vector<DiscoveredPrinter>>(&*discovery)) {
    push_result(*page, sender, *found);
  } else {
    // The service's error text says nothing a person can act on; it is not shown.
    push_retry(*page, sender, "Could not search right now",
               "Check your network connection and try again.", "Try again");
  }
  return page_frame(std::move(page), kWideFrame);
}

}  // namespace vantry
