#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "messages/notice.h"
#include "model/snapshot.h"
#include "toolkit/widget.h"

// The pages the action handler builds directly.
namespace vantry {

class Vantry;

// A discovery result (a list or an error text), or nothing while searching.
using DiscoveryView =
    std::optional<std::variant<std::vector<printing::DiscoveredPrinter>, std::string>>;

toolkit::WidgetBox build_queue_page(const Vantry& root, const ServiceSnapshot& snapshot,
                                    const std::optional<std::string>& pending_cancel,
                                    const std::optional<Notice>& notice);
toolkit::WidgetBox build_printer_page(const Vantry& root, const printing::PrinterQueue& printer,
                                      const std::optional<Notice>& notice = std::nullopt);
toolkit::WidgetBox build_find_printers_page(const Vantry& root, const DiscoveryView& discovery,
                                            const std::optional<Notice>& notice = std::nullopt);
toolkit::WidgetBox build_history_page(const Vantry& root, const ServiceSnapshot& snapshot,
                                      const std::optional<Notice>& notice = std::nullopt);
toolkit::WidgetBox build_diagnostics_page(const Vantry& root, const ServiceSnapshot& snapshot);

}  // namespace vantry
