#include "pdf/image_encoding.h"

#include "pdf/ccitt_encode.h"
#include "pdf/jpeg_encode.h"
#include "pdf/paper_white.h"

namespace pdf {

namespace {

// Quality 75 keeps a 300 dpi text page as readable as the scan at an
// eighth of the lossless size; 50 still reads well and halves it again.
int jpeg_quality(Quality quality) { return quality == Quality::kSmall ? 50 : 75; }

// JPEG holds at most 65,500 pixels a side; a longer page is kept without
// loss instead of failing.
constexpr std::uint32_t kLongestJpegSide = 65500;

}  // namespace

std::optional<Quality> quality_from_name(std::string_view name) {
  if (name == "small") return Quality::kSmall;
  if (name == "standard") return Quality::kStandard;
  if (name == "lossless") return Quality::kLossless;
  return std::nullopt;
}

ImageEncoding choose_encoding(ImageKind kind, Quality quality) {
  if (kind == ImageKind::kBilevel) return ImageEncoding::kCcittG4;
  return quality == Quality::kLossless ? ImageEncoding::kFlate : ImageEncoding::kJpeg;
}

EncodedImage PageEncoder::encode(const PageRecord& record, Quality quality) {
  const ImageKind kind = classify_pixels(record);
  ImageEncoding encoding = choose_encoding(kind, quality);
  if (encoding == ImageEncoding::kJpeg &&
      (record.width > kLongestJpegSide || record.height > kLongestJpegSide)) {
    encoding = ImageEncoding::kFlate;
  }
  switch (encoding) {
    case ImageEncoding::kCcittG4:
      encode_ccitt_g4(record, out_);
      return {kind, encoding, out_, record.width, record.height, std::nullopt};
    case ImageEncoding::kJpeg: {
      const std::optional<ToneCurve> curve = paper_white_curve(record, kind);
      if (curve && encode_mixed_raster(record, kind, *curve, jpeg_quality(quality), mixed_)) {
        return {kind,
                encoding,
                mixed_.background,
                mixed_.background_width,
                mixed_.background_height,
                EncodedMask{mixed_.mask, mixed_.ink}};
      }
      encode_jpeg(record, kind, jpeg_quality(quality), curve ? &*curve : nullptr, out_);
      return {kind, encoding, out_, record.width, record.height, std::nullopt};
    }
    case ImageEncoding::kFlate:
      break;
  }
  return {kind,         encoding,      zlib_.compress(predicted_rows(record, kind, rows_)),
          record.width, record.height, std::nullopt};
}

}  // namespace pdf
