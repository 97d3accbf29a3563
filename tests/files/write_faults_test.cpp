// Saving onto a full disk or into a read-only folder, on real (tmpfs) file
// systems: the save fails, the file that was there is untouched, and no
// temporary file is left.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "environment.h"
#include "file_contents.h"
#include "files/replacing_file.h"
#include "small_mount.h"

namespace files {
namespace {

namespace fs = std::filesystem;

using test_support::contents;

// Every entry whose name starts with ".vantry" is counted, whatever its kind or the rest of its
// name, so this is wider than is_temporary_name and a leftover of any shape fails the check.
std::vector<std::string> temporary_files(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".vantry")) found.push_back(name);
  }
  return found;
}

TEST(SaveFaults, AFullDiskOrAReadOnlyFolderFailsAndKeepsTheEarlierFile) {
  enum class Fault { kFull, kReadOnly };
  struct Case {
    const char* name;
    Fault fault;
    std::size_t size;
  };
  // The two full-disk sizes are 100 bytes and 1 << 20 = 1,048,576 bytes; the read-only case needs
  // only the small one.
  const Case cases[] = {
      {"full, a small save", Fault::kFull, 100},
      {"full, a large save", Fault::kFull, 1 << 20},
      {"read-only", Fault::kReadOnly, 100},
  };
  for (const Case& c : cases) {
    // A new mount for each case, so a mount filled or made read-only by the previous case does not
    // carry over into the next.
    test_support::SmallMount mount;
    if (!mount.available()) VANTRY_SKIP_WITHOUT("mounting a tmpfs is not allowed here");
    const fs::path kept = mount.path() / "kept.png";
    // The earlier file is written before the fault is set up, so it is still writable at this
    // point and holds "earlier".
    std::ofstream(kept) << "earlier";
    // Picks fill() or make_read_only() by the case; if the fault cannot be set up, the whole test
    // stops here.
    ASSERT_TRUE(c.fault == Fault::kFull ? mount.fill() : mount.make_read_only()) << c.name;
    const std::vector<std::uint8_t> bytes(c.size, 7);
    // Both replacing an existing file and creating a new one must fail under the fault.
    for (const fs::path& path : {kept, mount.path() / "new.png"}) {
      EXPECT_FALSE(replace_file(path, bytes).has_value()) << c.name << " " << path;
    }
    EXPECT_EQ(contents(kept), "earlier") << c.name;
    EXPECT_FALSE(fs::exists(mount.path() / "new.png")) << c.name;
    EXPECT_TRUE(temporary_files(mount.path()).empty()) << c.name;
  }
}

}  // namespace
}  // namespace files
