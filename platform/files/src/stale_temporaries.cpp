#include "files/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace files {

namespace {

// A writer that lives holds its lock; the age only covers the moment
// between making a file and locking it.
constexpr std::time_t kStaleAfterSeconds = 60;

bool is_name_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool left_behind(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
         info.st_mtime + kStaleAfterSeconds < std::time(nullptr);
}

// Removes one entry when it is stale; its lock is held while it is removed,
// and the name must still be the file that was checked.
void remove_if_stale(int folder, const char* name) {
  const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && left_behind(info) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev &&
        named.st_ino == info.st_ino) {
      ::unlinkat(folder, name, 0);
    }
  }
  ::close(fd);
}

}  // namespace

bool is_temporary_name(std::string_view name) {
  for (const std::string_view prefix : {".vantry-pdf-", ".vantry-"}) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    if (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), is_name_letter)) return true;
  }
  return false;
}

void remove_stale_temporaries(const std::filesystem::path& folder) {
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!listing) return;
  const int fd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (is_temporary_name(entry->d_name)) remove_if_stale(fd, entry->d_name);
  }
  ::closedir(listing);
}

}  // namespace files
