/*
 * Makes the bytes of an image file from a page's held picture. encode_page_file checks the buffer,
 * turns the picture upright with turned_pixels when the page carries a turn, and then converts it
 * to grey or RGB for a portable pixmap. For a PNG it hands the picture to png_of, which writes
 * grey, RGB or the buffer as it is. The file type comes from the path's extension alone.
 */
#include "scanning/page_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "imaging/channels.h"
#include "imaging/luma.h"
#include "imaging/png.h"
#include "imaging/pnm.h"
#include "scanning/page_edits.h"

namespace vantry::scanning {

namespace {

std::string lower(std::string text) {
  // The cast to unsigned char keeps tolower defined for bytes above 127; only single-byte letters
  // change case.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<std::vector<std::uint8_t>> png_of(const imaging::ImageView& view) {
  // Grey and RGB pictures are written from the page's own buffer.
  if (view.format != imaging::PixelFormat::kRgba8 &&
      (view.format == imaging::PixelFormat::kGray8 || !imaging::is_gray(view))) {
    auto png = imaging::encode_png(view);
    if (!png) return std::nullopt;
    return std::move(*png);
  }
  // A picture reported as grey here is RGBA or RGB and is narrowed to a single channel.
  if (imaging::is_gray(view)) {
    auto gray = imaging::to_luma(view);
    if (!gray) return std::nullopt;
    auto png = imaging::encode_png(*gray);
    if (!png) return std::nullopt;
    return std::move(*png);
  }
  // Only RGBA pictures not reported as grey reach this point.
  auto rgb = imaging::to_rgb(view);
  if (!rgb) return std::nullopt;
  auto png = imaging::encode_png(*rgb);
  if (!png) return std::nullopt;
  return std::move(*png);
}

}  // namespace

PageFileType page_file_type(const std::filesystem::path& path) {
  const std::string extension = lower(path.extension().string());
  if (extension == ".ppm") return PageFileType::kPpm;
  if (extension == ".pgm") return PageFileType::kPgm;
  // Any other extension, or none, gives a PNG: "scan.PGM" gives kPgm, while "scan.jpg" gives kPng.
  return PageFileType::kPng;
}

std::optional<std::vector<std::uint8_t>> encode_page_file(const PagePicture& page,
                                                          PageFileType type) {
  if (!page.pixels) return std::nullopt;
  const imaging::ImageView held(page.width, page.height, page.format, *page.pixels);
  // Zero widths and heights are refused even when the view is consistent.
  if (!held.is_consistent() || page.width == 0 || page.height == 0) return std::nullopt;
  // A page shown turned is written upright, as the user sees it.
  std::vector<std::uint8_t> turned;
  if (page.quarter_turns % 4 != 0) {
    turned = turned_pixels(*page.pixels, page.format, page.width, page.height, page.quarter_turns);
  }
  // quarter_turns is unsigned, so this is true for one and three turns; the upright picture is
  // then page.height wide.
  const bool sideways = page.quarter_turns % 2 != 0;
  const imaging::ImageView view =
      turned.empty() ? held
                     : imaging::ImageView(sideways ? page.height : page.width,
                                          sideways ? page.width : page.height, page.format, turned);
  switch (type) {
    case PageFileType::kPgm: {
      // A grey page's luma is its grey, so one conversion serves both.
      auto gray = imaging::to_luma(view);
      return gray ? imaging::encode_pnm(*gray) : std::nullopt;
    }
    case PageFileType::kPpm: {
      auto rgb = imaging::to_rgb(view);
      return rgb ? imaging::encode_pnm(*rgb) : std::nullopt;
    }
    case PageFileType::kPng:
      break;
  }
  return png_of(view);
}

}  // namespace vantry::scanning
