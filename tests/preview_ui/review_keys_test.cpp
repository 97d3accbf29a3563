// The review of scanned pages by keyboard and pointer, in a real window:
// Alt+Up and Alt+Down move the page, Delete removes it with an undo, the
// arrow keys move the crop frame, and a page dragged in the strip takes
// the place it is dropped on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "sample_window.h"
#include "widgets/crop_frame.h"
#include "widgets/drag_reorder.h"

namespace {

using preview_ui::SampleWindow;
using test_support::wait_with_events;

// Three pages with ids 1, 2 and 3, the second under review.
void three_pages(vantry::Vantry& root) {
  for (std::uint64_t id = 1; id <= 3; ++id) {
    auto page = vantry::preview::sample_scanned_page();
    page.id = id;
    root.pages.push_back(page);
  }
  root.page_index = 1;
  root.current_page = root.pages[1];
  root.show_scan_page();
}

std::vector<std::uint64_t> order(const vantry::Vantry& root) {
  std::vector<std::uint64_t> ids;
  for (const auto& page : root.pages) ids.push_back(page.id);
  return ids;
}

using Ids = std::vector<std::uint64_t>;

TEST(ReviewKeys, AltUpAndAltDownMoveThePage) {
  SampleWindow shown(three_pages);
  struct Step {
    Qt::Key key;
    Ids order;
    std::size_t selected;
  };
  for (const Step& step : {Step{Qt::Key_Up, {2, 1, 3}, 0}, Step{Qt::Key_Up, {2, 1, 3}, 0},
                           Step{Qt::Key_Down, {1, 2, 3}, 1}, Step{Qt::Key_Down, {1, 3, 2}, 2}}) {
    QTest::keyClick(&shown.window, step.key, Qt::AltModifier);
    EXPECT_TRUE(wait_with_events([&] { return order(*shown.root) == step.order; }))
        << "after Alt+" << (step.key == Qt::Key_Up ? "Up" : "Down");
    EXPECT_EQ(shown.root->page_index, step.selected);
  }
}

TEST(ReviewKeys, DeleteRemovesThePageAndUndoBringsItBack) {
  SampleWindow shown(three_pages);
  QTest::keyClick(&shown.window, Qt::Key_Delete);
  ASSERT_TRUE(wait_with_events([&] { return order(*shown.root) == Ids{1, 3}; }));
  ASSERT_TRUE(shown.root->notice.has_value());
  EXPECT_EQ(shown.root->notice->title, "Page 2 removed");
  QAbstractButton* undo = nullptr;
  ASSERT_TRUE(
      wait_with_events([&] { return (undo = shown.find<QAbstractButton>("vantry.notice.undo")); }));
  undo->click();
  EXPECT_TRUE(wait_with_events([&] { return order(*shown.root) == Ids{1, 2, 3}; }));
}

TEST(ReviewKeys, ArrowKeysMoveAndSizeTheCropFrame) {
  SampleWindow shown(three_pages);
  auto* frame = shown.find<toolkit_qt::detail::CropFrame>("vantry.scan.crop-frame");
  ASSERT_NE(frame, nullptr);
  frame->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(wait_with_events([&] { return frame->hasFocus(); }));
  // The whole page cannot move: first the frame is made smaller.
  for (int i = 0; i < 10; ++i) QTest::keyClick(frame, Qt::Key_Left, Qt::ShiftModifier);
  for (int i = 0; i < 10; ++i) QTest::keyClick(frame, Qt::Key_Up, Qt::ShiftModifier);
  for (int i = 0; i < 5; ++i) QTest::keyClick(frame, Qt::Key_Right);
  QTest::keyClick(frame, Qt::Key_Down, Qt::ControlModifier);
  const toolkit::CropSelection s = shown.root->crop_selection->get();
  EXPECT_NEAR(s.left, 0.05, 1e-9);
  EXPECT_NEAR(s.right, 0.95, 1e-9);
  EXPECT_NEAR(s.top, 0.1, 1e-9);
  EXPECT_NEAR(s.bottom, 1.0, 1e-9);
  // Alt+Up is the window's: the page moves, the frame does not.
  QTest::keyClick(frame, Qt::Key_Up, Qt::AltModifier);
  EXPECT_TRUE(wait_with_events([&] { return order(*shown.root) == Ids{2, 1, 3}; }));
}

TEST(ReviewStrip, APageDroppedOnAnotherTakesItsPlace) {
  SampleWindow shown(three_pages);
  auto* first = shown.find<QAbstractButton>("vantry.scan.page.1");
  ASSERT_NE(first, nullptr);
  QMimeData data;
  data.setData(
      toolkit_qt::detail::DragReorder::mime_type(),
      toolkit_qt::detail::DragReorder::drag_data("vantry.scan.pages", "vantry.scan.page.3"));
  // The drag enters the button before it drops there, as the pointer does.
  QDragEnterEvent enter(first->rect().center(), Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(first, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(first->rect().center()), Qt::MoveAction, &data, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(first, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(wait_with_events([&] { return order(*shown.root) == Ids{3, 1, 2}; }));
  EXPECT_EQ(shown.root->page_index, 0u);
  // Something else dropped there is refused and changes nothing.
  // The strip may have made its buttons anew for the new order: find it again.
  first = shown.find<QAbstractButton>("vantry.scan.page.1");
  ASSERT_NE(first, nullptr);
  QMimeData text;
  text.setText("vantry.scan.page.2");
  QDropEvent stray(QPointF(first->rect().center()), Qt::MoveAction, &text, Qt::LeftButton,
                   Qt::NoModifier);
  stray.ignore();
  QApplication::sendEvent(first, &stray);
  for (int round = 0; round < 6; ++round) QApplication::processEvents();
  EXPECT_EQ(order(*shown.root), (Ids{3, 1, 2}));
}

}  // namespace
