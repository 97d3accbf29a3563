/*
 * Wraps two Linux calls: advising huge pages for the aligned middle of a buffer, and checking a
 * size against physical memory.
 */
#include "pdf/memory_advice.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace pdf {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void prefer_huge_pages(void* data, std::size_t size) {
  // Only whole huge pages inside the buffer can be advised.
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Start rounded up and end rounded down to 2 MiB, e.g. start 0x1F0000 and 5 MiB give 0x200000 to
  // 0x600000, 4 MiB advised.
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
  if (size < kHugePage || first >= last) return;
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

bool fits_in_memory(std::size_t size) {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return false;
  // Dividing avoids overflowing pages times page size.
  return size / static_cast<std::size_t>(page_size) <= static_cast<std::size_t>(pages);
}

}  // namespace pdf
