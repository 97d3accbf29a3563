/*
 * Reads memory counters on Linux with glibc: resident size from the kernel's statm file, and
 * allocated bytes from mallinfo2.
 */
#include "process_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace vantry::bench {

std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total_pages = 0;
  std::size_t resident_pages = 0;
  if (!(statm >> total_pages >> resident_pages)) return 0;
  // statm counts in pages, so multiplying by the system page size gives bytes.
  return resident_pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t allocated_bytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

void release_free_memory() { ::malloc_trim(0); }

}  // namespace vantry::bench
