// The scan page's choices kept between runs: read back as written, and a
// damaged record gives the defaults, never a crash.
#include "scanning/scan_memory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace vantry::scanning {
namespace {

namespace fs = std::filesystem;

class ScanMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-memory-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "vantry" / "scan-settings.json";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& text) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_, std::ios::trunc) << text;
  }
  fs::path dir_;
  fs::path file_;
};

TEST_F(ScanMemory, ChoicesComeBackAsTheyWereWritten) {
  EXPECT_EQ(read_scan_memory(file_).error(), MemoryFault::kMissing);
  const RememberedScan written{"test:0", 2, 1, 1, 3};
  ASSERT_TRUE(write_scan_memory(file_, written));
  EXPECT_EQ(read_scan_memory(file_), written);
  const RememberedScan no_scanner{std::nullopt, 0, 0, 0, 0};
  ASSERT_TRUE(write_scan_memory(file_, no_scanner));
  EXPECT_EQ(read_scan_memory(file_), no_scanner);
  // A driver's name that is not UTF-8 is kept, not refused.
  ASSERT_TRUE(write_scan_memory(file_, RememberedScan{"Caf\xe9:0", 1, 0, 0, 0}));
  ASSERT_TRUE(read_scan_memory(file_).has_value());
}

TEST_F(ScanMemory, ADamagedRecordIsToldApartFromAMissingOne) {
  const char* damaged[] = {
      "",
      "not json",
      "[]",
      R"({"resolution": 1, "colour": 0, "source": 0})",
      R"({"resolution": 3, "colour": 0, "source": 0, "language": 0})",
      R"({"resolution": 1, "colour": 0, "source": 0, "language": 4})",
      R"({"resolution": -1, "colour": 0, "source": 0, "language": 0})",
      R"({"resolution": "300", "colour": 0, "source": 0, "language": 0})",
      R"({"scanner": 5, "resolution": 1, "colour": 0, "source": 0, "language": 0})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    write(text);
    const auto read = read_scan_memory(file_);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), MemoryFault::kDamaged);
  }
  write(std::string(100 * 1024, ' '));
  EXPECT_EQ(read_scan_memory(file_).error(), MemoryFault::kDamaged);
}

}  // namespace
}  // namespace vantry::scanning
