#pragma once

namespace toolkit {

// The toolkit's icons. The numbers are the platform's own icon numbers, so
// they stay as they are when icons are added.
enum class Icon : int {
  kNone = 0,
  kPrinter = 5,
  kAdd = 18,
  kSearch = 19,
  kScanner = 28,
  kBack = 38,
  kOpen = 39,
  kHistory = 60,
  kHelp = 70,
  kRefresh = 76,
};

}  // namespace toolkit
