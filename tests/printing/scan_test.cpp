// Scanning pages from the SANE test scanner of the sandbox.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "printing/system_service.h"

namespace {

using printing::ColourMode;
using printing::ScanSettings;
using printing::ScanSource;

struct Pnm {
  std::string magic;
  int width = 0;
  int height = 0;
  std::size_t pixel_bytes = 0;
};

Pnm read_header(const std::vector<std::uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64));
  std::istringstream in(text);
  Pnm pnm;
  int maximum = 0;
  in >> pnm.magic >> pnm.width >> pnm.height >> maximum;
  auto header = static_cast<std::size_t>(in.tellg()) + 1;
  pnm.pixel_bytes = bytes.size() - header;
  return pnm;
}

struct Case {
  const char* label;
  ScanSettings settings;
  const char* magic;
  int channels;
};

class ScanPage : public testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

TEST_P(ScanPage, GivesAWholeA4PageAsPnm) {
  auto service = printing::make_system_service();
  auto image = service->scan_page("test:0", GetParam().settings);
  ASSERT_TRUE(image.has_value()) << image.error().text;
  Pnm pnm = read_header(*image);
  EXPECT_EQ(pnm.magic, GetParam().magic);
  int dpi = GetParam().settings.resolution;
  EXPECT_NEAR(pnm.width, 210 / 25.4 * dpi, 2);
  EXPECT_NEAR(pnm.height, 297 / 25.4 * dpi, 2);
  EXPECT_EQ(pnm.pixel_bytes,
            static_cast<std::size_t>(pnm.width) * pnm.height * GetParam().channels);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ScanPage,
    testing::Values(Case{"colour_150", {150, ColourMode::colour, ScanSource::flatbed}, "P6", 3},
                    Case{"grey_300", {300, ColourMode::greyscale, ScanSource::flatbed}, "P5", 1},
                    Case{"text_150", {150, ColourMode::text, ScanSource::flatbed}, "P5", 1},
                    Case{"feeder_150", {150, ColourMode::colour, ScanSource::feeder}, "P6", 3}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Scan, RefusedScansAreFailures) {
  auto service = printing::make_system_service();
  // The test scanner has no two-sided feeder.
  EXPECT_FALSE(service->scan_page("test:0", {150, ColourMode::colour, ScanSource::two_sided}));
  EXPECT_FALSE(service->scan_page("no-such:scanner", {}));
  EXPECT_FALSE(service->scan_page("", {}));
}

// The scanner library is not thread-safe; the service makes calls from
// several threads take turns.
TEST(Scan, CallsFromSeveralThreadsAtOnce) {
  auto service = printing::make_system_service();
  std::vector<std::thread> threads;
  std::atomic<int> good = 0;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      bool ok =
          i % 2 == 0
              ? service->scanners().has_value()
              : service->scan_page("test:0", {150, ColourMode::greyscale, ScanSource::flatbed})
                    .has_value();
      ok = ok && service->queues().has_value() && service->jobs().has_value();
      if (ok) ++good;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good, 4);
}

}  // namespace
