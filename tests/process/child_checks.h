#pragma once

#include <sys/wait.h>

#include <cerrno>
#include <cstddef>

#include <gtest/gtest.h>

namespace process {

// Enough for any output these tests expect.
inline constexpr std::size_t kLimit = 64 * 1024;

// Every child the test started has been reaped: none is left running or
// waiting as a zombie.
inline void expect_no_children() {
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace process
