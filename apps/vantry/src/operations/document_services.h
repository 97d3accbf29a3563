#pragma once

// The services the print page's threads call on a chosen document.

#include <filesystem>
#include <functional>

#include "messages/print_preview.h"

namespace vantry {

// Renders a preview of a document; runs on the preview thread.
using PreviewRenderer = std::function<PreviewResult(const std::filesystem::path&)>;

// Returns whether a document needs a password to be opened; runs on the
// print thread, just before the document is sent.
using LockCheck = std::function<bool(const std::filesystem::path&)>;

}  // namespace vantry
