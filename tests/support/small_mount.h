#pragma once

// A tiny file system of its own (tmpfs) for tests of a full disk or a
// read-only folder: root ignores permission bits, so only a real mount makes
// writing fail for everyone. Mounting needs privileges; check available()
// and skip without them. The mount never outlives the object.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

class SmallMount {
 public:
  // Mounts a tmpfs of `bytes` bytes on a new folder in the temporary
  // directory; writable until make_read_only().
  explicit SmallMount(std::size_t bytes = 64 * 1024) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantry-mount-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;
  ~SmallMount() {
    if (mounted_ && ::umount2(path_.c_str(), 0) != 0) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
  }

  bool available() const { return mounted_; }
  const std::filesystem::path& path() const { return path_; }

  // Makes the whole file system read-only, for everyone including root.
  bool make_read_only() {
    return mounted_ && ::mount(nullptr, path_.c_str(), nullptr,
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
  }

  // Fills what is left of the file system, so that the next write fails.
  bool fill() {
    const auto filler = path_ / "filler";
    FILE* file = std::fopen(filler.c_str(), "wb");
    if (file == nullptr) return false;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
    }
    std::fclose(file);
    return true;
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

}  // namespace test_support
