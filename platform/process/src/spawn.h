#pragma once

#include <sys/types.h>

#include <expected>
#include <system_error>

#include "process/command.h"
#include "unique_fd.h"

namespace process::detail {

// A started child: its id (also its process group id) and the reading ends
// of its standard output and standard error.
struct Child {
  pid_t pid = -1;
  UniqueFd stdout_fd;
  UniqueFd stderr_fd;
};

std::expected<Child, std::error_code> spawn_child(const PreparedCommand& command);

}  // namespace process::detail
