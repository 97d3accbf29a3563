#pragma once

#include <optional>

#include "messages/notice.h"
#include "model/snapshot.h"
#include "toolkit/widget.h"

namespace vantry {

class Vantry;

// The home page: what prints now, every printer, the first scanner and the
// ways into the other pages.
toolkit::WidgetBox build_dashboard(const Vantry& root, const ServiceSnapshot& snapshot,
                                   const std::optional<Notice>& notice);

}  // namespace vantry
