#pragma once

#include <cstddef>

// Counts the bytes held through operator new in this program, to report the
// peak memory of one piece of work.
namespace bench {

void reset_peak();
std::size_t live_bytes();
std::size_t peak_bytes();

}  // namespace bench
