/*
 * Encodes a page as a CCITT Group 4 stream. libtiff writes the page into memory, through client
 * callbacks, as a one-strip TIFF, and the strip's raw bytes are then read back. The callbacks
 * treat MemoryFile as a growable file with a cursor, and open_memory rewinds it so the write and
 * the read each start at 0. Any libtiff failure is raised as std::bad_alloc. Each pixel becomes
 * one bit, black where its first byte is 0.
 */
#include "pdf/ccitt_encode.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace pdf {

namespace {

// libtiff is the Group 4 coder: it writes a TIFF, here into memory, whose
// one strip is the bare T.6 stream that PDF takes.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  // The cursor may lie past the end after a seek; a later write grows the bytes to reach it.
  std::size_t position = 0;
};

tmsize_t read_memory(thandle_t handle, void* data, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  // Copies at most what remains after the cursor. For 10 bytes and position 12, count is 0, and a
  // read past the end returns nothing.
  const std::size_t count =
      std::min(static_cast<std::size_t>(size),
               file->bytes.size() - std::min(file->position, file->bytes.size()));
  if (count > 0) std::memcpy(data, file->bytes.data() + file->position, count);
  file->position += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t write_memory(thandle_t handle, void* data, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  const auto count = static_cast<std::size_t>(size);
  try {
    // Writing past the end grows the buffer and zero-fills any gap left by a seek. Running out of
    // memory returns -1 instead of a byte count.
    if (file->position + count > file->bytes.size()) file->bytes.resize(file->position + count);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::memcpy(file->bytes.data() + file->position, data, count);
  file->position += count;
  return size;
}

toff_t seek_memory(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  const std::size_t base = whence == SEEK_CUR   ? file->position
                           : whence == SEEK_END ? file->bytes.size()
                                                : 0;
  // Offsets are not checked against the size, so later reads and writes settle what lies past the
  // end.
  file->position = base + static_cast<std::size_t>(offset);
  return file->position;
}

int close_memory(thandle_t) { return 0; }

toff_t size_of_memory(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }

// Returning 0 offers no mapping, so libtiff reads through read_memory.
int map_nothing(thandle_t, void**, toff_t*) { return 0; }
void unmap_nothing(thandle_t, void*, toff_t) {}

struct CloseTiff {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// One row with a set bit for each black pixel: the coder's white is 0.
void pack_black_bits(const PageRecord& record, std::uint32_t y, std::uint8_t* out) {
  const std::size_t stride = bytes_per_pixel(record.layout);
  // Row y starts y*width*stride bytes in. For example, with 3 bytes a pixel and width 100, pixel 5
  // of row 2 starts at 600+15=615.
  const std::uint8_t* in = record.pixels->data() + std::size_t{y} * record.width * stride;
  // Cleared first because only black bits are set. Width 10 takes 2 bytes, whose last 6 bits stay
  // 0 (white).
  std::memset(out, 0, (std::size_t{record.width} + 7) / 8);
  for (std::uint32_t x = 0; x < record.width; ++x, in += stride) {
    // Most significant bit first: x=9 sets 0x40 in byte 1.
    if (in[0] == 0) out[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
  }
}

std::unique_ptr<TIFF, CloseTiff> open_memory(MemoryFile& file, const char* mode) {
  file.position = 0;
  return std::unique_ptr<TIFF, CloseTiff>(
      TIFFClientOpen("page", mode, &file, read_memory, write_memory, seek_memory, close_memory,
                     size_of_memory, map_nothing, unmap_nothing));
}

void write_tiff(const PageRecord& record, MemoryFile& file) {
  const auto tiff = open_memory(file, "w");
  if (!tiff) throw std::bad_alloc();
  TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, record.width);
  TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, record.height);
  TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
  // With MINISWHITE, 0 is white and 1 is black, matching the bits packed above.
  TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tiff.get(), TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
  // All rows go in one strip, so the page becomes one coded stream.
  TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, record.height);
  std::vector<std::uint8_t> row((std::size_t{record.width} + 7) / 8);
  for (std::uint32_t y = 0; y < record.height; ++y) {
    pack_black_bits(record, y, row.data());
    if (TIFFWriteScanline(tiff.get(), row.data(), y, 0) < 0) throw std::bad_alloc();
  }
  // Writing the directory completes the file; without it, the read below would find no strip.
  if (!TIFFWriteDirectory(tiff.get())) throw std::bad_alloc();
}

}  // namespace

void encode_ccitt_g4(const PageRecord& record, std::vector<std::uint8_t>& out) {
  MemoryFile file;
  write_tiff(record, file);
  // Read back raw, the one strip is the coded stream without the TIFF
  // around it.
  const auto tiff = open_memory(file, "r");
  if (!tiff) throw std::bad_alloc();
  // The raw size of strip 0 is the length of the coded stream.
  const tmsize_t size = TIFFRawStripSize(tiff.get(), 0);
  if (size < 0) throw std::bad_alloc();
  out.resize(static_cast<std::size_t>(size));
  // A short read is treated like any other libtiff failure.
  if (size > 0 && TIFFReadRawStrip(tiff.get(), 0, out.data(), size) != size) {
    throw std::bad_alloc();
  }
}

}  // namespace pdf
