/*
 * Replaces the global operator new and delete so that every allocation goes through take and give.
 * These keep a running total of live bytes and the highest total seen. Totals use
 * malloc_usable_size, so they include the allocator's rounding, not only the requested sizes. The
 * bench functions read both totals and reset the peak.
 */
#include "allocation_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* take(std::size_t n) {
  // A zero-byte request still gets a real one-byte block, so new never returns null for it.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now = g_live += malloc_usable_size(p);
  std::size_t peak = g_peak.load();
  // Raises the peak only when now is larger. A failed exchange reloads peak, and the loop retries
  // while now still exceeds it.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void give(void* p) {
  if (p == nullptr) return;
  g_live -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return take(n); }
void* operator new[](std::size_t n) { return take(n); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }

namespace bench {

// Sets the peak to the current live total, so a later peak_bytes() minus live_bytes() gives the
// growth of the measured work.
void reset_peak() { g_peak = g_live.load(); }
std::size_t live_bytes() { return g_live.load(); }
std::size_t peak_bytes() { return g_peak.load(); }

}  // namespace bench
