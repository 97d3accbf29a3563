#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>

#include "messages/shared_bytes.h"

namespace vantry {

// Which file a name led to, and its size and time of change, as the system
// told them at one moment: a file written or replaced since tells otherwise.
struct FileIdentity {
  std::filesystem::path path;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct PreviewPreparing {};
struct PreviewReady {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // RGBA, width x height.
  SharedBytes pixels;
  // The document's page count; 0 when not known before printing.
  std::uint32_t pages = 0;
  // The file as it was just before the picture was made from it. The
  // picture is made only once the document opened without a password, so
  // while the file is still this one, printing need not ask again.
  std::optional<FileIdentity> file;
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
