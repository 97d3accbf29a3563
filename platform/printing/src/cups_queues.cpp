/*
 * Lists the scheduler's queues with their state, conditions and supplies, whether each accepts
 * jobs, and which one this user prefers. list_queues fetches every printer in one request and
 * turns each printer group into a PrinterQueue through queue_from. It then asks libcups for the
 * preferred destination on the same connection and marks the queue whose name matches.
 */
#include <optional>

#include "cups_calls.h"
#include "printing/ipp_mapping.h"

namespace printing::cups {
namespace {

// queue_from reads each of these attributes, so this list and that function have to change
// together.
const std::vector<const char*> kPrinterAttributes = {
    "printer-name",
    "printer-state",
    "printer-state-reasons",
    "printer-state-message",
    "printer-is-accepting-jobs",
    "marker-names",
    "marker-colors",
    "marker-levels",
};

PrinterQueue queue_from(const ipp::AttributeGroup& group) {
  PrinterQueue queue;
  queue.name = group.text("printer-name").value_or("");
  queue.state = queue_state_from_ipp(group.integer("printer-state").value_or(0));
  // The filtered reasons serve twice: responded_from reads them first, and only then are they
  // moved into state_reasons, so these two steps must keep their order.
  auto reasons = meaningful_reasons(group.texts("printer-state-reasons"));
  auto message = group.text("printer-state-message").value_or("");
  queue.responded = responded_from(queue.state, reasons, message);
  queue.state_reasons = printer_conditions(std::move(reasons));
  queue.accepting = group.boolean("printer-is-accepting-jobs").value_or(false);
  queue.supplies = supplies_from_markers(group.texts("marker-names"), group.texts("marker-colors"),
                                         group.integers("marker-levels"));
  return queue;
}

// The preferred printer as libcups works it out for this user: the
// LPDEST or PRINTER variable, then the user's lpoptions file (where
// set_default writes), then the scheduler's default.
std::optional<std::string> default_queue(ipp::Connection& connection) {
  connection.restart_limit();
  cups_dest_t* dest = cupsGetNamedDest(connection.get(), nullptr, nullptr);
  // When libcups finds no preferred printer anywhere, no queue is marked.
  if (!dest) return std::nullopt;
  std::string name = dest->name ? dest->name : "";
  cupsFreeDests(1, dest);
  return name;
}

}  // namespace

Result<std::vector<PrinterQueue>> list_queues(const ipp::Endpoint& endpoint) {
  auto http = ipp::connect(endpoint, ipp::kListLimit);
  if (!http) return std::unexpected(http.error());
  auto request = ipp::new_request(IPP_OP_CUPS_GET_PRINTERS);
  ipp::request_attributes(request.get(), kPrinterAttributes);
  // A scheduler without any queue answers "not found": an empty list.
  auto response = ipp::perform_list(*http, std::move(request));
  if (!response) return std::unexpected(response.error());
  std::vector<PrinterQueue> queues;
  for (const auto& group : ipp::groups_of(response->get(), IPP_TAG_PRINTER)) {
    queues.push_back(queue_from(group));
  }
  // When there is no preferred printer, is_default stays as queue_from left it. A preferred name
  // that matches no listed queue sets every queue to false.
  if (auto preferred = default_queue(*http)) {
    for (auto& queue : queues) queue.is_default = queue.name == *preferred;
  }
  return queues;
}

}  // namespace printing::cups
