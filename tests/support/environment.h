#pragma once

// What a test does when the machine lacks something it needs (a program, a
// privilege, the sandbox scanner). On a developer's machine that is a skip;
// under CI=true it fails, because there a missing piece means the project's
// own setup is broken, and a skipped test would hide it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace test_support {

inline bool environment_must_be_complete() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace test_support

// Ends the current test (or SetUp) because `why` is missing here.
#define VANTRY_SKIP_WITHOUT(why)                          \
  do {                                                    \
    if (::test_support::environment_must_be_complete()) { \
      GTEST_FAIL() << "missing under CI=true: " << why;   \
    } else {                                              \
      GTEST_SKIP() << why;                                \
    }                                                     \
  } while (false)
