#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace printing {

// The MIME type to announce for a document, from its first bytes: PDF,
// PostScript, PNG and JPEG by their signatures; text when the bytes are
// UTF-8 without NUL; otherwise "application/octet-stream", which lets the
// scheduler work the type out itself.
std::string detect_document_format(std::span<const std::uint8_t> head);

}  // namespace printing
