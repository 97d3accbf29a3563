#include "files/file_mode.h"

#include <fstream>
#include <string>

namespace files {

mode_t creation_mask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("Umask:")) continue;
    try {
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
    } catch (const std::exception&) {
      break;
    }
  }
  // Without /proc the usual mask is the safer guess than none.
  return 022;
}

mode_t new_file_mode() { return 0666 & ~creation_mask(); }

}  // namespace files
