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
  // The document's page count; 0 when not known before printing.
  std::uint32_t pages = 0;
};
struct PreviewUnavailable {
  // Said by the preview thread only: no picture because the document needs
  // a password to be opened.
  bool password_protected = false;
};
// The document needs a password to be opened: it cannot be printed from
// here (the print system would stop the job).
struct PreviewLocked {};

// A picture of the chosen document for the print dialog.
using PrintPreview =
    std::variant<PreviewPreparing, PreviewReady, PreviewUnavailable, PreviewLocked>;

// What the preview thread delivers: a picture, or word that none could be
// made (and whether for a password).
using PreviewResult = std::variant<PreviewUnavailable, PreviewReady>;

// Renders a preview of a document; runs on the preview thread.
using PreviewRenderer = std::function<PreviewResult(const std::filesystem::path&)>;

// Returns whether a document needs a password to be opened; runs on the
// print thread, just before the document is sent.
using LockCheck = std::function<bool(const std::filesystem::path&)>;

}  // namespace vantry
