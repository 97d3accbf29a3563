#include "pdf/deflate.h"

#include <libdeflate.h>

#include <new>

namespace pdf {

namespace {

constexpr int kLevel = 6;

}  // namespace

std::size_t zlib_bound(std::size_t size) { return libdeflate_zlib_compress_bound(nullptr, size); }

void ZlibCompressor::Free::operator()(libdeflate_compressor* compressor) const {
  libdeflate_free_compressor(compressor);
}

ZlibCompressor::ZlibCompressor() : compressor_(libdeflate_alloc_compressor(kLevel)) {
  if (!compressor_) {
    throw std::bad_alloc();
  }
}

std::span<const std::uint8_t> ZlibCompressor::compress(std::span<const std::uint8_t> data) {
  // With a buffer of the bound's size the compressor cannot run out of room,
  // so a zero result never happens.
  const auto out = scratch_.get(libdeflate_zlib_compress_bound(compressor_.get(), data.size()));
  const std::size_t written =
      libdeflate_zlib_compress(compressor_.get(), data.data(), data.size(), out.data(), out.size());
  return out.first(written);
}

}  // namespace pdf
