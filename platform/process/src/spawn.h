#pragma once

#include <sys/types.h>

#include <expected>
#include <system_error>

#include "process/command.h"
#include "unique_fd.h"

namespace process::detail {

// A started program: the id of its keeper (our direct child, see keeper.h),
// the reading ends of the program's standard output and standard error, and
// the keeper's report, which carries the program's wait status once nothing
// it started is left.
struct Child {
  pid_t pid = -1;
  UniqueFd stdout_fd;
  UniqueFd stderr_fd;
  UniqueFd report_fd;
};

// Starts the keeper and through it the program; fails with the program's
// start error (not-found included) once the keeper knows it.
std::expected<Child, std::error_code> spawn_child(const PreparedCommand& command);

}  // namespace process::detail
