#pragma once

#include <sys/types.h>

namespace files {

// The process's file creation mask, read without changing it: umask() would
// change it for every thread for a moment.
mode_t creation_mask();

// The mode a new file gets, as every editor makes it: 0666 less the mask.
mode_t new_file_mode();

}  // namespace files
