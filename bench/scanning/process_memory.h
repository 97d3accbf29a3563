#pragma once

#include <cstddef>

// What this process holds, for memory counters: the kernel's view (resident
// pages) and the allocator's (bytes handed out and not yet freed).
namespace vantry::bench {

// Resident set size in bytes, from /proc/self/statm; 0 when unreadable.
std::size_t resident_bytes();

// Bytes in use through malloc, heap and mapped chunks together.
std::size_t allocated_bytes();

// Hands free heap memory back to the system, so resident size shows what
// is held rather than what an earlier step left behind.
void release_free_memory();

}  // namespace vantry::bench
