#pragma once

#include "toolkit/widget.h"

namespace vantry {

class Vantry;

// Shown while the first or a requested refresh runs.
toolkit::WidgetBox build_loading_view(const Vantry& root);
// Shown when the dashboard is asked for before anything was refreshed.
toolkit::WidgetBox build_welcome_view(const Vantry& root);

}  // namespace vantry
