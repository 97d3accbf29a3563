// Pages at any width down to 480: card grids take the columns that fit,
// rows of buttons wrap, long names wrap, and every page has the same content
// width and left edge.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "stray_wheel.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

// The four window widths every width test is run at, from the narrowest page width up to a wide
// desktop window.
constexpr int kWidths[] = {480, 520, 800, 1280};

// Hosts one rendered page in a top-level frame with zero margins, so the page's own layout decides
// every edge the tests measure.
struct Window {
  explicit Window(Widget& page, int width) {
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(render_page_into(page, frame));
    frame.resize(width, 800);
    frame.show();
    // Wrapping rows and grids ask their parents for new layouts; a few rounds
    // of posted events settle them.
    for (int round = 0; round < 6; ++round) QApplication::processEvents();
  }
  // Maps the widget's origin through its parents into frame coordinates. For example, a label at
  // (10, 5) in a card that is a direct child at (40, 100) comes out at (50, 105).
  QRect place(const QWidget* widget) const {
    return {widget->mapTo(&frame, QPoint(0, 0)), widget->size()};
  }
  // Names every shown widget that reaches past the window's sides, and every
  // scrolling area that scrolls sideways.
  std::vector<std::string> outside() const {
    std::vector<std::string> found;
    for (const QWidget* widget : frame.findChildren<QWidget*>()) {
      // Hidden widgets don't count. Scroll bars are skipped here because sideways scrolling is
      // checked through the areas below.
      if (!widget->isVisible() || qobject_cast<const QScrollBar*>(widget)) continue;
      const QRect at = place(widget);
      // right() is left + width - 1, so a widget ending on the last column (right 479 at width
      // 480) still passes.
      if (at.left() < 0 || at.right() >= frame.width())
        found.push_back(widget->metaObject()->className() +
                        (" " + widget->objectName().toStdString()));
    }
    for (const auto* area : frame.findChildren<QAbstractScrollArea*>()) {
      // A horizontal maximum above zero means the content is wider than its viewport, which fails
      // the page even when every widget sits within the window.
      if (area->horizontalScrollBar()->maximum() > 0) found.push_back("sideways scrolling");
    }
    return found;
  }
  QWidget frame;
};

std::unique_ptr<Button> button(const std::string& id, const std::string& label) {
  return std::make_unique<Button>(id, label);
}

// Centres a scrollable column between two spacers, capped at `width` pixels. Below the cap the box
// shrinks with the window; above it the spacers share what is left.
WidgetBox framed(WidgetBox column, int width) {
  auto box = std::make_unique<Container>(std::make_unique<Scrollable>(std::move(column)));
  box->max_width = width;
  auto row = std::make_unique<Row>();
  // Zero spacing keeps the row from adding fixed gaps beside the spacers that could push the box
  // past a 480 px window.
  row->spacing = 0;
  row->push(std::make_unique<Spacer>());
  row->push(std::move(box));
  row->push(std::make_unique<Spacer>());
  return row;
}

// The grid asks for two columns but may fall back to one when two don't fit. Every card reuses the
// same two button ids, so ids here don't identify a card.
WidgetBox grid_page(int cards) {
  auto grid = std::make_unique<CardGrid>();
  grid->columns = 2;
  for (int i = 0; i < cards; ++i) {
    auto actions = std::make_unique<Row>();
    actions->push(button("demo.retry", "Try again"));
    actions->push(button("demo.cancel", "Cancel"));
    grid->push(card::surface("Card " + std::to_string(i), std::make_unique<Text>("Body"),
                             std::move(actions)));
  }
  auto column = std::make_unique<Column>();
  column->push(std::make_unique<Text>("Queue", 28, TextStyle::Heading));
  column->push(std::move(grid));
  return framed(std::move(column), 920);
}

std::vector<QRect> card_places(const Window& window) {
  std::vector<QRect> places;
  for (QFrame* frame : window.frame.findChildren<QFrame*>()) {
    // Cards are told apart from other QFrames by the role property set on them, not by their
    // class.
    if (frame->property("vantryRole").toString() == "card") places.push_back(window.place(frame));
  }
  return places;
}

TEST(PageWidth, CardGridsTakeTheColumnsThatFit) {
  struct Case {
    int width;
    int columns;
  };
  for (const Case c : {Case{480, 1}, Case{520, 1}, Case{800, 2}, Case{1280, 2}}) {
    SCOPED_TRACE(c.width);
    auto page = grid_page(3);
    const Window window(*page, c.width);
    const auto places = card_places(window);
    ASSERT_EQ(places.size(), 3u);
    // With three cards, the second sharing the first card's top means two cards per row. In one
    // column it sits below the first.
    const bool side_by_side = places[1].top() == places[0].top();
    EXPECT_EQ(side_by_side ? 2 : 1, c.columns);
    EXPECT_EQ(places[1].width(), places[0].width()) << "columns are equal";
    // The message operand is only evaluated when the check fails, so front() is only called on a
    // non-empty list.
    EXPECT_TRUE(window.outside().empty()) << window.outside().front();
  }
}

TEST(PageWidth, RowsOfButtonsWrapInsteadOfLeavingTheWindow) {
  for (const int width : kWidths) {
    SCOPED_TRACE(width);
    auto row = std::make_unique<Row>();
    for (const char* label :
         {"Resume printer", "Make preferred", "View print queue", "Check printer"})
      row->push(button(std::string("demo.") + label, label));
    auto column = std::make_unique<Column>();
    column->push(card::surface("Printer controls", std::move(row)));
    auto page = framed(std::move(column), 920);
    const Window window(*page, width);
    EXPECT_TRUE(window.outside().empty()) << window.outside().front();
    const auto buttons = window.frame.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 4);
    // The first and last buttons share a top only if nothing wrapped, since a wrap moves the later
    // buttons down.
    const bool one_line = window.place(buttons.front()).top() == window.place(buttons.back()).top();
    EXPECT_EQ(one_line, width >= 800);
  }
}

TEST(PageWidth, ALongNameWrapsInsteadOfWideningThePage) {
  // One 127-character word with no spaces gives the label no word boundary to break at, yet it
  // must still stay inside the window.
  const std::string name(127, 'W');
  for (const int width : kWidths) {
    SCOPED_TRACE(width);
    auto column = std::make_unique<Column>();
    column->push(std::make_unique<Text>(name, 28, TextStyle::Heading));
    auto page = framed(std::move(column), 1120);
    const Window window(*page, width);
    EXPECT_TRUE(window.outside().empty()) << window.outside().front();
    const auto labels = window.frame.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    // However the text is broken on screen, the accessible name carries the whole unbroken name.
    EXPECT_EQ(labels.front()->accessibleName().toStdString(), name) << "read out whole";
  }
}

TEST(PageWidth, EveryPageHasOneContentWidthAndLeftEdge) {
  auto heading = [] { return std::make_unique<Text>("Title", 28, TextStyle::Heading); };
  auto column = [&] {
    auto made = std::make_unique<Column>();
    made->push(heading());
    return made;
  };
  for (const int width : kWidths) {
    SCOPED_TRACE(width);
    std::vector<WidgetBox> pages;
    pages.push_back(framed(column(), 1120));
    pages.push_back(framed(column(), 920));
    pages.push_back(column());  // a page that does not scroll by itself
    pages.push_back(std::make_unique<Scrollable>(column()));
    std::vector<QRect> titles;
    // Each page gets its own window at the same width, and its title's place is recorded.
    for (auto& page : pages) {
      const Window window(*page, width);
      titles.push_back(window.place(window.frame.findChild<QLabel*>()));
    }
    // All four titles must match the first in left, top and width: framed at 1120, framed at 920,
    // unframed, or only scrollable.
    for (const QRect& title : titles) {
      EXPECT_EQ(title.left(), titles.front().left());
      EXPECT_EQ(title.top(), titles.front().top());
      EXPECT_EQ(title.width(), titles.front().width());
    }
  }
}

TEST(PageScroll, TheWheelScrollsThePageFromItsFixedPartsToo) {
  // A header and a footer around a scrolling part, as the print page has.
  auto body = std::make_unique<Column>();
  for (int i = 0; i < 60; ++i) body->push(std::make_unique<Text>("Line " + std::to_string(i)));
  auto page = std::make_unique<Column>();
  page->push(std::make_unique<Text>("Header", 28, TextStyle::Heading));
  page->push(std::make_unique<Scrollable>(std::move(body)));
  page->push(button("demo.footer", "Footer"));
  Window window(*page, 520);
  new detail::StrayWheel(window.frame);
  // The body is the page's only scrolling area. Its 60 lines overflow the 800 px window, so the
  // bar has a range and starts at 0.
  const auto areas = window.frame.findChildren<QAbstractScrollArea*>();
  ASSERT_EQ(areas.size(), 1);
  QScrollBar* bar = areas.front()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // An area ending at width - 1 puts the vertical bar flush with the window's right side rather
  // than inside a centred box.
  EXPECT_EQ(areas.front()->geometry().right(), window.frame.width() - 1)
      << "the scrollbar sits at the window's edge";
  // A turn over a fixed part is not taken there and travels up to the window
  // (Qt's own propagation); from there it must reach the page.
  const QPointF at = window.place(window.frame.findChild<QPushButton*>()).center();
  // A one-notch downward turn: -120 is one standard wheel step in eighths of a degree, and
  // negative scrolls down. The position is the footer button's centre in frame coordinates.
  QWheelEvent turn(at, window.frame.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  // The event is sent straight to the frame, as a turn over the footer would arrive after
  // propagating upward. The bar moving shows it reached the body.
  QApplication::sendEvent(&window.frame, &turn);
  EXPECT_GT(bar->value(), 0);
}

}  // namespace
}  // namespace toolkit_qt
