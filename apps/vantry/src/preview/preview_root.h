#pragma once

#include <memory>

#include "surface/vantry.h"

namespace vantry::preview {

// Builds the root of a preview state (0 to 12): the state's page made from
// the sample data, in a root that otherwise looks freshly made and starts
// nothing by itself.
std::unique_ptr<Vantry> build_preview_root(int state_number, Services services);

}  // namespace vantry::preview
