#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pdf {

// What a document says about itself, in its information dictionary and in
// its XMP metadata (kept the same, as archives require).
struct DocumentInfo {
  std::string title = "Scanned document";  // UTF-8
  // Seconds since 1970 (UTC) of its making.
  std::int64_t created = 0;
};

// The program named as the document's producer and creator tool.
inline constexpr const char* kProducer = "Vantry";

// Returns the information dictionary's body.
std::string info_dictionary(const DocumentInfo& info);

// Returns the XMP packet: title, creation and modification date, producer
// and creator tool, and the file format.
std::string xmp_packet(const DocumentInfo& info);

// Returns the trailer's two identical 16-byte IDs as hex strings, made from
// a hash of the file's bytes so far: the same pages give the same ID.
std::string document_id(std::span<const std::uint8_t> bytes);

// Returns the sRGB profile (from icc-profiles-free) that the output intent
// names as the colour the pages' images are in.
std::span<const std::uint8_t> srgb_profile();

}  // namespace pdf
