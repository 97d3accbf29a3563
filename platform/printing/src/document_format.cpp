#include "printing/document_format.h"

#include <algorithm>
#include <string_view>

#include "text/utf8.h"

namespace printing {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin(),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

// Control bytes that plain text holds: tab, line feed, form feed, return.
bool is_text_control(std::uint8_t c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Text is UTF-8 without other control bytes (a printer language such as
// PCL starts with ESC); a sequence cut off by the end of the sample still
// counts as text.
bool looks_like_text(std::span<const std::uint8_t> bytes) {
  const std::string_view sample(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (std::size_t pos = 0; pos < sample.size();) {
    const std::size_t start = pos;
    const auto character = text::utf8::decode_next(sample, pos);
    if (!character) {
      const auto lead = static_cast<std::uint8_t>(sample[start]);
      return pos == sample.size() && lead >= 0xc2 && lead <= 0xf4;
    }
    if ((*character < 0x20 && !is_text_control(static_cast<std::uint8_t>(*character))) ||
        *character == 0x7f) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string detect_document_format(std::span<const std::uint8_t> head) {
  if (starts_with(head, "%PDF-")) return "application/pdf";
  if (starts_with(head, "%!")) return "application/postscript";
  if (starts_with(head, "\x89PNG\r\n\x1a\n")) return "image/png";
  if (starts_with(head, "\xff\xd8\xff")) return "image/jpeg";
  if (!head.empty() && looks_like_text(head)) return "text/plain";
  return "application/octet-stream";
}

}  // namespace printing
