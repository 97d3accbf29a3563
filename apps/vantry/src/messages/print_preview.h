#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <variant>

#include "toolkit/display.h"

namespace vantry {

struct PreviewPreparing {};
struct PreviewReady {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  toolkit::Pixels pixels;
};
struct PreviewUnavailable {};

// A picture of the chosen document for the print dialog.
using PrintPreview = std::variant<PreviewPreparing, PreviewReady, PreviewUnavailable>;

// What the preview thread delivers: a picture, or word that none could be
// made.
using PreviewResult = std::variant<PreviewUnavailable, PreviewReady>;

// Renders a preview of a document; runs on the preview thread.
using PreviewRenderer = std::function<PreviewResult(const std::filesystem::path&)>;

}  // namespace vantry
