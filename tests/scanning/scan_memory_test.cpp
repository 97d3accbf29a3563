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

// Each test gets a fresh directory from mkdtemp, and the record sits in a "vantry" subfolder that
// does not exist yet, so the first read meets a missing file.
class ScanMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry-memory-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "vantry" / "scan-settings.json";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Parent folders are made on demand, and trunc makes each text replace the last one whole.
  void write(const std::string& text) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_, std::ios::trunc) << text;
  }
  fs::path dir_;
  fs::path file_;
};

TEST_F(ScanMemory, ChoicesComeBackAsTheyWereWritten) {
  using printing::ColourMode;
  using printing::ScanSource;
  // A record never written reports kMissing, which the damaged test keeps apart from kDamaged.
  EXPECT_EQ(read_scan_memory(file_).error(), MemoryFault::kMissing);
  RememberedScan written;
  written.scanner = "test:0";
  written.languages = {"eng", "deu"};
  written.last = {200, ColourMode::greyscale, "Gray", ScanSource::feeder,
                  "Automatic Document Feeder"};
  written.scanners["test:0"] = written.last;
  written.scanners["pnm:0"] = {600, ColourMode::text, "", ScanSource::flatbed, ""};
  // Writing the same file twice, once per file size, checks that an overwrite reads back equal.
  for (const auto size : {pdf::Quality::kSmall, pdf::Quality::kLossless}) {
    written.file_size = size;
    ASSERT_TRUE(write_scan_memory(file_, written));
    EXPECT_EQ(read_scan_memory(file_), written);
  }
  // A default record with no scanner chosen must also round-trip.
  const RememberedScan no_scanner;
  ASSERT_TRUE(write_scan_memory(file_, no_scanner));
  EXPECT_EQ(read_scan_memory(file_), no_scanner);
  // A driver's name that is not UTF-8 is kept, not refused.
  RememberedScan odd;
  odd.scanner = "Caf\xe9:0";
  odd.scanners["Caf\xe9:0"] = {};
  ASSERT_TRUE(write_scan_memory(file_, odd));
  // Here the test checks only that the record reads back.
  ASSERT_TRUE(read_scan_memory(file_).has_value());
}

// An earlier Vantry kept the index of each option it offered.
TEST_F(ScanMemory, TheIndicesOfAnEarlierRecordGiveTheirValues) {
  using printing::ColourMode;
  using printing::ScanSource;
  // In this older record the numbers are positions in the options, not values: resolution 2 is 600
  // in 150, 300, 600, colour 1 is greyscale, source 1 is feeder, and language 3 reads as "spa".
  write(R"({"scanner": "pnm:0", "resolution": 2, "colour": 1, "source": 1, "language": 3})");
  const auto read = read_scan_memory(file_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->scanner, "pnm:0");
  EXPECT_EQ(read->languages, std::vector<std::string>{"spa"});
  EXPECT_EQ(read->last, (ScanValues{600, ColourMode::greyscale, "", ScanSource::feeder, ""}));
  // The older form kept no per-scanner choices, so the map comes back empty.
  EXPECT_TRUE(read->scanners.empty());
}

TEST_F(ScanMemory, ADamagedRecordIsToldApartFromAMissingOne) {
  const std::string values =
      R"("resolution": 300, "colour": "colour", "mode": "", "source": "flatbed", "source_name": "")";
  // Each text breaks one rule: not an object, an older record without its language or with an
  // index past its list, a negative or quoted number, an empty or joined or path-like language,
  // missing or malformed scanners, a zero resolution, an unknown colour or source, or an unknown
  // file size.
  const std::string damaged[] = {
      "",
      "not json",
      "[]",
      R"({"resolution": 1, "colour": 0, "source": 0})",
      R"({"resolution": 3, "colour": 0, "source": 0, "language": 0})",
      R"({"resolution": 1, "colour": 0, "source": 0, "language": 4})",
      R"({"resolution": -1, "colour": 0, "source": 0, "language": 0})",
      R"({"resolution": "300", "colour": 0, "source": 0, "language": 0})",
      R"({"scanner": 5, "resolution": 1, "colour": 0, "source": 0, "language": 0})",
      R"({"last": {)" + values + R"(}, "languages": [], "scanners": {}})",
      R"({"last": {)" + values + R"(}, "languages": ["eng+deu"], "scanners": {}})",
      R"({"last": {)" + values + R"(}, "languages": ["../eng"], "scanners": {}})",
      R"({"last": {)" + values + R"(}, "languages": [7], "scanners": {}})",
      R"({"last": {)" + values + R"(}, "languages": ["eng"]})",
      R"({"last": {)" + values + R"(}, "languages": ["eng"], "scanners": {"a": 1}})",
      R"({"last": {"resolution": 0, "colour": "colour", "mode": "", "source": "flatbed", "source_name": ""}, "languages": ["eng"], "scanners": {}})",
      R"({"last": {"resolution": 300, "colour": "sepia", "mode": "", "source": "flatbed", "source_name": ""}, "languages": ["eng"], "scanners": {}})",
      R"({"last": {"resolution": 300, "colour": "colour", "mode": "", "source": "tray", "source_name": ""}, "languages": ["eng"], "scanners": {}})",
      R"({"last": {)" + values + R"(}, "languages": ["eng"], "scanners": {}, "file_size": "tiny"})",
      R"({"last": {)" + values + R"(}, "languages": ["eng"], "scanners": {}, "file_size": 0})",
  };
  // The same record whole is read; one written before the file size was
  // kept gives Standard.
  write(R"({"last": {)" + values + R"(}, "languages": ["eng"], "scanners": {}})");
  ASSERT_TRUE(read_scan_memory(file_).has_value());
  // A record that has no file_size field reads as kStandard.
  EXPECT_EQ(read_scan_memory(file_)->file_size, pdf::Quality::kStandard);
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    write(text);
    const auto read = read_scan_memory(file_);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), MemoryFault::kDamaged);
  }
  // A file of 307200 spaces holds no value at all, and it is reported as damaged, not missing.
  write(std::string(300 * 1024, ' '));
  EXPECT_EQ(read_scan_memory(file_).error(), MemoryFault::kDamaged);
}

}  // namespace
}  // namespace vantry::scanning
