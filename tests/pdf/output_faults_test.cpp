// vantry-pdf writing onto a full disk or into a read-only folder (real tmpfs
// mounts): it fails, the earlier output is untouched, and no temporary file
// is left beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "environment.h"
#include "real_tools.h"
#include "run_program.h"
#include "small_mount.h"

namespace {

namespace fs = std::filesystem;
using pdf_test::run_program;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Noise, so the PDF is far larger than the file system's room.
pdf_test::RgbImage noise(std::uint32_t side) {
  pdf_test::RgbImage image{side, side, {}};
  std::uint32_t state = 1;
  for (std::size_t i = 0; i < std::size_t{side} * side * 3; ++i) {
    state = state * 1664525u + 1013904223u;
    image.pixels.push_back(static_cast<std::uint8_t>(state >> 24));
  }
  return image;
}

TEST(VantryPdfOutputFaults, AFullDiskOrAReadOnlyFolderKeepsTheEarlierOutput) {
  const pdf_test::TemporaryDirectory inputs;
  pdf_test::write_ppm(inputs.file("page.ppm"), noise(300));
  for (const bool read_only : {false, true}) {
    test_support::SmallMount mount;
    if (!mount.available()) VANTRY_SKIP_WITHOUT("mounting a tmpfs is not allowed here");
    const fs::path out = mount.path() / "out.pdf";
    std::ofstream(out) << "previous document";
    ASSERT_TRUE(read_only ? mount.make_read_only() : mount.fill());

    for (const fs::path& target : {out, mount.path() / "new.pdf"}) {
      EXPECT_EQ(
          run_program({VANTRY_PDF_PROGRAM, target.string(), inputs.file("page.ppm")}).exit_code, 1)
          << read_only << " " << target;
    }
    EXPECT_EQ(read_text(out), "previous document") << read_only;
    std::vector<std::string> present;
    for (const auto& entry : fs::directory_iterator(mount.path()))
      present.push_back(entry.path().filename().string());
    std::sort(present.begin(), present.end());
    const std::vector<std::string> expected = read_only
                                                  ? std::vector<std::string>{"out.pdf"}
                                                  : std::vector<std::string>{"filler", "out.pdf"};
    EXPECT_EQ(present, expected) << read_only;
  }
}

}  // namespace
