#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pdf/scratch_buffer.h"

struct libdeflate_compressor;

namespace pdf {

// A zlib-format (RFC 1950) compressor at level 6. One instance serves one
// thread at a time; give each thread its own.
class ZlibCompressor {
 public:
  // Throws std::bad_alloc when the compressor's tables cannot be allocated,
  // like any other allocation of the build.
  ZlibCompressor();

  // Returns the zlib stream of `data`. The same input always gives the same
  // bytes, whichever instance or thread compresses it.
  std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data);

 private:
  // Compression runs into a worst-case-sized buffer kept from page to page;
  // only the real result is copied out.
  ScratchBuffer scratch_;
  struct Free {
    void operator()(libdeflate_compressor* compressor) const;
  };
  std::unique_ptr<libdeflate_compressor, Free> compressor_;
};

}  // namespace pdf
