#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pdf/content_stream.h"
#include "pdf/deflate.h"
#include "pdf/image_rows.h"
#include "pdf/mixed_raster.h"
#include "pdf/page_record.h"
#include "pdf/scratch_buffer.h"

namespace pdf {

// How much of a page's picture the document keeps, against its size. Pages
// of pure black and white are stored losslessly at every choice.
enum class Quality : std::uint8_t {
  kSmall,     // grey and colour as JPEG at quality 50
  kStandard,  // grey and colour as JPEG at quality 75
  kLossless,  // grey and colour as PNG-predicted Flate, every pixel as scanned
};

// Reads "small", "standard" or "lossless"; anything else gives nothing.
std::optional<Quality> quality_from_name(std::string_view name);

// How an image's bytes are compressed in the file.
enum class ImageEncoding : std::uint8_t {
  kFlate,    // zlib of PNG-predicted rows (Predictor 15)
  kJpeg,     // DCTDecode
  kCcittG4,  // CCITTFaxDecode, K -1: one bit a pixel, lossless
};

// Returns the encoding a page of the given form gets at the given choice.
ImageEncoding choose_encoding(ImageKind kind, Quality quality);

// The text of a page drawn over its picture: a stencil of the page's full
// size, CCITT Group 4 with black where the text is, filled with one ink.
struct EncodedMask {
  std::span<const std::uint8_t> bytes;
  StencilInk ink;
};

// One page image ready for the file: its form, its encoding, its bytes and
// its own size in pixels, which is the page's unless a mask carries the
// text over a smaller background.
struct EncodedImage {
  ImageKind kind = ImageKind::kRgb;
  ImageEncoding encoding = ImageEncoding::kFlate;
  std::span<const std::uint8_t> bytes;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::optional<EncodedMask> mask;
};

// Encodes page pictures one after the other, keeping its working memory
// from page to page. One instance serves one thread at a time.
class PageEncoder {
 public:
  // Returns the image of a usable record, valid until the next call. The
  // same record always gives the same bytes. A grey or colour page of text
  // on light paper gets a mask at Small and Standard (mixed_raster.h).
  EncodedImage encode(const PageRecord& record, Quality quality);

 private:
  ZlibCompressor zlib_;
  ScratchBuffer rows_;
  std::vector<std::uint8_t> out_;
  MixedRaster mixed_;
};

}  // namespace pdf
