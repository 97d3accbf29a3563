#include "pdf/mixed_raster.h"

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
// A page whose background is toned over more than this share is mostly
// picture, which a third of the resolution would blur.
constexpr double kMostToned = 0.10;

bool mostly_picture(const PageRecord& background) {
  std::size_t toned = 0;
  for (const std::uint8_t v : *background.pixels) toned += v < 255 - kToneBelowPaper;
  return static_cast<double>(toned) > kMostToned * static_cast<double>(background.pixels->size());
}

}  // namespace

bool encode_mixed_raster(const PageRecord& record, const ToneCurve& curve, int quality,
                         MixedRaster& out) {
  std::optional<TextMask> mask = find_text_mask(record, curve);
  if (!mask) return false;
  const PageRecord background = mask_background(record, curve, *mask);
  if (mostly_picture(background)) return false;
  encode_jpeg(background, ImageKind::kGray, quality, nullptr, out.background);
  out.background_width = background.width;
  out.background_height = background.height;
  out.ink = mask->ink;
  PageRecord stencil;
  stencil.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(mask->pixels));
  stencil.width = record.width;
  stencil.height = record.height;
  stencil.layout = PixelLayout::kGray;
  encode_ccitt_g4(stencil, out.mask);
  return true;
}

}  // namespace pdf
