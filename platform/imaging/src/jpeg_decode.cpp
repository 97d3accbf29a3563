#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "decoders.h"

namespace imaging::detail {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return;
// jumping back to the caller is the library's documented way out. Only C
// frames lie between the jump and its target.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void on_error(j_common_ptr cinfo) {
  auto* mgr = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, mgr->message);
  std::longjmp(mgr->jump, 1);
}

void on_message(j_common_ptr, int) {}  // warnings are not reported anywhere

struct Decoder {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  Decoder() {
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = on_error;
    err.base.emit_message = on_message;
  }
  ~Decoder() { jpeg_destroy_decompress(&cinfo); }
};

// Returns false on a libjpeg error; the message is left in the decoder.
// Holds no object with a destructor, so the long jump skips nothing.
bool run(Decoder& d, std::span<const std::uint8_t> bytes, RgbaImage& image, bool& too_large) {
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  if (exceeds_limit(d.cinfo.image_width, d.cinfo.image_height)) {
    too_large = true;
    return false;
  }
  d.cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&d.cinfo);
  image.width = d.cinfo.output_width;
  image.height = d.cinfo.output_height;
  const std::size_t stride = std::size_t{image.width} * 4;
  image.pixels.resize(stride * image.height);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    JSAMPROW row = image.pixels.data() + stride * d.cinfo.output_scanline;
    jpeg_read_scanlines(&d.cinfo, &row, 1);
  }
  jpeg_finish_decompress(&d.cinfo);
  return true;
}

}  // namespace

std::expected<RgbaImage, DecodeError> decode_jpeg(std::span<const std::uint8_t> bytes) {
  Decoder decoder;
  RgbaImage image;
  bool too_large = false;
  if (run(decoder, bytes, image, too_large)) return image;
  if (too_large)
    return std::unexpected(DecodeError{DecodeError::Kind::kTooLarge, "JPEG: picture too large"});
  return std::unexpected(
      DecodeError{DecodeError::Kind::kCorrupt, std::string("JPEG: ") + decoder.err.message});
}

}  // namespace imaging::detail
