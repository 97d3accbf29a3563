/*
 * Checks thumbnail::generate and category_for_path from the outside: the size, orientation and
 * page count of each kind's picture, shrinking to a smaller box, inputs that must give nothing, an
 * encrypted PDF and PDFs built to exhaust the renderer. Each test writes its inputs into a fresh
 * QTemporaryDir reached through GenerateTest::file. Every call goes through generate_within, so a
 * hang fails the test rather than blocking it. Pictures are judged by sampling a few pixels
 * against loose colour thresholds, so anti-aliasing and JPEG noise do not matter.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "environment.h"
#include "fixtures.h"
#include "thumbnail/generate.h"

namespace thumbnail {
namespace {

using namespace thumbnail::testing;

bool reddish(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool bluish(const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }
bool dark(const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
bool white(const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }

// True when some pixel of the rows [top, bottom) is dark.
bool has_ink(const Picture& picture, std::uint32_t top, std::uint32_t bottom) {
  for (std::uint32_t y = top; y < bottom; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      if (pixel(picture, x, y).lightness() < 128) return true;
    }
  }
  return false;
}

class GenerateTest : public ::testing::Test {
 protected:
  // Asserting in SetUp stops the test before any file is written when the temporary directory
  // could not be made.
  void SetUp() override { ASSERT_TRUE(directory_.isValid()); }
  std::filesystem::path file(const char* name) const {
    return std::filesystem::path(directory_.path().toStdString()) / name;
  }
  QTemporaryDir directory_;
};

TEST_F(GenerateTest, EachKindGivesAnUprightPictureFittedToTheBox) {
  write_pdf(file("letter.pdf"), 2);
  halves(1600, 800).save(QString::fromStdString(file("wide.png").string()));
  // Stored wide with red on the left; orientation 6 turns it a quarter to
  // the right, so it shows tall with red on top.
  write_file(file("camera.jpg"), jpeg_with_orientation(halves(400, 200), 6));
  write_file(file("notes.txt"), "Dear reader,\n\nthis is a short letter.\n");
  struct Case {
    const char* name;
    Category category;
    std::uint32_t width;
    std::uint32_t height;
    std::function<bool(const Picture&)> looks_right;
  };
  // Expected sizes come from fitting a 720 box: an A4 page is 720 tall and 720 * 595 / 842 ≈ 509
  // wide, text pages share that shape, the 1600 by 800 picture becomes 720 by 360, and the upright
  // camera picture stays 200 by 400 rather than being enlarged.
  const std::vector<Case> cases = {
      {"letter.pdf", Category::kPdf, 509, 720,
       [](const Picture& p) { return dark(pixel(p, 250, 100)) && white(pixel(p, 250, 620)); }},
      {"wide.png", Category::kImage, 720, 360,
       [](const Picture& p) { return reddish(pixel(p, 100, 180)) && bluish(pixel(p, 620, 180)); }},
      {"camera.jpg", Category::kImage, 200, 400,
       [](const Picture& p) { return reddish(pixel(p, 100, 50)) && bluish(pixel(p, 100, 350)); }},
      {"notes.txt", Category::kText, 509, 720,
       [](const Picture& p) {
         // A short letter inks only the top rows, so every row from 200 down must be blank and the
         // corner must show white paper.
         return white(pixel(p, 2, 2)) && has_ink(p, 0, 120) && !has_ink(p, 200, 720);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(category_for_path(file(c.name)), c.category);
    const Attempt run = generate_within(file(c.name), c.category, 720);
    ASSERT_TRUE(run.finished);
    ASSERT_TRUE(run.picture.has_value());
    const Picture& picture = *run.picture;
    // A tolerance of 1 accepts either rounding of the fitted side, for example 508.8 as 508 or
    // 509.
    EXPECT_NEAR(picture.width, c.width, 1);
    EXPECT_NEAR(picture.height, c.height, 1);
    // pixel() relies on four bytes per pixel with no row padding, so the buffer size is asserted
    // before any colour is read.
    ASSERT_EQ(picture.rgba->size(), std::size_t{picture.width} * picture.height * 4);
    EXPECT_TRUE(c.looks_right(picture));
    // A PDF tells its page count; a picture is one page; text is laid out
    // by the printer, so its count is not known.
    const std::uint32_t pages = c.category == Category::kPdf     ? 2
                                : c.category == Category::kImage ? 1
                                                                 : 0;
    EXPECT_EQ(picture.pages, pages);
  }
}

TEST_F(GenerateTest, ASmallerBoxShrinksEveryKind) {
  write_pdf(file("letter.pdf"), 1);
  halves(300, 100).save(QString::fromStdString(file("small.png").string()));
  write_file(file("notes.txt"), "short\n");
  for (const auto& [name, category] :
       {std::pair{"letter.pdf", Category::kPdf}, std::pair{"small.png", Category::kImage},
        std::pair{"notes.txt", Category::kText}}) {
    const Attempt run = generate_within(file(name), category, 90);
    ASSERT_TRUE(run.finished && run.picture) << name;
    // The larger side must be exactly 90, so even the 300-wide picture, smaller than 720, is
    // scaled down.
    EXPECT_EQ(std::max(run.picture->width, run.picture->height), 90u) << name;
  }
}

TEST_F(GenerateTest, FilesWithoutAPreviewGiveNoneAndReturn) {
  write_file(file("broken.pdf"), "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 9 0 R");
  write_file(file("empty.pdf"), "");
  write_file(file("empty.txt"), "");
  // A run of one repeated byte cannot hold the PNG signature, so the decoder has nothing valid to
  // read.
  write_file(file("noise.png"), QByteArray(4096, '\x5a'));
  write_file(file("notes.txt"), "text\n");
  // A directory named like a PDF, FIFOs whose plain open waits for a writer, a missing file and
  // the endless /dev/zero must all end with no picture rather than hang or read forever.
  std::filesystem::create_directory(file("folder.pdf"));
  ASSERT_EQ(::mkfifo(file("pipe.pdf").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(file("pipe.txt").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    Category category;
  };
  // notes.txt under kOther is expected to give nothing even though the same bytes render as text,
  // so the category passed in decides.
  std::vector<Case> cases = {
      {file("broken.pdf"), Category::kPdf}, {file("empty.pdf"), Category::kPdf},
      {file("empty.txt"), Category::kText}, {file("noise.png"), Category::kImage},
      {file("folder.pdf"), Category::kPdf}, {file("pipe.pdf"), Category::kPdf},
      {file("pipe.txt"), Category::kText},  {file("missing.pdf"), Category::kPdf},
      {"/dev/zero", Category::kText},       {file("notes.txt"), Category::kOther},
  };
  if (::geteuid() != 0) {
    write_pdf(file("secret.pdf"), 1);
    ::chmod(file("secret.pdf").c_str(), 0);
    cases.push_back({file("secret.pdf"), Category::kPdf});
  }  // root reads every file, so the unreadable case cannot be made there
  for (const auto& c : cases) {
    const Attempt run = generate_within(c.path, c.category, 720);
    EXPECT_TRUE(run.finished) << c.path;
    EXPECT_FALSE(run.picture.has_value()) << c.path;
  }
  // A box of 0 is expected to give no picture, even for readable text.
  EXPECT_FALSE(generate_within(file("notes.txt"), Category::kText, 0).picture.has_value());
}

TEST_F(GenerateTest, APasswordProtectedPdfGivesNone) {
  const QString qpdf = QStandardPaths::findExecutable("qpdf");
  if (qpdf.isEmpty()) VANTRY_SKIP_WITHOUT("qpdf is not installed");
  write_pdf(file("open.pdf"), 1);
  // The user password is never given to generate, so it meets a PDF it cannot decrypt and must
  // return nothing.
  const int status =
      QProcess::execute(qpdf, {"--encrypt", "user-secret", "owner-secret", "256", "--",
                               QString::fromStdString(file("open.pdf").string()),
                               QString::fromStdString(file("locked.pdf").string())});
  ASSERT_EQ(status, 0);
  const Attempt run = generate_within(file("locked.pdf"), Category::kPdf, 720);
  EXPECT_TRUE(run.finished);
  EXPECT_FALSE(run.picture.has_value());
}

// Pages meant to exhaust memory or the parser's stack end without a crash;
// a picture, when there is one, still fits the box.
TEST_F(GenerateTest, PdfBombsEndWithoutACrash) {
  // Arrays nested 200000 deep, used both as page content and as the media box.
  const QByteArray nested = QByteArray(200000, '[') + QByteArray(200000, ']');
  // The huge page claims 14400000 points a side, the sliver is 0.001 wide and 14400 tall, and the
  // flat page has no height, so fitting them to the box means extreme ratios.
  const std::vector<std::pair<const char*, QByteArray>> bombs = {
      {"huge-page.pdf",
       hand_made_pdf("[0 0 14400000 14400000]", "0 0 1 rg 0 0 7200000 7200000 re f")},
      {"sliver-page.pdf", hand_made_pdf("[0 0 0.001 14400]", "0 0 1 rg 0 0 1 1 re f")},
      {"flat-page.pdf", hand_made_pdf("[0 0 600 0]", "0 0 1 rg 0 0 1 1 re f")},
      {"nested-content.pdf", hand_made_pdf("[0 0 600 800]", nested + " pop")},
      {"nested-box.pdf", hand_made_pdf(nested.toStdString(), "")},
  };
  for (const auto& [name, bytes] : bombs) {
    write_file(file(name), bytes);
    const Attempt run = generate_within(file(name), Category::kPdf, 720);
    ASSERT_TRUE(run.finished) << name;
    // A bomb may give no picture at all; only a picture that does come back is held to the 720
    // box.
    if (run.picture) {
      EXPECT_LE(std::max(run.picture->width, run.picture->height), 720u) << name;
    }
  }
}

}  // namespace
}  // namespace thumbnail
