#include <algorithm>
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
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
  int warnings;
};

void on_error(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// libjpeg carries on past damage (a cut-off stream is padded with grey) and
// only warns; a warning therefore means the pixels are not the file's.
void on_message(j_common_ptr cinfo, int level) {
  if (level < 0) ++reinterpret_cast<ErrorManager*>(cinfo->err)->warnings;
}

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

bool is_four_channel(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Adobe's programs write CMYK inverted (0 is full ink) and mark the file with
// their APP14 segment; other writers store ink amounts as they are.
void cmyk_to_rgba(std::uint8_t* px, std::size_t pixels, bool inverted) {
  for (std::size_t i = 0; i < pixels; ++i, px += 4) {
    unsigned c = px[0], m = px[1], y = px[2], k = px[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    px[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
    px[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    px[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
    px[3] = 255;
  }
}

bool within_limits(std::uint64_t width, std::uint64_t height) {
  return checked_rgba_size(width, height).has_value();
}

// Huffman coding spends at least one bit on every block of the first scan
// that covers a component, and every component has at least one block per
// MCU. A forged header that the file's bytes could never fill is refused
// before libjpeg reserves memory for it. Arithmetic coding is held to the same
// floor although it has none of its own: once its data runs out it decodes
// zeros without a warning, so a 200-byte file would otherwise give a
// 20,000-pixel grey page. A real scan never compresses below a bit an MCU.
bool data_can_fill(const jpeg_decompress_struct& cinfo, std::size_t file_bytes) {
  const std::uint64_t mcu_width = 8 * std::uint64_t(std::max(cinfo.max_h_samp_factor, 1));
  const std::uint64_t mcu_height = 8 * std::uint64_t(std::max(cinfo.max_v_samp_factor, 1));
  const std::uint64_t mcus = (cinfo.image_width + mcu_width - 1) / mcu_width *
                             ((cinfo.image_height + mcu_height - 1) / mcu_height);
  return mcus <= std::uint64_t{file_bytes} * 8;
}

// Returns false when the picture cannot be read; `too_large` then says
// whether its size was the reason. Holds no object with a destructor, so the
// long jump skips nothing.
bool run(Decoder& d, std::span<const std::uint8_t> bytes, RgbaImage& image, bool& too_large) {
  if (setjmp(d.err.jump)) return false;
  jpeg_create_decompress(&d.cinfo);
  jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  too_large = !within_limits(d.cinfo.image_width, d.cinfo.image_height);
  if (too_large || !data_can_fill(d.cinfo, bytes.size())) return false;
  // CMYK and YCCK both come out as CMYK, four bytes a pixel like RGBA, so the
  // rows can be converted in place.
  const bool cmyk = is_four_channel(d.cinfo.jpeg_color_space);
  d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&d.cinfo);
  // A multi-scan file has been read whole by now; do not allocate for a
  // damaged one.
  if (d.err.warnings > 0 || !within_limits(d.cinfo.output_width, d.cinfo.output_height))
    return false;
  image.width = d.cinfo.output_width;
  image.height = d.cinfo.output_height;
  const std::size_t stride = std::size_t{image.width} * 4;
  image.pixels.resize(stride * image.height);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    JSAMPROW row = image.pixels.data() + stride * d.cinfo.output_scanline;
    // Stop at the first damage instead of decoding the rest into filler.
    if (jpeg_read_scanlines(&d.cinfo, &row, 1) != 1 || d.err.warnings > 0) return false;
  }
  jpeg_finish_decompress(&d.cinfo);
  if (cmyk) cmyk_to_rgba(image.pixels.data(), image.pixels.size() / 4, d.cinfo.saw_Adobe_marker);
  return d.err.warnings == 0;
}

}  // namespace

std::expected<RgbaImage, DecodeError> decode_jpeg(std::span<const std::uint8_t> bytes) {
  Decoder decoder;
  RgbaImage image;
  bool too_large = false;
  if (run(decoder, bytes, image, too_large)) return image;
  return std::unexpected(
      decode_error(too_large ? DecodeError::Kind::kTooLarge : DecodeError::Kind::kCorrupt));
}

}  // namespace imaging::detail
