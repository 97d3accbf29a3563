/*
 * Builds the device help page from one snapshot, with no state of its own beyond the root's
 * sender. It shows a connection card first, then one card for each printer the snapshot lists,
 * then a scanner card. Each printer card gives its status, whether it answered, its first few
 * conditions, up to six supply meters and a button that opens its printer page. The "Check again"
 * buttons send Refresh, so the page is rebuilt when the new snapshot arrives.
 */
#include <algorithm>

#include "model/derived.h"
#include "model/wording.h"
#include "surface/vantry.h"
#include "surface/views/pages.h"
#include "surface/views/parts.h"

namespace vantry {

using namespace parts;
using printing::PrinterQueue;
using toolkit::Column;
using toolkit::Container;
using toolkit::Sender;
using toolkit::WidgetBox;

namespace {

// A printer that reports many conditions or supplies would bury the rest of
// the page; the first few say what matters.
constexpr std::size_t kExplainedConditions = 3;
constexpr std::size_t kCheckedSupplies = 6;

// Shared by the connection card and by the scanner card when no scanner is found, so both send the
// same Refresh message under the same id.
WidgetBox refresh_button(const Sender<AppMessage>& sender) {
  return message_button("vantry.diagnostics.refresh", "Check again", toolkit::Icon::kNone, sender,
                        Refresh{});
}

WidgetBox connection_card(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot) {
  auto body = std::make_unique<Column>();
  body->push(body_text(wording::responded_count(snapshot)));
  body->push(toolkit::gap(8));
  body->push(body_text(wording::supply_report_count(snapshot)));
  body->push(toolkit::gap(8));
  body->push(body_text(wording::scanner_count(snapshot)));
  // Only the printer and scanner kinds are asked about, and a card is added only when one comes
  // back.
  if (auto card =
          unavailable_card(snapshot, CaredKinds{.printers = true, .scanners = true}, sender)) {
    body->push(toolkit::gap(14));
    body->push(std::move(card));
  }
  return toolkit::card::surface("Connection check", std::move(body), refresh_button(sender));
}

void push_conditions(Column& body, const PrinterQueue& printer) {
  // The list is capped, not skipped: five reasons show the first three, and no reasons add
  // nothing, not even a gap.
  const auto count = std::min(printer.state_reasons.size(), kExplainedConditions);
  for (std::size_t i = 0; i < count; ++i) {
    body.push(toolkit::gap(8));
    body.push(body_text(wording::condition_explanation(printer.state_reasons[i])));
  }
}

// Supplies without a level take one of the six places but show no meter.
void push_supplies(Column& body, const PrinterQueue& printer) {
  if (!printer.supplies) return;
  // The cap counts list places, not meters. With eight supplies where the second has no level, the
  // first six are looked at and five meters appear. A printer with no supply list adds nothing.
  const auto count = std::min(printer.supplies->size(), kCheckedSupplies);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& supply = (*printer.supplies)[i];
    if (!supply.level) continue;
    body.push(toolkit::gap(10));
    body.push(supply_meter(supply.name, *supply.level, supply.colour));
  }
}

WidgetBox printer_check_card(const Sender<AppMessage>& sender, const PrinterQueue& printer) {
  auto body = std::make_unique<Column>();
  body->push(body_text(wording::printer_status(printer)));
  body->push(secondary_text(wording::contact_line(printer.responded)));
  push_conditions(*body, printer);
  push_supplies(*body, printer);
  body->push(toolkit::gap(12));
  body->push(message_button("vantry.diagnostics.device", "Open printer controls",
                            toolkit::Icon::kNone, sender, ShowPrinter{printer.name}));
  return toolkit::card::surface(printer_display_name(printer.name), std::move(body));
}

WidgetBox scanner_card(const Sender<AppMessage>& sender, const ServiceSnapshot& snapshot) {
  // A scanner list that was never read and an empty one both fall to the "No scanner was found"
  // card.
  if (snapshot.scanners && !snapshot.scanners->empty()) {
    return toolkit::card::surface("Scanner",
                                  body_text("Your scanner is available for a new document."),
                                  message_button("vantry.diagnostics.scan", "Start scanning",
                                                 toolkit::Icon::kNone, sender, OpenScan{}));
  }
  return toolkit::card::surface(
      "Scanner",
      body_text("No scanner was found. Check its cable or network connection, then refresh."),
      refresh_button(sender));
}

// Every card gets the same width, and a gap follows each one, the scanner card included.
void push_sized(Column& page, WidgetBox card) {
  auto sized = std::make_unique<Container>(std::move(card));
  sized->size = 840;
  page.push(std::move(sized));
  page.push(toolkit::gap(12));
}

}  // namespace

WidgetBox build_diagnostics_page(const Vantry& root, const ServiceSnapshot& snapshot) {
  const auto& sender = root.sender;
  auto page = std::make_unique<Column>();
  page->push(page_header(sender, "Device help", "Useful checks without printer jargon"));
  page->push(toolkit::gap(20));
  page->push(connection_card(sender, snapshot));
  page->push(toolkit::gap(16));
  // Without a printer list there are no printer cards, but the connection and scanner cards still
  // show.
  if (snapshot.printers) {
    for (const auto& printer : *snapshot.printers)
      push_sized(*page, printer_check_card(sender, printer));
  }
  push_sized(*page, scanner_card(sender, snapshot));
  return page_frame(std::move(page), kNarrowFrame);
}

}  // namespace vantry
