#pragma once

#include "surface/vantry.h"

namespace vantry::preview {

// The numbers of the scanning preview states.
inline constexpr int kScanRunning = 13;
inline constexpr int kScanStack = 14;
inline constexpr int kScanRecover = 15;
inline constexpr int kScanQuit = 16;
inline constexpr int kScanOptions = 19;

// Fills the root with sample pages for a scanning state and shows it;
// returns false for any other state number.
bool show_scan_state(Vantry& root, int number);

}  // namespace vantry::preview
