#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "messages/shared_bytes.h"

namespace vantry {

struct PreviewPreparing {};
struct PreviewReady {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // RGBA, width x height.
  SharedBytes pixels;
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

}  // namespace vantry
