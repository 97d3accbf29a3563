// A page fed in turned is shown upright, and a rotation by the user on top
// of that turn gives one picture in the review, the saved image file and the
// saved document: never the turn applied twice, never forgotten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "environment.h"
#include "file_contents.h"
#include "imaging/decode.h"
#include "root_fixture.h"
#include "toolkit/display.h"
#include "toolkit/inspect.h"

namespace vantry::turned_page {
namespace {

using testing::FakePicker;
using testing::RootTest;
using toolkit::portal::Chosen;

namespace fs = std::filesystem;

constexpr std::uint32_t kWide = 40;
constexpr std::uint32_t kHigh = 30;

// Which quarter of a picture is dark.
enum class Quarter { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kNone };

// A landscape page as the scanner read it, white with its top left quarter
// dark, which recognition found to read upright a quarter turn clockwise.
ScannedPage fed_in_turned() {
  std::vector<std::uint8_t> pixels(std::size_t{kWide} * kHigh * 4, 255);
  for (std::uint32_t y = 0; y < kHigh / 2; ++y) {
    for (std::uint32_t x = 0; x < kWide / 2; ++x) {
      std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>((y * kWide + x) * 4), 3, 0);
    }
  }
  ScannedPage page;
  page.status = "Recognized 1 words.";
  page.language = "English";
  page.text = "word";
  auto words = std::make_shared<ocr::RecognizedText>();
  words->words.push_back({"word", 2, 2, 10, 4, 0.9f, 1, 1, 1, 1, 1});
  words->quarter_turns = 1;
  page.words = words;
  page.quarter_turns = 1;
  page.pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(pixels));
  page.width = kWide;
  page.height = kHigh;
  return page;
}

// The dark quarter of a picture whose pixel (x, y) has the grey `at(x, y)`.
template <typename At>
Quarter dark_quarter(std::uint32_t width, std::uint32_t height, At at) {
  const std::uint32_t x = width / 4;
  const std::uint32_t y = height / 4;
  const std::uint32_t right = width - 1 - x;
  const std::uint32_t bottom = height - 1 - y;
  std::vector<Quarter> dark;
  if (at(x, y) < 128) dark.push_back(Quarter::kTopLeft);
  if (at(right, y) < 128) dark.push_back(Quarter::kTopRight);
  if (at(x, bottom) < 128) dark.push_back(Quarter::kBottomLeft);
  if (at(right, bottom) < 128) dark.push_back(Quarter::kBottomRight);
  return dark.size() == 1 ? dark.front() : Quarter::kNone;
}

// The review's picture as it is shown: the held pixels turned clockwise by
// the editor's quarter turns, read pixel by pixel.
struct Shown {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Quarter dark = Quarter::kNone;
};

Shown shown_by(const toolkit::ImageCropEditor& editor) {
  const std::uint32_t w = editor.width;
  const std::uint32_t h = editor.height;
  const int turns = editor.quarter_turns % 4;
  const bool sideways = turns % 2 != 0;
  Shown shown{sideways ? h : w, sideways ? w : h};
  // The held pixel that shows at (u, v).
  auto held = [&](std::uint32_t u, std::uint32_t v) {
    std::uint32_t x = u;
    std::uint32_t y = v;
    if (turns == 1) x = v, y = h - 1 - u;
    if (turns == 2) x = w - 1 - u, y = h - 1 - v;
    if (turns == 3) x = w - 1 - v, y = u;
    return (*editor.rgba)[(std::size_t{y} * w + x) * 4];
  };
  shown.dark = dark_quarter(shown.width, shown.height, held);
  return shown;
}

using test_support::contents;

// The picture a saved file holds, decoded.
auto decoded(const fs::path& path) {
  const std::string held = contents(path);
  return imaging::decode(
      std::span(reinterpret_cast<const std::uint8_t*>(held.data()), held.size()));
}

Quarter dark_quarter_of(const imaging::RgbaImage& image) {
  return dark_quarter(image.width, image.height, [&](std::uint32_t x, std::uint32_t y) {
    return image.pixels[(std::size_t{y} * image.width + x) * 4];
  });
}

class TurnedPageTest : public RootTest {
 protected:
  TurnedPageTest() {
    toolkit::portal::set_picker_service(picker);
    folder = fs::temp_directory_path() / ("vantry-turned-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    make_refreshed_root();
    handle(*root, OpenScan{});
    settle();
    handle(*root, ScanFinished{fed_in_turned()});
  }
  ~TurnedPageTest() override {
    toolkit::portal::set_picker_service(nullptr);
    fs::remove_all(folder);
  }
  void save(AppMessage message, const fs::path& path) {
    handle(*root, std::move(message));
    picker->answer(Chosen{path});
    step();
    settle();
  }
  toolkit::ImageCropEditor* editor() {
    toolkit::ImageCropEditor* found = nullptr;
    toolkit::walk(*root->content, [&](toolkit::Widget& widget) {
      if (auto* editor = dynamic_cast<toolkit::ImageCropEditor*>(&widget)) found = editor;
    });
    return found;
  }
  Shown review() {
    auto* editor = this->editor();
    EXPECT_NE(editor, nullptr);
    return editor ? shown_by(*editor) : Shown{};
  }

  std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
  fs::path folder;
};

TEST_F(TurnedPageTest, ThePageIsReviewedUpright) {
  const Shown shown = review();
  EXPECT_EQ(shown.width, kHigh);
  EXPECT_EQ(shown.height, kWide);
  EXPECT_EQ(shown.dark, Quarter::kTopRight);
  EXPECT_TRUE(shows("Portrait page"));
}

TEST_F(TurnedPageTest, AUserRotationGivesOnePictureInTheReviewTheImageAndTheDocument) {
  handle(*root, RotatePage{});
  settle();
  ASSERT_TRUE(root->pages.front().needs_update);
  const Shown shown = review();
  EXPECT_EQ(shown.width, kWide);
  EXPECT_EQ(shown.height, kHigh);
  EXPECT_EQ(shown.dark, Quarter::kBottomRight) << "turned once more than fed in";

  save(SavePage{}, folder / "page.png");
  const auto image = decoded(folder / "page.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, shown.width);
  EXPECT_EQ(image->height, shown.height);
  EXPECT_EQ(dark_quarter_of(*image), shown.dark);

  root->file_size_choice->set(2);  // without loss: the picture as held
  save(SaveDocument{}, folder / "document.pdf");
  const std::string pdf = contents(folder / "document.pdf");
  // The picture as held (the user's rotation applied), shown turned as fed in.
  EXPECT_NE(pdf.find("/Rotate 90"), std::string::npos);
  EXPECT_NE(pdf.find("/Width 30 /Height 40"), std::string::npos);
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
    VANTRY_SKIP_WITHOUT("pdftoppm is not installed");
  const fs::path rendered = folder / "rendered";
  const std::string command = "pdftoppm -r 300 -gray -singlefile '" +
                              (folder / "document.pdf").string() + "' '" + rendered.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto page = decoded(rendered.string() + ".pgm");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->width, shown.width);
  EXPECT_EQ(page->height, shown.height);
  EXPECT_EQ(dark_quarter_of(*page), shown.dark);
}

// The crop frame is drawn over the page as shown; the part kept is the
// part the user framed.
TEST_F(TurnedPageTest, ACropFramedOnTheUprightPageKeepsWhatWasFramed) {
  // The right half of the upright page: its dark quarter and the white one
  // under it.
  root->crop_selection->set({0.5, 0.0, 1.0, 1.0});
  handle(*root, ApplyCrop{});
  settle();
  const Shown shown = review();
  EXPECT_EQ(shown.width, kHigh / 2);
  EXPECT_EQ(shown.height, kWide);
  EXPECT_EQ(root->pages.front().quarter_turns, 1);
  auto* editor = this->editor();
  ASSERT_NE(editor, nullptr);
  const std::uint32_t w = editor->width;
  auto held_grey = [&](std::uint32_t x, std::uint32_t y) {
    return (*editor->rgba)[(std::size_t{y} * w + x) * 4];
  };
  // Held as scanned, the kept part is the top half of the landscape scan:
  // dark on its left, white on its right.
  EXPECT_EQ(editor->width, kWide);
  EXPECT_EQ(editor->height, kHigh / 2);
  EXPECT_LT(held_grey(2, 2), 128);
  EXPECT_GT(held_grey(kWide - 3, 2), 128);
}

}  // namespace
}  // namespace vantry::turned_page
