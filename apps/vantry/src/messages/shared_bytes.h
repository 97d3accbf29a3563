#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vantry {

// Pixels or file bytes shared read-only between threads: an edit makes a new
// buffer, so the pointer names one version of a picture.
using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

}  // namespace vantry
