// The vantry-pdf program end to end: image files in, a checked PDF out, and
// an existing output left whole when anything goes wrong.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "imaging/png.h"
#include "real_tools.h"
#include "run_program.h"

namespace {

using pdf_test::run_program;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

pdf_test::RgbImage gradient(std::uint32_t width, std::uint32_t height) {
  pdf_test::RgbImage image{width, height, {}};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      image.pixels.insert(image.pixels.end(), {std::uint8_t(x * 3), std::uint8_t(y * 5), std::uint8_t(x ^ y)});
    }
  }
  return image;
}

class VantryPdf : public testing::Test {
 protected:
  pdf_test::TemporaryDirectory dir;
  std::string out = dir.file("out.pdf");
};

TEST_F(VantryPdf, BuildsOnePagePerImageWithItsText) {
  const auto first = gradient(64, 48);
  pdf_test::write_ppm(dir.file("first.ppm"), first);
  write_text(dir.file("first.txt"), "Quarterly report (draft)\n");
  // A PNG with varying alpha: the page shows it composited onto white paper.
  imaging::RgbaImage second{30, 20, std::vector<std::uint8_t>(30 * 20 * 4)};
  for (std::size_t i = 0; i < second.pixels.size(); ++i) second.pixels[i] = std::uint8_t(i * 11);
  const auto png = imaging::encode_png(second);
  ASSERT_TRUE(png.has_value());
  std::ofstream(dir.file("second.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), png->size());

  ASSERT_EQ(run_program({VANTRY_PDF_PROGRAM, out, dir.file("first.ppm"), "--text", dir.file("first.txt"),
                         dir.file("second.png")}).exit_code, 0);

  EXPECT_EQ(run_program({"qpdf", "--check", out}).exit_code, 0);
  EXPECT_NE(run_program({"pdftotext", out, "-"}).output.find("Quarterly report (draft)"), std::string::npos);
  ASSERT_EQ(run_program({"pdfimages", out, dir.file("img")}).exit_code, 0);
  EXPECT_TRUE(pdf_test::read_ppm(dir.file("img-000.ppm")).pixels == first.pixels);
  std::vector<std::uint8_t> second_rgb;
  for (std::size_t i = 0; i < second.pixels.size(); i += 4) {
    const unsigned alpha = second.pixels[i + 3];
    for (int c = 0; c < 3; ++c)
      second_rgb.push_back(
          std::uint8_t((second.pixels[i + c] * alpha + 255 * (255 - alpha) + 127) / 255));
  }
  EXPECT_TRUE(pdf_test::read_ppm(dir.file("img-001.ppm")).pixels == second_rgb);
}

TEST_F(VantryPdf, FailureLeavesAnExistingOutputUntouched) {
  write_text(out, "previous document");
  write_text(dir.file("broken.png"), "\x89PNG\r\n\x1a\n but not really");
  pdf_test::write_ppm(dir.file("page.ppm"), gradient(8, 8));

  const std::vector<std::vector<std::string>> failing = {
      {VANTRY_PDF_PROGRAM, out, dir.file("page.ppm"), dir.file("broken.png")},
      {VANTRY_PDF_PROGRAM, out, dir.file("missing.ppm")},
      {VANTRY_PDF_PROGRAM, out, dir.file("page.ppm"), "--text", dir.file("missing.txt")},
  };
  for (const auto& command : failing) {
    EXPECT_EQ(run_program(command).exit_code, 1) << command.back();
    EXPECT_EQ(read_text(out), "previous document");
  }
  EXPECT_EQ(run_program({VANTRY_PDF_PROGRAM, out, "--text", dir.file("page.ppm")}).exit_code, 2);
  EXPECT_EQ(read_text(out), "previous document");
  // Nothing but the inputs and the old output remains in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(VantryPdf, ReplacesAnExistingOutputKeepingItsPermissions) {
  write_text(out, "previous document");
  ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
  pdf_test::write_ppm(dir.file("page.ppm"), gradient(8, 8));

  ASSERT_EQ(run_program({VANTRY_PDF_PROGRAM, out, dir.file("page.ppm")}).exit_code, 0);
  EXPECT_TRUE(read_text(out).starts_with("%PDF-1.7\n"));
  struct stat info {};
  ASSERT_EQ(::stat(out.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
