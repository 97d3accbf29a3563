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
struct LoginQuestion;

// A discovery result (a list or an error text), or nothing while searching.
using DiscoveryView =
    std::optional<std::variant<std::vector<printing::DiscoveredPrinter>, std::string>>;

toolkit::WidgetBox build_queue_page(const Vantry& root, const ServiceSnapshot& snapshot,
                                    const std::optional<std::string>& pending_cancel,
                                    const std::optional<Notice>& notice);
toolkit::WidgetBox build_printer_page(const Vantry& root, const printing::PrinterQueue& printer,
                                      const std::optional<Notice>& notice = std::nullopt);
// The same with the printer's documents taken from `snapshot`.
toolkit::WidgetBox build_printer_page(const Vantry& root, const ServiceSnapshot& snapshot,
                                      const printing::PrinterQueue& printer,
                                      const std::optional<Notice>& notice = std::nullopt);
toolkit::WidgetBox build_find_printers_page(const Vantry& root, const DiscoveryView& discovery,
                                            const std::optional<Notice>& notice = std::nullopt);
toolkit::WidgetBox build_history_page(const Vantry& root, const ServiceSnapshot& snapshot,
                                      const std::optional<Notice>& notice = std::nullopt);
toolkit::WidgetBox build_diagnostics_page(const Vantry& root, const ServiceSnapshot& snapshot);
// The question for a user name and password, in place of the page.
toolkit::WidgetBox build_login_question(const Vantry& root, const LoginQuestion& question);

}  // namespace vantry
