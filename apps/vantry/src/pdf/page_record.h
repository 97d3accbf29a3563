#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdf {

// How the bytes of a page's pixel buffer are laid out. All are 8 bits a
// channel, rows top to bottom with no padding; alpha is never written.
enum class PixelLayout : std::uint8_t {
  kRgb,   // 3 bytes a pixel
  kRgba,  // 4 bytes a pixel
  kGray,  // 1 byte a pixel
};

// The resolution a page is taken to have when nothing better is known.
inline constexpr double kDefaultDpi = 300;

// One word of the text layer, placed over the image where it shows. The box
// is in pixels of the page as shown: the stored image (the page as scanned)
// turned clockwise by the record's `quarter_turns`. `left` and `top` are its
// upper left corner before it is turned, `width` runs along the text
// direction and `height` across it. On a page with a text angle the box is
// turned by that angle about its own centre.
struct PageWord {
  std::string text;  // UTF-8
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  // Words in a row with the same number are one line of text.
  std::uint32_t line = 0;
};

// One page handed to the writer. The pixel buffer is shared and read-only, so
// a scanned page's buffer can be passed without copying it.
//
// A record is unusable, and produces no page, when width or height is 0, the
// buffer is missing, or its size is not exactly width x height x bytes a
// pixel. Such a record still takes its position in the input list.
struct PageRecord {
  std::shared_ptr<const std::vector<std::uint8_t>> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PixelLayout layout = PixelLayout::kRgb;
  // The page's recognized text; none or blank gives no text layer. Used only
  // when there are no words: it is then laid out line by line from the top.
  std::optional<std::string> text;
  // The words to place where the image shows them, in reading order.
  std::vector<PageWord> words;
  // The direction of the text lines in degrees, counter-clockwise as seen
  // on screen; 0 for level text.
  double text_angle_degrees = 0;
  // Pixels per inch of the scan: the page is printed at its true size,
  // width / dpi inches wide (see page_size.h for the bounds).
  double dpi = kDefaultDpi;
  // Clockwise quarter turns (0 to 3) that show the page upright: a page
  // scanned sideways or upside down is shown turned (the page's /Rotate),
  // its image kept as scanned, and its text laid out the right way up.
  std::uint8_t quarter_turns = 0;
};

// Returns 3 for kRgb, 4 for kRgba and 1 for kGray.
std::size_t bytes_per_pixel(PixelLayout layout);

// Returns true when the record gives a page (see PageRecord).
bool is_usable(const PageRecord& record);

// Returns whether the page is shown turned by a quarter either way, its
// width across and height down swapped.
bool is_shown_sideways(const PageRecord& record);

}  // namespace pdf
