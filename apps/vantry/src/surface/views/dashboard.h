#pragma once

#include <optional>
#include <string>

#include "messages/notice.h"
#include "model/snapshot.h"
#include "toolkit/widget.h"

namespace vantry {

class Vantry;

// The home page: what prints now, every printer, the first scanner and the
// ways into the other pages.
toolkit::WidgetBox build_dashboard(const Vantry& root, const ServiceSnapshot& snapshot,
                                   const std::optional<Notice>& notice);
// The same with the document whose cancel question is open, asked on its
// card.
toolkit::WidgetBox build_dashboard(const Vantry& root, const ServiceSnapshot& snapshot,
                                   const std::optional<Notice>& notice,
                                   const std::optional<std::string>& pending_cancel);

}  // namespace vantry
