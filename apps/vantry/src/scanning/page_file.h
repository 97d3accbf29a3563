#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "messages/scanned_page.h"

namespace vantry::scanning {

// A page's picture as held (rotations and crops applied) and the turn that
// shows it as the review does, to be written as an image file.
struct PagePicture {
  SharedBytes pixels;
  imaging::PixelFormat format = imaging::PixelFormat::kRgba8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t quarter_turns = 0;
};

// What kind of image file a page is written as: a PNG, unless the name asks
// for a portable pixmap by its extension (.ppm or .pgm, in any case).
enum class PageFileType { kPng, kPpm, kPgm };
PageFileType page_file_type(const std::filesystem::path& path);

// Returns the bytes of the page's image file. A PNG holds a grey page as
// 8-bit grey and any other as 8-bit RGB, never alpha; a .ppm is always RGB
// and a .pgm always grey (the luma of a colour page). The file shows the
// page turned as the review does. Nothing when the pixel buffer does not
// hold the page's size.
std::optional<std::vector<std::uint8_t>> encode_page_file(const PagePicture& page,
                                                          PageFileType type);

}  // namespace vantry::scanning
