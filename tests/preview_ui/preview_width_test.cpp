// Every preview state in the real window at 480, 520, 800 and 1280 pixels:
// no shown widget reaches past the window's sides and nothing scrolls
// sideways.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWidget>
#include <string>
#include <vector>

#include "preview/preview_root.h"
#include "preview/preview_states.h"
#include "toolkit_qt/host.h"
#include "toolkit_qt/style.h"

namespace {

// Names every shown widget that reaches past the window's sides, and every
// scrolling area that scrolls sideways.
std::vector<std::string> outside(const QWidget& window) {
  std::vector<std::string> found;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || qobject_cast<const QScrollBar*>(widget)) continue;
    const QRect at(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    if (at.left() < 0 || at.right() >= window.width()) {
      found.push_back(std::string(widget->metaObject()->className()) + " '" +
                      widget->objectName().toStdString() + "' at " + std::to_string(at.left()) +
                      ".." + std::to_string(at.right()));
    }
  }
  for (const auto* area : window.findChildren<QAbstractScrollArea*>()) {
    if (area->isVisible() && area->horizontalScrollBar()->maximum() > 0)
      found.push_back("a scrolling area scrolls sideways");
  }
  return found;
}

TEST(PreviewWidths, NothingLeavesTheWindowAtAnyWidth) {
  for (const std::string& name : vantry::preview::state_names()) {
    for (const int width : {480, 520, 800, 1280}) {
      SCOPED_TRACE(name + " at " + std::to_string(width));
      QWidget window;
      window.resize(width, 820);
      toolkit_qt::Host host(
          vantry::preview::build_preview_root(vantry::preview::state_number(name), {}), window);
      window.show();
      // Wrapping rows and grids ask their parents for new layouts; a few
      // rounds of posted events settle them.
      for (int round = 0; round < 6; ++round) QApplication::processEvents();
      const auto found = outside(window);
      EXPECT_TRUE(found.empty()) << found.size() << " outside, first: " << found.front();
    }
  }
}

// The card holding `widget`.
const QWidget* card_of(const QWidget* widget) {
  while (widget && widget->property("vantryRole").toString() != "card")
    widget = widget->parentWidget();
  return widget;
}

// The print page beside its options shows the document's sheet in the
// width they leave, as large as the width and the visible height allow:
// the cards reach the right edge of the printer card above them, the sheet
// grows with the window, and the whole sheet fits in view.
TEST(PreviewWidths, ThePrintPreviewTakesTheSpareWidthAndHeight) {
  struct Case {
    int width;
    int height;
  };
  int previous_height = 0;
  for (const Case c : {Case{1280, 800}, Case{1280, 1000}, Case{1600, 1200}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    QWidget window;
    window.resize(c.width, c.height);
    toolkit_qt::Host host(
        vantry::preview::build_preview_root(vantry::preview::state_number("print"), {}), window);
    window.show();
    for (int round = 0; round < 6; ++round) QApplication::processEvents();

    const QWidget* sheet = nullptr;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      if (widget->accessibleName().startsWith("Preview of ")) sheet = widget;
    }
    const auto* printer = window.findChild<QWidget*>("vantry.print.printer");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(printer, nullptr);
    const auto right_edge = [&window](const QWidget* widget) {
      return widget->mapTo(&window, QPoint(widget->width(), 0)).x();
    };
    EXPECT_NEAR(right_edge(card_of(sheet)), right_edge(card_of(printer)), 2);
    const QAbstractScrollArea* area = nullptr;
    for (const QWidget* above = sheet; above && !area; above = above->parentWidget())
      area = qobject_cast<const QAbstractScrollArea*>(above);
    ASSERT_NE(area, nullptr);
    EXPECT_LE(sheet->height(), area->viewport()->height());
    EXPECT_GT(sheet->height(), previous_height) << "the sheet did not grow with the window";
    previous_height = sheet->height();
  }
}

// The scan review beside the page's facts and the document's pages shows
// the scanned page as large as the window allows: the cards beside it
// reach the right edge of the scanning card above them, the page grows
// with the window and the whole page fits in view.
TEST(PreviewWidths, TheScanReviewShowsThePageAsLargeAsTheWindowAllows) {
  struct Case {
    int width;
    int height;
    int least_page_width;  // the picture's share of the page's width
  };
  int previous_height = 0;
  for (const Case c : {Case{520, 820, 400}, Case{1280, 800, 500}, Case{1920, 1080, 560}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    QWidget window;
    window.resize(c.width, c.height);
    toolkit_qt::Host host(
        vantry::preview::build_preview_root(vantry::preview::state_number("scan-stack"), {}),
        window);
    window.show();
    for (int round = 0; round < 6; ++round) QApplication::processEvents();

    const auto* page = window.findChild<QWidget*>("vantry.scan.crop-frame");
    const auto* pages = window.findChild<QWidget*>("vantry.scan.delete-page");
    const auto* scanning = window.findChild<QWidget*>("vantry.scan.stop");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(scanning, nullptr);
    const auto right_edge = [&window](const QWidget* widget) {
      return widget->mapTo(&window, QPoint(widget->width(), 0)).x();
    };
    EXPECT_NEAR(right_edge(card_of(pages)), right_edge(card_of(scanning)), 2);
    EXPECT_GE(page->width(), c.least_page_width);
    const QAbstractScrollArea* area = nullptr;
    for (const QWidget* above = page; above && !area; above = above->parentWidget())
      area = qobject_cast<const QAbstractScrollArea*>(above);
    ASSERT_NE(area, nullptr);
    EXPECT_LE(page->height(), area->viewport()->height());
    if (c.width > 520) {
      EXPECT_GT(page->height(), previous_height) << "the page did not grow with the window";
    }
    previous_height = page->height();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  toolkit_qt::apply_style(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
