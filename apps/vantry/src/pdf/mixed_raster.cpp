#include "pdf/mixed_raster.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "pdf/ccitt_encode.h"
#include "pdf/jpeg_encode.h"
#include "pdf/mask_background.h"
#include "pdf/text_mask.h"

namespace pdf {

namespace {

// A background pixel this far below the paper's white is part of a
// picture or a shaded area rather than paper or a glyph's soft edge.
constexpr int kToneBelowPaper = 64;
// A grey page whose background is toned over more than this share is
// mostly picture, which a third of the resolution would blur.
constexpr double kMostToned = 0.10;
// Colour pages mix text and photographs (magazines, brochures, letters
// with a logo): on the committed magazine page, a photograph over a third
// of the page, the background at a third of the resolution rendered
// closer to the scan than one JPEG at the same quality did, at an eighth
// of its size. A colour page toned over more than half is a picture.
constexpr double kMostTonedColour = 0.50;
// Text covers a small part of a page (a dense 300 dpi page of 10-point
// type about a tenth); a colour page with more "text" than this is
// pattern or picture, kept as one.
constexpr double kMostInkColour = 0.20;
// Text whose colourfulness (its largest channel less its smallest, through
// the curve) differs from the ink's by more than this is not drawn in the
// ink: it stays in the background, blurred but in its own colour.
constexpr int kInkColourfulness = 48;

// The brightness the paper curve of a colour page is measured on.
std::uint8_t brightness(const std::uint8_t* p) {
  return static_cast<std::uint8_t>((77u * p[0] + 150u * p[1] + 29u * p[2]) >> 8);
}

bool mostly_picture(const PageRecord& background, double most_toned) {
  const std::size_t stride = bytes_per_pixel(background.layout);
  const std::size_t pixels = std::size_t{background.width} * background.height;
  std::size_t toned = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = background.pixels->data() + i * stride;
    toned += (stride == 1 ? p[0] : brightness(p)) < 255 - kToneBelowPaper;
  }
  return static_cast<double>(toned) > most_toned * static_cast<double>(pixels);
}

// The grey record of a colour page's brightness, where the text is found.
PageRecord brightness_of(const PageRecord& record) {
  const std::size_t stride = bytes_per_pixel(record.layout);
  const std::size_t pixels = std::size_t{record.width} * record.height;
  auto grey = std::make_shared<std::vector<std::uint8_t>>(pixels);
  for (std::size_t i = 0; i < pixels; ++i)
    (*grey)[i] = brightness(record.pixels->data() + i * stride);
  PageRecord out = record;
  out.pixels = std::move(grey);
  out.layout = PixelLayout::kGray;
  return out;
}

int colourfulness(const std::array<std::uint8_t, 3>& c) {
  return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}

// The median colour, through the curve, of the text of a colour page;
// text of another colourfulness is then left to the background.
StencilInk colour_ink(const PageRecord& record, const ToneCurve& curve, TextMask& mask) {
  const std::size_t stride = bytes_per_pixel(record.layout);
  const std::size_t pixels = std::size_t{record.width} * record.height;
  std::array<std::array<std::size_t, 256>, 3> counts{};
  const auto colour_at = [&](std::size_t i) {
    const std::uint8_t* p = record.pixels->data() + i * stride;
    return std::array<std::uint8_t, 3>{curve[p[0]], curve[p[1]], curve[p[2]]};
  };
  for (std::size_t i = 0; i < pixels; ++i) {
    if (mask.pixels[i] != 0) continue;
    const auto colour = colour_at(i);
    for (int c = 0; c < 3; ++c) ++counts[c][colour[c]];
  }
  StencilInk ink{{}, true};
  for (int c = 0; c < 3; ++c) {
    std::size_t seen = 0;
    int median = 0;
    while ((seen += counts[c][median]) * 2 < mask.count) ++median;
    ink.levels[c] = static_cast<std::uint8_t>(median);
  }
  const int ink_colourfulness = colourfulness(ink.levels);
  for (std::size_t i = 0; i < pixels; ++i) {
    if (mask.pixels[i] != 0) continue;
    if (std::abs(colourfulness(colour_at(i)) - ink_colourfulness) <= kInkColourfulness) continue;
    mask.pixels[i] = 255;
    --mask.count;
  }
  return ink;
}

}  // namespace

bool encode_mixed_raster(const PageRecord& record, ImageKind kind, const ToneCurve& curve,
                         int quality, MixedRaster& out) {
  const bool colour = kind == ImageKind::kRgb && bytes_per_pixel(record.layout) >= 3;
  if (kind != ImageKind::kGray && !colour) return false;
  std::optional<TextMask> mask = find_text_mask(colour ? brightness_of(record) : record, curve);
  if (!mask) return false;
  out.ink = colour ? colour_ink(record, curve, *mask) : StencilInk::grey(mask->ink);
  const double pixels = static_cast<double>(record.width) * record.height;
  if (mask->count == 0 || (colour && static_cast<double>(mask->count) > kMostInkColour * pixels))
    return false;
  const PageRecord background = mask_background(record, curve, *mask, colour);
  if (mostly_picture(background, colour ? kMostTonedColour : kMostToned)) return false;
  encode_jpeg(background, colour ? ImageKind::kRgb : ImageKind::kGray, quality, nullptr,
              out.background);
  out.background_width = background.width;
  out.background_height = background.height;
  PageRecord stencil;
  stencil.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(mask->pixels));
  stencil.width = record.width;
  stencil.height = record.height;
  stencil.layout = PixelLayout::kGray;
  encode_ccitt_g4(stencil, out.mask);
  return true;
}

}  // namespace pdf
