#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantry {

using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One scanned page. Copies share the two image buffers; an edit makes new
// buffers and never changes an existing one.
struct ScannedPage {
  std::string status;
  std::string language;
  std::optional<std::string> text;
  SharedBytes encoded;
  SharedBytes pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool needs_update = false;
  bool recognizing = false;
};

// The outcome of recognising one page again, tied to the page version it
// was made from by the identity of that version's encoded buffer.
struct PageRecognition {
  SharedBytes encoded;
  std::string status;
  std::optional<std::string> text;
};

}  // namespace vantry
