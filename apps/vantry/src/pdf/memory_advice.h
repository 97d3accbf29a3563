#pragma once

#include <cstddef>

namespace pdf {

// Asks the kernel to back a large buffer with huge pages where it can. A
// page image or a whole file is tens of megabytes; faulting it in 4 KiB at
// a time cost more than copying it on the virtual machines we measured
// (about 3 ms a megabyte). Only advice: nothing changes when it is refused.
void prefer_huge_pages(void* data, std::size_t size);

// Whether a buffer of `size` bytes could be held at all: no larger than the
// machine's memory. A size hint beyond that is a mistake to ignore, never a
// request to pass on, since some allocators (a sanitizer's among them) end
// the program for a size they can never give.
bool fits_in_memory(std::size_t size);

}  // namespace pdf
