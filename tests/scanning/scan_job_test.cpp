// The scan thread's work against real SANE backends and the real engine.
// ctest runs every test in a process of its own, so a test may point SANE at
// a configuration folder of its own before its first scan.
#include "scanning/scan_job.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "environment.h"
#include "printing/system_service.h"
#include "rendered_page.h"

namespace vantry::scanning {
namespace {

namespace fs = std::filesystem;

const ScannedPage* page_of(const ScanFinished& finished) {
  return std::get_if<ScannedPage>(&finished.result);
}

class ScanJob : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }
  // A SANE configuration of this test's own with the given backends and
  // test-backend settings.
  void use_own_sane(const std::string& backends, const std::string& test_conf = "") {
    folder = fs::temp_directory_path() / ("vantry-scan-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "dll.conf") << backends;
    std::ofstream(folder / "test.conf") << test_conf;
    ::setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
  }
  fs::path folder;
};

bool sandbox_scanner_present() { return ::getenv("SANE_CONFIG_DIR") != nullptr; }

TEST_F(ScanJob, AGreyTestScanBecomesAGreyPageWithItsStatus) {
  if (!sandbox_scanner_present()) VANTRY_SKIP_WITHOUT("no sandbox scanner");
  auto service = printing::make_system_service();
  const auto finished = scan_one_page(
      *service,
      {"test:0", plan_for(values_at(default_offer(), {0, 1, 0}), {"deu"}, default_languages())});
  const ScannedPage* page = page_of(finished);
  ASSERT_NE(page, nullptr) << std::get<std::string>(finished.result);
  EXPECT_NEAR(page->width, 1240, 2);  // A4 at 150 dpi
  EXPECT_NEAR(page->height, 1754, 2);
  ASSERT_TRUE(page->pixels);
  // Held as the scanner read it: one byte a pixel.
  EXPECT_EQ(page->format, imaging::PixelFormat::kGray8);
  EXPECT_EQ(page->pixels->size(), std::size_t{page->width} * page->height);
  EXPECT_EQ(page->language, "German");
  EXPECT_FALSE(page->needs_update);
  const std::string statuses[] = {
      "No text was found on this page.",
      "Text recognition is not installed; the scanned page is still ready."};
  const bool known = page->status == statuses[0] || page->status == statuses[1] ||
                     page->status.starts_with("Recognized ");
  EXPECT_TRUE(known) << page->status;
}

TEST_F(ScanJob, AScannerThatIsGoneGivesAnError) {
  if (!sandbox_scanner_present()) VANTRY_SKIP_WITHOUT("no sandbox scanner");
  auto service = printing::make_system_service();
  const auto finished = scan_one_page(
      *service,
      {"test:7", plan_for(values_at(default_offer(), {1, 0, 0}), {"eng"}, default_languages())});
  EXPECT_EQ(page_of(finished), nullptr);
}

TEST_F(ScanJob, AScannedTextPageIsRead) {
  // The pnm backend serves /tmp/input.ppm (its built-in name) as the scan.
  use_own_sane("pnm\n");
  const fs::path input = "/tmp/input.ppm";
  if (fs::exists(input)) GTEST_SKIP() << "another program owns " << input;
  auto picture = ocr::testing::render_text_page(
      {"Quarterly report for the warehouse", "Shipping labels and travel receipts"}, folder);
  ASSERT_TRUE(picture.has_value()) << "could not render the page";
  {
    std::ofstream out(input, std::ios::binary);
    out << "P6\n" << picture->width << " " << picture->height << "\n255\n";
    for (std::size_t i = 0; i < picture->pixels.size(); i += 4)
      out.write(reinterpret_cast<const char*>(&picture->pixels[i]), 3);
  }
  auto service = printing::make_system_service();
  const auto finished = scan_one_page(
      *service,
      {"pnm:0", plan_for(values_at(default_offer(), {1, 1, 0}), {"eng"}, default_languages())});
  fs::remove(input);
  const ScannedPage* page = page_of(finished);
  ASSERT_NE(page, nullptr) << std::get<std::string>(finished.result);
  EXPECT_TRUE(page->status.starts_with("Recognized ")) << page->status;
  ASSERT_TRUE(page->text.has_value());
  EXPECT_NE(page->text->find("warehouse"), std::string::npos) << *page->text;
  EXPECT_NE(page->text->find("receipts"), std::string::npos) << *page->text;
  ASSERT_TRUE(page->words != nullptr);
  EXPECT_GE(page->words->words.size(), 10u);
}

}  // namespace
}  // namespace vantry::scanning
