/*
 * Builds test picture files in memory. PNG files are assembled chunk by chunk: the signature,
 * IHDR, optional PLTE and tRNS, one IDAT holding a libdeflate zlib stream of the filtered rows,
 * then IEND. Each chunk carries its length and a CRC-32 over its type and data. JPEG files come
 * from libjpeg writing into a memory buffer. set_jpeg_size can then overwrite the frame header's
 * size, so the header disagrees with the data after it.
 */
#include "picture_files.h"

#include <libdeflate.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace imaging::testing {
namespace {

void put_be32(Bytes& out, std::uint32_t v) {
  // Writes the most significant byte first: 0x01020304 becomes 01 02 03 04.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(Bytes& out, const char* type, const Bytes& data) {
  put_be32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers type and data but not the length, so it starts after the length is written.
  // type must point to at least four characters.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_be32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

Bytes zlib(const Bytes& raw) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  // The buffer is sized to the compressor's bound at level 6, then shrunk to the bytes actually
  // written.
  Bytes out(libdeflate_zlib_compress_bound(c, raw.size()));
  out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

Bytes ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t type) {
  Bytes data;
  put_be32(data, width);
  put_be32(data, height);
  // The remaining three bytes of the 13-byte IHDR are the compression, filter and interlace
  // methods, all 0.
  data.insert(data.end(), {depth, type, 0, 0, 0});
  return data;
}

const Bytes kSignature = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

}  // namespace

Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

Bytes png_file(const PngSpec& spec) {
  Bytes out = kSignature;
  put_chunk(out, "IHDR", ihdr(spec.width, spec.height, spec.bit_depth, spec.color_type));
  if (!spec.palette.empty()) put_chunk(out, "PLTE", spec.palette);
  if (!spec.transparency.empty()) put_chunk(out, "tRNS", spec.transparency);
  // Integer division spreads rows evenly over the height, so rows.size() must be a multiple of
  // height, and a height of 0 would divide by zero.
  const std::size_t row_bytes = spec.rows.size() / spec.height;
  Bytes raw;
  for (std::uint32_t y = 0; y < spec.height; ++y) {
    // Filter type 0 at the start of each row means the samples are stored unchanged.
    raw.push_back(0);
    raw.insert(raw.end(), spec.rows.begin() + y * row_bytes,
               spec.rows.begin() + (y + 1) * row_bytes);
  }
  // Halving the raw bytes before compressing gives a complete, valid zlib stream that holds too
  // few rows.
  if (spec.cut_stream) raw.resize(raw.size() / 2);
  put_chunk(out, "IDAT", zlib(raw));
  put_chunk(out, "IEND", {});
  return out;
}

Bytes png_header_only(std::uint32_t width, std::uint32_t height, std::size_t idat_bytes) {
  Bytes out = kSignature;
  // Depth 8 with colour type 6 is RGBA.
  put_chunk(out, "IHDR", ihdr(width, height, 8, 6));
  Bytes stream = zlib(Bytes(std::size_t{1} << 20, 0));
  // Cutting the compressed stream of 1 MiB of zeros to idat_bytes leaves a stream that ends early.
  stream.resize(idat_bytes);
  put_chunk(out, "IDAT", stream);
  put_chunk(out, "IEND", {});
  return out;
}

Bytes jpeg_file(const JpegSpec& spec) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = spec.width;
  c.image_height = spec.height;
  c.input_components = static_cast<int>(spec.pixel.size());
  c.in_color_space = spec.input;
  jpeg_set_defaults(&c);
  if (spec.stored != JCS_UNKNOWN) jpeg_set_colorspace(&c, spec.stored);
  // The Adobe marker is written only when the spec asks for it and libjpeg's settings have already
  // turned it on.
  c.write_Adobe_marker = spec.adobe_marker && c.write_Adobe_marker;
  jpeg_set_quality(&c, 100, TRUE);
  if (spec.progressive) jpeg_simple_progression(&c);
  c.arith_code = spec.arithmetic;
  jpeg_start_compress(&c, TRUE);
  // Each row repeats the spec's pixel across the width. With noisy set, (x * 37 + row * 91) % 61
  // is added to each sample and wraps at 256; for x = 1 on row 0 that adds 37.
  while (c.next_scanline < c.image_height) {
    Bytes row;
    for (int x = 0; x < spec.width; ++x) {
      for (std::uint8_t sample : spec.pixel) {
        const unsigned shift = spec.noisy ? (x * 37 + c.next_scanline * 91) % 61 : 0;
        row.push_back(static_cast<std::uint8_t>(sample + shift));
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // The output is copied out before libjpeg's buffer is released with free.
  Bytes result(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return result;
}

void set_jpeg_size(Bytes& jpeg, std::uint16_t width, std::uint16_t height) {
  // Starting at 2 skips the SOI marker. In a frame header, bytes i+2 and i+3 hold the length and
  // i+4 the precision, then the height and width follow. The bound keeps i+8 in range. Only the
  // first match is changed, and a file with no match is left as it was.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    // Baseline, progressive, and their arithmetic-coded forms.
    const std::uint8_t marker = jpeg[i + 1];
    if (jpeg[i] == 0xff && (marker == 0xc0 || marker == 0xc2 || marker == 0xc9 || marker == 0xca)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return;
    }
  }
}

}  // namespace imaging::testing
