#include "pdf/jpeg_encode.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <new>

namespace pdf {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// A destination that grows the output vector in place of a FILE.
struct VectorDestination {
  jpeg_destination_mgr manager;
  std::vector<std::uint8_t>* out;
};

// Grows the output to `size` bytes; an exception must not cross the C
// library, so a lack of memory leaves through its error handler.
void grow(j_compress_ptr info, std::size_t size) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  bool grown = true;
  try {
    dest->out->resize(size);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
}

void init_destination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  grow(info, kChunk);
  dest->manager.next_output_byte = dest->out->data();
  dest->manager.free_in_buffer = kChunk;
}

boolean empty_output_buffer(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  const std::size_t used = dest->out->size();
  grow(info, used * 2);
  dest->manager.next_output_byte = dest->out->data() + used;
  dest->manager.free_in_buffer = used;
  return TRUE;
}

void term_destination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  dest->out->resize(dest->out->size() - dest->manager.free_in_buffer);
}

struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// The library's own handler would end the process; a failure here can only
// be a lack of memory, which the build reports like any other.
[[noreturn]] void error_exit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void output_message(j_common_ptr) {}

// The samples of one row in the form the compressor was told to expect,
// through `curve` when there is one.
const std::uint8_t* row_samples(const PageRecord& record, ImageKind kind, std::uint32_t y,
                                const ToneCurve* curve, std::uint8_t* scratch) {
  const std::size_t stride = bytes_per_pixel(record.layout);
  const std::uint8_t* in = record.pixels->data() + std::size_t{y} * record.width * stride;
  if (kind == ImageKind::kRgb) {
    if (!curve) return in;
    for (std::size_t i = 0, n = std::size_t{record.width} * stride; i < n; ++i)
      scratch[i] = (*curve)[in[i]];
    return scratch;
  }
  if (stride == 1 && !curve) return in;
  for (std::uint32_t x = 0; x < record.width; ++x) {
    const std::uint8_t v = in[x * stride];
    scratch[x] = curve ? (*curve)[v] : v;
  }
  return scratch;
}

J_COLOR_SPACE input_space(const PageRecord& record, ImageKind kind) {
  if (kind != ImageKind::kRgb) return JCS_GRAYSCALE;
  return record.layout == PixelLayout::kRgba ? JCS_EXT_RGBX : JCS_RGB;
}

// Kept free of objects with destructors: the error path leaves by longjmp.
bool compress(const PageRecord& record, ImageKind kind, int quality, const ToneCurve* curve,
              VectorDestination& dest, std::uint8_t* scratch) {
  jpeg_compress_struct info;
  ErrorJump error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = error_exit;
  error.manager.output_message = output_message;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  info.dest = &dest.manager;
  info.image_width = record.width;
  info.image_height = record.height;
  info.input_components = kind != ImageKind::kRgb ? 1 : record.layout == PixelLayout::kRgba ? 4 : 3;
  info.in_color_space = input_space(record, kind);
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Integer DCT is the fastest exact one; optimised Huffman tables save
  // about 5 % for a few percent more time.
  info.dct_method = JDCT_ISLOW;
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(row_samples(record, kind, info.next_scanline, curve, scratch));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

void encode_jpeg(const PageRecord& record, ImageKind kind, int quality, const ToneCurve* curve,
                 std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> scratch(std::size_t{record.width} * bytes_per_pixel(record.layout));
  VectorDestination dest{};
  dest.manager.init_destination = init_destination;
  dest.manager.empty_output_buffer = empty_output_buffer;
  dest.manager.term_destination = term_destination;
  dest.out = &out;
  if (!compress(record, kind, quality, curve, dest, scratch.data())) throw std::bad_alloc();
}

}  // namespace pdf
