#pragma once

#include <cstdlib>

namespace ui_bench {

// The benchmarks run without a display unless the caller chose a platform.
inline void use_offscreen_unless_set() { ::setenv("QT_QPA_PLATFORM", "offscreen", 0); }

}  // namespace ui_bench
