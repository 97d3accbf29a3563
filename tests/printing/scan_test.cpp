// Scanning pages from the SANE test scanner of the sandbox.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "printing/scan_choices.h"
#include "printing/system_service.h"

namespace {

using printing::ColourMode;
using printing::ScanSettings;
using printing::ScanSource;

// The fields parsed from a PNM header; pixel_bytes is everything after the header.
struct Pnm {
  std::string magic;
  int width = 0;
  int height = 0;
  std::size_t pixel_bytes = 0;
};

Pnm read_header(const std::vector<std::uint8_t>& bytes) {
  // Only the first 64 bytes are parsed as text, enough for magic, width, height and the maximum
  // value.
  std::string text(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64));
  std::istringstream in(text);
  Pnm pnm;
  int maximum = 0;
  in >> pnm.magic >> pnm.width >> pnm.height >> maximum;
  // Exactly one whitespace byte ends the header after the maximum value, so pixel data starts one
  // byte past where the parsing stopped.
  auto header = static_cast<std::size_t>(in.tellg()) + 1;
  pnm.pixel_bytes = bytes.size() - header;
  return pnm;
}

struct ScanCase {
  const char* label;
  ScanSettings settings;
  const char* magic;
  int channels;
};

class ScanPage : public testing::TestWithParam<ScanCase> {};

// Makes gtest show the row's label instead of a raw dump of the struct.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.label; }

TEST_P(ScanPage, GivesAWholeA4PageAsPnm) {
  auto service = printing::make_system_service();
  auto image = service->scan_page("test:0", GetParam().settings);
  ASSERT_TRUE(image.has_value()) << image.error().text;
  Pnm pnm = read_header(*image);
  EXPECT_EQ(pnm.magic, GetParam().magic);
  int dpi = GetParam().settings.resolution;
  // A4 is 210 × 297 mm, so at 150 dpi the page is about 1240.2 × 1753.9 pixels; ±2 pixels allows
  // for rounding.
  EXPECT_NEAR(pnm.width, 210 / 25.4 * dpi, 2);
  EXPECT_NEAR(pnm.height, 297 / 25.4 * dpi, 2);
  // One byte per sample: P6 has three channels and P5 one. The maximum value is read but not
  // checked.
  EXPECT_EQ(pnm.pixel_bytes,
            static_cast<std::size_t>(pnm.width) * pnm.height * GetParam().channels);
}

// The name lambda makes each instance end in its label, for example …/colour_150. The text mode
// also yields one-channel P5 output.
INSTANTIATE_TEST_SUITE_P(
    Settings, ScanPage,
    testing::Values(ScanCase{"colour_150", {150, ColourMode::colour, ScanSource::flatbed}, "P6", 3},
                    ScanCase{
                        "grey_300", {300, ColourMode::greyscale, ScanSource::flatbed}, "P5", 1},
                    ScanCase{"text_150", {150, ColourMode::text, ScanSource::flatbed}, "P5", 1},
                    ScanCase{"feeder_150", {150, ColourMode::colour, ScanSource::feeder}, "P6", 3},
                    // A value from the scanner's own range, and its own mode
                    // name, which outranks the kind.
                    ScanCase{"own_gray_200",
                             {200, ColourMode::colour, ScanSource::flatbed, "Gray", "Flatbed"},
                             "P5",
                             1}),
    [](const auto& info) { return std::string(info.param.label); });

// The test scanner describes its resolution as a range of 1 to 1200 dpi
// in steps of 1, and lists its modes and sources.
TEST(Scan, ScannerOptionsAreTheScannersOwn) {
  auto service = printing::make_system_service();
  auto options = service->scanner_options("test:0");
  ASSERT_TRUE(options.has_value()) << options.error().text;
  // The modes and sources lists are exactly the scanner's own strings, in its order.
  EXPECT_EQ(options->modes, (std::vector<std::string>{"Gray", "Color"}));
  EXPECT_EQ(options->sources, (std::vector<std::string>{"Flatbed", "Automatic Document Feeder"}));
  ASSERT_TRUE(options->resolution.has_value());
  EXPECT_EQ(options->resolution->min, 1.0);
  EXPECT_EQ(options->resolution->max, 1200.0);
  // From 1–1200 in steps of 1, every standard value from 75 to 1200 is offered.
  EXPECT_EQ(printing::offered_resolutions(*options->resolution),
            (std::vector<std::uint16_t>{75, 100, 150, 200, 300, 400, 600, 1200}));
  // An unknown id and an empty id both fail instead of returning empty options.
  EXPECT_FALSE(service->scanner_options("no-such:scanner"));
  EXPECT_FALSE(service->scanner_options(""));
}

TEST(Scan, RefusedScansAreFailures) {
  auto service = printing::make_system_service();
  // The test scanner has no two-sided feeder.
  EXPECT_FALSE(service->scan_page("test:0", {150, ColourMode::colour, ScanSource::two_sided}));
  // Default settings with an unknown or empty scanner id must also fail.
  EXPECT_FALSE(service->scan_page("no-such:scanner", {}));
  EXPECT_FALSE(service->scan_page("", {}));
}

// The scanner library is not thread-safe; the service makes calls from
// several threads take turns.
TEST(Scan, CallsFromSeveralThreadsAtOnce) {
  auto service = printing::make_system_service();
  std::vector<std::thread> threads;
  // Atomic because all four threads may increment it at the same time.
  std::atomic<int> good = 0;
  for (int i = 0; i < 4; ++i) {
    // Even threads list scanners and odd threads scan a page; every thread then lists queues and
    // jobs, so scanner and scheduler calls overlap.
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
  // All four must succeed; a count below 4 means some call failed while the threads overlapped.
  EXPECT_EQ(good, 4);
}

}  // namespace
