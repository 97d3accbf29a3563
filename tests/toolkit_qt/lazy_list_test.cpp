// A long list builds the rows the window shows, and the rest as they come
// into view, while keyboard, screen readers, automation and a newer tree
// still see every row.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "lazy_list.h"
#include "page_frame.h"
#include "reconcile.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit_qt/automation.h"
#include "wait_events.h"

namespace toolkit_qt::detail {
namespace {

using namespace toolkit;

constexpr int kRows = 300;

std::string row_id(int index) { return "device.open.printer-" + std::to_string(index); }

// A page of `count` compact rows, each with its name and an "Open" button;
// `pressed` learns which row was pressed.
WidgetBox long_page(int count, std::string* pressed, const std::string& first_status = "Ready") {
  auto list = std::make_unique<List>();
  for (int index = 0; index < count; ++index) {
    auto open = std::make_unique<Button>(row_id(index), "Open");
    open->on_action([pressed, index] {
      if (pressed) *pressed = row_id(index);
    });
    auto row = std::make_unique<Card>(std::make_unique<Text>(index == 0 ? first_status : "Ready"));
    row->title = "Printer " + std::to_string(index);
    row->action = std::move(open);
    row->compact = true;
    list->push(std::move(row));
  }
  auto column = std::make_unique<Column>();
  column->push(std::make_unique<Text>("Your printers", 24, TextStyle::Heading));
  column->push(std::move(list));
  auto after = std::make_unique<Button>("after", "After the list");
  column->push(std::move(after));
  return std::make_unique<Scrollable>(std::move(column));
}

QPushButton* button(QWidget& frame, const std::string& id) {
  return frame.findChild<QPushButton*>(QString::fromStdString(id));
}

int built_rows(QWidget& frame) {
  int built = 0;
  for (int index = 0; index < kRows; ++index) built += button(frame, row_id(index)) ? 1 : 0;
  return built;
}

struct LongWindow {
  LongWindow() : tree(long_page(kRows, &pressed)) {
    frame.resize(1280, 800);
    frame.show();
    record = std::make_unique<RenderedTree>(*tree, frame);
    record->widget()->resize(frame.size());
    record->widget()->show();
    QApplication::processEvents();
  }
  QScrollArea& area() { return *frame.findChild<QScrollArea*>(); }
  LazyList& list() { return *frame.findChild<LazyList*>(); }

  std::string pressed;
  QWidget frame;
  WidgetBox tree;
  std::unique_ptr<RenderedTree> record;
};

TEST(LazyList, BuildsTheRowsInViewAndTheRestAsTheyScrollIn) {
  LongWindow window;
  const int first = built_rows(window.frame);
  EXPECT_GE(first, 10);  // a screenful of 60 px rows, and a screenful more
  EXPECT_LT(first, kRows / 4);
  EXPECT_NE(button(window.frame, row_id(0)), nullptr);
  EXPECT_EQ(button(window.frame, row_id(kRows - 2)), nullptr);
  // The scroll range is sized for every row before it is built.
  EXPECT_GT(window.area().verticalScrollBar()->maximum(), kRows * 40);

  window.area().verticalScrollBar()->setValue(window.area().verticalScrollBar()->maximum());
  EXPECT_TRUE(test_support::wait_with_events([&] {
    QScrollBar* bar = window.area().verticalScrollBar();
    bar->setValue(bar->maximum());
    QPushButton* last = button(window.frame, row_id(kRows - 1));
    return last && last->isVisible() && !last->visibleRegion().isEmpty();
  }));
  EXPECT_LT(built_rows(window.frame), kRows);  // the middle waits until it is seen
}

TEST(LazyList, ScreenReadersSeeEveryRowAndGetTheOneTheyAskFor) {
  LongWindow window;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&window.list());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->childCount(), kRows);
  ASSERT_EQ(button(window.frame, row_id(250)), nullptr);
  QAccessibleInterface* row = list->child(250);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(button(window.frame, row_id(250)), nullptr);
  EXPECT_EQ(list->indexOfChild(row), 250);
}

// The name of the control that has focus after Tab (or Shift+Tab) on it.
std::string after_tab(QWidget* from, bool forward = true) {
  QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab);
  QWidget* now = QApplication::focusWidget();
  return now ? now->objectName().toStdString() : std::string("(none)");
}

TEST(LazyList, TabWalksEveryRowInOrderBuildingTheNext) {
  LongWindow window;
  window.frame.activateWindow();
  ASSERT_TRUE(test_support::wait_with_events([&] { return window.frame.isActiveWindow(); }));
  const int first = built_rows(window.frame);
  button(window.frame, row_id(0))->setFocus(Qt::TabFocusReason);
  for (int index = 1; index <= first + 3; ++index) {
    ASSERT_EQ(after_tab(QApplication::focusWidget()), row_id(index));
  }
  EXPECT_EQ(after_tab(QApplication::focusWidget(), false), row_id(first + 2));
  // From the last row Tab leaves the list for what follows it.
  window.list().row(kRows - 1);
  button(window.frame, row_id(kRows - 1))->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(after_tab(QApplication::focusWidget()), "after");
}

// Regression: Shift+Tab from the control after the list went to the last
// row built with the page (the twelfth), not to the list's last row.
TEST(LazyList, ShiftTabFromAfterTheListLandsOnItsLastRow) {
  LongWindow window;
  window.frame.activateWindow();
  ASSERT_TRUE(test_support::wait_with_events([&] { return window.frame.isActiveWindow(); }));
  const auto back_from_after = [&] {
    QPushButton* after = button(window.frame, "after");
    after->setFocus(Qt::TabFocusReason);
    return after_tab(after, false);
  };
  EXPECT_EQ(back_from_after(), row_id(kRows - 1));
  EXPECT_EQ(after_tab(QApplication::focusWidget(), false), row_id(kRows - 2));
  EXPECT_EQ(after_tab(QApplication::focusWidget()), row_id(kRows - 1));
  EXPECT_EQ(after_tab(QApplication::focusWidget()), "after");

  // A newer tree makes other rows the last: a new one, then one that had
  // been built by scrolling to it.
  for (const int count : {kRows + 5, 101}) {
    window.list().row(static_cast<std::size_t>(count - 1));
    WidgetBox newer = long_page(count, nullptr);
    ReconcileCounts counts;
    ASSERT_TRUE(window.record->reconcile(*newer, counts));
    window.tree = std::move(newer);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(back_from_after(), row_id(count - 1)) << count << " rows";
    EXPECT_EQ(after_tab(QApplication::focusWidget(), false), row_id(count - 2)) << count;
  }
}

TEST(LazyList, AutomationPressesARowThatIsNotBuilt) {
  LongWindow window;
  ASSERT_EQ(button(window.frame, row_id(280)), nullptr);
  Automation automation([&]() -> Widget& { return *window.tree; }, [] {});
  ASSERT_TRUE(automation.press(row_id(280), 0).has_value());
  EXPECT_EQ(window.pressed, row_id(280));
}

TEST(LazyList, ANewerTreeKeepsTheBuiltRowsAndTheirWidgets) {
  LongWindow window;
  QPushButton* first = button(window.frame, row_id(0));
  ASSERT_NE(first, nullptr);
  const int built = built_rows(window.frame);
  // Same rows with a new status on the first: kept in place, text updated.
  WidgetBox newer = long_page(kRows, nullptr, "Out of paper");
  ReconcileCounts counts;
  ASSERT_TRUE(window.record->reconcile(*newer, counts));
  window.tree = std::move(newer);
  EXPECT_EQ(button(window.frame, row_id(0)), first);
  EXPECT_EQ(counts.built, 0u);
  EXPECT_EQ(built_rows(window.frame), built);
  // Rows built later come from the newer tree.
  window.list().row(200);
  std::string pressed;
  ASSERT_NE(button(window.frame, row_id(200)), nullptr);
  // Fewer rows: those past the end go, the rest stay.
  WidgetBox shorter = long_page(5, nullptr);
  ASSERT_TRUE(window.record->reconcile(*shorter, counts));
  window.tree = std::move(shorter);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.list().row_count(), 5u);
  EXPECT_EQ(button(window.frame, row_id(200)), nullptr);
  EXPECT_EQ(button(window.frame, row_id(0)), first);
}

}  // namespace
}  // namespace toolkit_qt::detail
