#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "pdf/memory_advice.h"

namespace pdf {

// A working buffer that grows without being cleared and is kept from page
// to page. A page's buffers are tens of megabytes; clearing them first, or
// taking fresh memory for every page, costs more than copying into them.
class ScratchBuffer {
 public:
  // Returns at least `size` writable bytes; earlier contents are not kept.
  std::span<std::uint8_t> get(std::size_t size) {
    if (size > capacity_) {
      bytes_.reset();
      bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
      capacity_ = size;
      prefer_huge_pages(bytes_.get(), size);
    }
    return {bytes_.get(), size};
  }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t capacity_ = 0;
};

}  // namespace pdf
