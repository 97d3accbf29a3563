/*
 * Gives the span between two steady-clock points in fractional milliseconds, for the benchmarks'
 * timing counters.
 */
#pragma once

#include <chrono>

namespace vantry::bench {

inline double ms_between(std::chrono::steady_clock::time_point from,
                         std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace vantry::bench
