#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paper sizes as the print system names them (PWG self-describing media
// names such as "iso_a4_210x297mm") and as people know them ("A4").
namespace printing {

// A sheet's size in hundredths of a millimetre, portrait (width <= height).
struct MediaSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const MediaSize&, const MediaSize&) = default;
};

// Returns the size a media name states in its last part ("210x297mm",
// "8.5x11in"); nothing for a name without one or with a size of zero.
std::optional<MediaSize> media_size(std::string_view keyword);

// Returns the name people know a paper size by: "A4", "Letter", "Legal",
// "DL envelope", "4 × 6 in"; a size Vantry has no name for is given by its
// measurements ("100 × 150 mm"), and a name without them as it is.
std::string media_display_name(std::string_view keyword);

// Whether the name describes a range for custom sizes ("custom_min_...")
// rather than a sheet one can choose.
bool is_custom_size_range(std::string_view keyword);

}  // namespace printing
