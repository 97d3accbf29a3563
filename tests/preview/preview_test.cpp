/*
 * Checks the preview states from name to page. Names map to a state number and a window size, and
 * each number builds a root whose content shows known text and controls. Pressing controls in the
 * scanning, login and review states only drains and handles the messages they post: no login is
 * answered and no save picker opens. The sample pictures have fixed sizes and known pixels.
 */
#include <gtest/gtest.h>

#include "preview/preview_root.h"
#include "preview/preview_states.h"
#include "preview/sample_data.h"
#include "toolkit/inspect.h"

namespace vantry::preview {
namespace {

TEST(PreviewStates, NamesSelectTheirStateAndWindow) {
  struct Case {
    std::optional<std::string_view> name;
    int number;
    int width;
  };
  // Names match exactly, so "Scan" and "PRINT-NARROW" fall to 0 like an unknown, empty or absent
  // name. A "-narrow" name shares its state's number and differs only in width 520.
  const Case cases[] = {
      {"active", 1, 1280},         {"attention", 2, 1280},
      {"empty", 3, 1280},          {"narrow", 0, 520},
      {"queue", 4, 1280},          {"device", 5, 1280},
      {"discovery", 6, 1280},      {"print", 7, 1280},
      {"print-narrow", 7, 520},    {"scan", 8, 1280},
      {"scan-result", 9, 1280},    {"scan-result-narrow", 9, 520},
      {"history", 10, 1280},       {"diagnostics", 11, 1280},
      {"service-error", 12, 1280}, {"service-error-narrow", 12, 520},
      {std::nullopt, 0, 1280},     {"", 0, 1280},
      {"Scan", 0, 1280},           {"PRINT-NARROW", 0, 1280},
      {"unknown", 0, 1280},        {"scan-running", 13, 1280},
      {"scan-stack", 14, 1280},    {"scan-stack-narrow", 14, 520},
      {"scan-recover", 15, 1280},  {"scan-quit", 16, 1280},
      {"login", 17, 1280},         {"login-narrow", 17, 520},
      {"print-paused", 18, 1280},  {"print-paused-narrow", 18, 520},
      {"scan-options", 19, 1280},
  };
  for (const auto& c : cases) {
    const std::string shown(c.name.value_or("(none)"));
    EXPECT_EQ(state_number(c.name), c.number) << shown;
    EXPECT_EQ(window_size(c.name).width, c.width) << shown;
    // Height follows width: 520 gives 820 and anything else 800, so "print-narrow" is 520x820 and
    // "print" is 1280x800.
    EXPECT_EQ(window_size(c.name).height, c.width == 520 ? 820 : 800) << shown;
  }
  // The 31 cases less the 5 that are not names (absent, "", "Scan", "PRINT-NARROW", "unknown")
  // leave these 26. Only the first and last are pinned here, not the order between them.
  EXPECT_EQ(state_names().size(), 26u);
  EXPECT_EQ(state_names().front(), "active");
  EXPECT_EQ(state_names().back(), "scan-options");
}

TEST(PreviewStates, EachStateShowsItsPage) {
  struct Case {
    int number;
    const char* text;
    const char* control;  // a control the page has, or empty
  };
  // Each text is a fragment the page must show. A state listed twice has two fragments checked.
  const Case cases[] = {
      {0, "Your printers", "vantry.device.open.Studio_printer"},
      {1, "Travel itinerary.pdf", "vantry.job.cancel"},
      {2, "Studio printer", "vantry.device.open.Studio_printer"},
      {3, "Find printers", "vantry.add.first"},
      {4, "Shipping labels.pdf", "vantry.job.cancel"},
      {4, "Held — until you release it", "vantry.job.release"},
      {5, "Status, supplies, and controls", "vantry.device.enabled"},
      {5, "Poster draft.pdf", "vantry.device.test-page"},
      {6, "Office laser", "vantry.discover.add.Office laser"},
      {7, "Review the document and choose a printer", "vantry.print.submit"},
      {8, "Choose the scanner and how this page should look", "vantry.scan.start"},
      {9, "Review the page before saving it", "vantry.scan.save-document"},
      {10, "Shipping labels.pdf", ""},
      {11, "Device help", "vantry.diagnostics.scan"},
      {12, "Try again", "vantry.service.retry"},
      {7, "A4 · Portrait · 3 pages", "vantry.print.paper"},
      {18, "Studio printer is paused — documents will wait", "vantry.print.pages"},
      {18, "\u201c2-5\u201d goes past the last page: this document has 3 pages.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // Every root is built with default Services, so nothing real sits behind a page.
    auto root = build_preview_root(c.number, Services{});
    EXPECT_TRUE(toolkit::shows_text(*root->content, c.text)) << toolkit::dump(*root->content);
    // An empty control string makes `*c.control` false, so only the text is checked.
    if (*c.control) {
      EXPECT_NE(toolkit::find_control(*root->content, c.control), nullptr);
    }
    // The root itself looks freshly made and asks for nothing.
    EXPECT_FALSE(root->snapshot.has_value());
    EXPECT_TRUE(root->pages.empty());
    EXPECT_FALSE(root->needs_idle_sync());
    // The copies value starts at 1 whatever the state.
    EXPECT_EQ(root->copies->get(), 1.0);
  }
}

TEST(PreviewStates, TheScanningStatesShowWorkInProgress) {
  struct Case {
    int number;
    const char* text;
    const char* control;
  };
  // These are the states that show work in progress (13 to 16) and the scan options (19). Each one
  // has a control the test presses.
  const Case cases[] = {
      {13, "Scanning page 3…", "vantry.scan.stop"},
      {13, "2 pages waiting — new scans will be added", "vantry.scan.review"},
      {14, "Page 3 of 4", "vantry.scan.page.2"},
      {14, "Scanning page 5…", "vantry.scan.stop"},
      {15, "Recover 3 scanned pages", "vantry.scan.discard-recovered"},
      {16, "3 scanned pages are not saved.", "vantry.quit.discard"},
      {19, "English + German", "vantry.scan.language.remove.deu"},
      {19, "1200 dpi", "vantry.scan.start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto root = build_preview_root(c.number, Services{});
    EXPECT_TRUE(toolkit::shows_text(*root->content, c.text)) << toolkit::dump(*root->content);
    EXPECT_NE(toolkit::find_control(*root->content, c.control), nullptr);
    // Pressing the state's control reaches no scanner and no disk.
    EXPECT_TRUE(toolkit::press(*root->content, c.control));
    while (auto message = root->receiver.try_recv()) handle(*root, std::move(*message));
  }
}

TEST(PreviewStates, TheLoginStateAsksForAPasswordAndSendsNothing) {
  auto root = build_preview_root(17, Services{});
  EXPECT_TRUE(toolkit::shows_text(*root->content, "Sign in to pause Office Laser"));
  EXPECT_TRUE(toolkit::shows_text(*root->content, "Not accepted"));
  // The login page comes with the user name already filled in.
  EXPECT_EQ(root->login_user->get().text(), "guest");
  EXPECT_TRUE(toolkit::press(*root->content, "vantry.login.submit"));
  while (auto message = root->receiver.try_recv()) handle(*root, std::move(*message));
  // No print system behind a preview: the question stays, nothing is asked.
  EXPECT_TRUE(root->login.has_value());
}

TEST(PreviewStates, TheReviewStateSavesNothing) {
  auto root = build_preview_root(9, Services{});
  EXPECT_TRUE(toolkit::press(*root->content, "vantry.scan.save-page"));
  // Both save buttons are pressed before any message is handled, so one drain handles them both.
  EXPECT_TRUE(toolkit::press(*root->content, "vantry.scan.save-document"));
  while (auto message = root->receiver.try_recv()) handle(*root, std::move(*message));
  EXPECT_FALSE(root->save_picker.has_value());
}

TEST(SampleData, PicturesFollowTheirRules) {
  const auto receipt = receipt_picture();
  // The receipt is RGBA, 4 bytes a pixel, rows of 320 left to right.
  ASSERT_EQ(receipt.size(), 320u * 440u * 4u);
  auto at = [&receipt](std::uint32_t x, std::uint32_t y) {
    // The pixel index is row-major. For (40, 93) it is (93*320 + 40)*4 = 119200.
    const auto* p = &receipt[(std::size_t{y} * 320 + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(0, 0), (std::array<int, 4>{196, 198, 202, 255}));     // off the paper
  EXPECT_EQ(at(10, 10), (std::array<int, 4>{250, 248, 243, 255}));   // paper
  EXPECT_EQ(at(40, 40), (std::array<int, 4>{45, 51, 65, 255}));      // heading bar
  EXPECT_EQ(at(40, 93), (std::array<int, 4>{45, 51, 65, 255}));      // a text line
  EXPECT_EQ(at(40, 340), (std::array<int, 4>{224, 235, 255, 255}));  // total box
  const auto printed = print_preview_picture();
  ASSERT_EQ(printed.size(), 320u * 420u * 4u);
  // Only the first channel of each printed pixel is checked.
  EXPECT_EQ(printed[(std::size_t{30} * 320 + 30) * 4], 44);     // the band
  EXPECT_EQ(printed[(std::size_t{126} * 320 + 28) * 4], 54);    // first line
  EXPECT_EQ(printed[(std::size_t{126} * 320 + 266) * 4], 248);  // past its 238 width
  const auto page = sample_scanned_page();
  EXPECT_EQ(page.text->size(), 65u);
  // The sample page is held as a scanned colour page is: RGB.
  EXPECT_EQ(page.format, imaging::PixelFormat::kRgb8);
  ASSERT_EQ(page.pixels->size(), 320u * 440u * 3u);
  // The +2 picks the third byte of an RGB pixel at (40, 40). It equals the third value of the
  // receipt's heading bar there (45, 51, 65).
  EXPECT_EQ((*page.pixels)[(std::size_t{40} * 320 + 40) * 3 + 2], 65);
}

}  // namespace
}  // namespace vantry::preview
