#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "pdf/scratch_buffer.h"

struct libdeflate_compressor;

namespace pdf {

// The largest zlib stream that `size` bytes can compress to.
std::size_t zlib_bound(std::size_t size);

// A zlib-format (RFC 1950) compressor at level 6. One instance serves one
// thread at a time; give each thread its own.
class ZlibCompressor {
 public:
  // Throws std::bad_alloc when the compressor's tables cannot be allocated,
  // like any other allocation of the build.
  ZlibCompressor();

  // Returns the zlib stream of `data`, valid until the next call. The same
  // input always gives the same bytes, whichever instance or thread
  // compresses it.
  std::span<const std::uint8_t> compress(std::span<const std::uint8_t> data);

 private:
  // A worst-case-sized buffer kept from page to page: fresh memory costs
  // more to touch than compressing into memory already in use.
  ScratchBuffer scratch_;
  struct Free {
    void operator()(libdeflate_compressor* compressor) const;
  };
  std::unique_ptr<libdeflate_compressor, Free> compressor_;
};

}  // namespace pdf
