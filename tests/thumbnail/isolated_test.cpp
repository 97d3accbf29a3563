// Previews made in the helper program, as the window makes them: pictures
// of every kind, documents that claim enormous pictures, and a new preview
// that stops the one before it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "background_program.h"
#include "descendants.h"
#include "environment.h"
#include "fixtures.h"
#include "thumbnail/isolated.h"

namespace thumbnail {
namespace {

using namespace std::chrono_literals;
using namespace thumbnail::testing;
using Clock = std::chrono::steady_clock;

// A 60000 x 60000 JBIG2 page: a page-information segment, then one
// generic region covering the page, arithmetic-coded from a few bytes. A
// decoder holds the page and the region, 450 MB each, and decodes 3.6
// billion pixels.
QByteArray jbig2_page_bomb() {
  QByteArray data;
  auto u32 = [&data](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((v >> shift) & 0xff);
  };
  auto header = [&](std::uint32_t number, char type, std::uint32_t length) {
    u32(number);
    data += type;
    data += '\0';  // refers to no segment
    data += '\1';  // page 1
    u32(length);
  };
  header(0, 48, 19);  // page information
  u32(60000), u32(60000), u32(0), u32(0);
  data += QByteArray(3, '\0');  // flags, striping
  const QByteArray coded(16, '\0');
  header(1, 38, 17 + 1 + 8 + static_cast<std::uint32_t>(coded.size()));  // immediate generic region
  u32(60000), u32(60000), u32(0), u32(0);
  data += '\0';                                               // combination operator
  data += '\0';                                               // arithmetic, template 0
  data += QByteArray("\x03\xff\xfd\xff\x02\xfe\xfe\xfe", 8);  // adaptive pixels
  data += coded;
  header(2, 49, 0);  // end of page
  return pdf_with_image(
      "/Width 60000 /Height 60000 /ImageMask true /BitsPerComponent 1"
      " /Filter /JBIG2Decode",
      data);
}

// 1,000,000 x 1,000,000 grey pixels from a stream of a few bytes.
QByteArray huge_image_bomb() {
  return pdf_with_image(
      "/Width 1000000 /Height 1000000 /ColorSpace /DeviceGray /BitsPerComponent 8",
      QByteArray(64, '\x80'));
}

// The largest resident size, in kilobytes, of any helper collected so far
// (their keepers are our children and collect them).
long children_peak_kb() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

long own_resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

bool helper_running() { return test_support::descendant_runs("vantry-thumbnail"); }

class IsolatedTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(directory_.isValid()); }
  std::filesystem::path file(const std::string& name) const {
    return std::filesystem::path(directory_.path().toStdString()) / name;
  }
  QTemporaryDir directory_;
  IsolatedRenderer renderer_{VANTRY_THUMBNAIL_HELPER, RenderLimits{}};
};

TEST_F(IsolatedTest, EachKindGivesThePictureGenerateMakes) {
  write_pdf(file("letter.pdf"), 1);
  halves(1600, 800).save(QString::fromStdString(file("wide.png").string()));
  write_file(file("notes.txt"), "Dear reader,\n\nthis is a short letter.\n");
  // A name that is not UTF-8 reaches the helper as the same bytes.
  std::ofstream(file("caf\xe9.txt")) << "Menu of the day\n";
  struct Case {
    std::string name;
    std::uint32_t width;
    std::uint32_t height;
  };
  for (const Case& c : std::vector<Case>{{"letter.pdf", 509, 720},
                                         {"wide.png", 720, 360},
                                         {"notes.txt", 509, 720},
                                         {"caf\xe9.txt", 509, 720}}) {
    const auto picture = renderer_.render(file(c.name), 720);
    ASSERT_TRUE(picture.has_value())
        << ::testing::PrintToString(c.name) << " failed: " << static_cast<int>(picture.error());
    EXPECT_EQ(picture->width, c.width) << c.name;
    EXPECT_EQ(picture->height, c.height) << c.name;
    ASSERT_TRUE(picture->rgba);
    EXPECT_EQ(picture->rgba->size(), std::size_t{c.width} * c.height * 4) << c.name;
  }
  // The text is drawn with fonts, not as grey bars: some pixel is nearly
  // black.
  const auto text = renderer_.render(file("notes.txt"), 720);
  ASSERT_TRUE(text.has_value());
  bool black = false;
  for (std::size_t i = 0; i + 3 < text->rgba->size() && !black; i += 4) {
    black = (*text->rgba)[i] < 60 && (*text->rgba)[i + 1] < 60 && (*text->rgba)[i + 2] < 60;
  }
  EXPECT_TRUE(black);
}

// Each bomb ends within the time limit and the helper's memory limit, and
// costs the caller nothing. Without the helper the first spun for more than
// five minutes and the second took 909 MB and 74 s.
TEST_F(IsolatedTest, DocumentsClaimingHugePicturesEndWithinTheLimits) {
  const std::vector<std::pair<const char*, QByteArray>> bombs = {
      {"huge-image.pdf", huge_image_bomb()},
      {"jbig2-page.pdf", jbig2_page_bomb()},
  };
  for (const auto& [name, bytes] : bombs) {
    write_file(file(name), bytes);
    EXPECT_LT(bytes.size(), 4096) << name;
    const long own_before = own_resident_kb();
    const auto start = Clock::now();
    const auto picture = renderer_.render(file(name), 720);
    const auto took = Clock::now() - start;
    // The helper may give up, or draw the page without the picture it
    // could not hold; either way within the box.
    if (picture) {
      EXPECT_LE(std::max(picture->width, picture->height), 720u) << name;
    }
    // The limit is 20 s; a loaded machine may add to the start and the end.
    EXPECT_LT(took, 90s) << name;
    // 512 MB of data, plus the libraries the helper maps.
    EXPECT_LT(children_peak_kb(), 800L * 1024) << name;
    EXPECT_LT(own_resident_kb() - own_before, 64L * 1024) << name;
    EXPECT_FALSE(helper_running()) << name;
  }
}

// Asking for a new preview stops the one still running: the window's user
// who picked a bomb and then a letter sees the letter at once.
TEST_F(IsolatedTest, ANewPreviewStopsTheRunningOne) {
  write_file(file("huge-image.pdf"), huge_image_bomb());
  write_pdf(file("letter.pdf"), 1);
  auto first = std::async(std::launch::async,
                          [this] { return renderer_.render(file("huge-image.pdf"), 720); });
  ASSERT_TRUE(test_support::wait_until(helper_running)) << "the first helper never ran";
  const auto second = renderer_.render(file("letter.pdf"), 720);
  const auto replaced = first.get();
  ASSERT_FALSE(replaced.has_value());
  EXPECT_EQ(replaced.error(), RenderFailure::kReplaced);
  ASSERT_TRUE(second.has_value()) << static_cast<int>(second.error());
  EXPECT_EQ(second->height, 720u);
  EXPECT_FALSE(helper_running());
}

// The helper, not the window, finds out that a PDF needs a password: a
// preview says so instead of giving no picture, and the check the print
// thread makes before sending says so too, for that PDF only.
TEST_F(IsolatedTest, ALockedPdfIsSaidByTheHelper) {
  const QString qpdf = QStandardPaths::findExecutable("qpdf");
  if (qpdf.isEmpty()) VANTRY_SKIP_WITHOUT("qpdf is not installed");
  write_pdf(file("open.pdf"), 1);
  halves(200, 100).save(QString::fromStdString(file("wide.png").string()));
  ASSERT_EQ(QProcess::execute(qpdf, {"--encrypt", "user-secret", "owner-secret", "256", "--",
                                     QString::fromStdString(file("open.pdf").string()),
                                     QString::fromStdString(file("locked.pdf").string())}),
            0);
  const auto picture = renderer_.render(file("locked.pdf"), 720);
  ASSERT_FALSE(picture.has_value());
  EXPECT_EQ(picture.error(), RenderFailure::kLocked);
  EXPECT_TRUE(renderer_.render(file("open.pdf"), 720).has_value());

  struct Case {
    const char* name;
    bool locked;
  };
  for (const Case& c : std::vector<Case>{{"locked.pdf", true},
                                         {"open.pdf", false},
                                         {"wide.png", false},
                                         {"missing.pdf", false}}) {
    EXPECT_EQ(locked_in_helper(VANTRY_THUMBNAIL_HELPER, file(c.name)), c.locked) << c.name;
  }
  // A check that cannot run says nothing is locked, as an unreadable file.
  EXPECT_FALSE(locked_in_helper(file("no-such-helper"), file("locked.pdf")));
}

TEST_F(IsolatedTest, AMissingHelperIsSaid) {
  write_file(file("notes.txt"), "Dear reader\n");
  IsolatedRenderer nowhere(file("no-such-helper"), RenderLimits{});
  const auto picture = nowhere.render(file("notes.txt"), 720);
  ASSERT_FALSE(picture.has_value());
  EXPECT_EQ(picture.error(), RenderFailure::kHelperMissing);
}

}  // namespace
}  // namespace thumbnail
