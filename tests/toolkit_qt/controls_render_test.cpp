/*
 * Renders toolkit controls into Qt widgets and checks how they map. A control's id becomes the
 * widget's object name, its label becomes the accessible name, and its style becomes a dynamic
 * property for the style sheet. Widget events write into the bound State cells. A widget follows a
 * cell written elsewhere only after refresh_bound_values(), and a refused write puts the stored
 * value back on screen. The crop tests call the detail helpers directly, using worked coordinates
 * for normalising a frame and for hit-testing its handles.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "sample_pages.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit_qt/render.h"
#include "widgets/crop_frame.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

// Looks up a descendant by object name, which render takes from a control's id, and returns null
// when no child of type T has that name.
template <typename T = QWidget>
T* named(QWidget& root, const std::string& name) {
  return root.findChild<T*>(QString::fromStdString(name));
}

TEST(ControlRender, ObjectNameIsTheControlIdAndAccessibleNameTheLabel) {
  testing::SampleStates states;
  auto page = testing::gallery_page(states, [](const std::string&) {});
  auto widget = render(*page);
  const std::vector<std::pair<std::string, QString>> cases = {
      {"sample.add", "Add printer"},
      {"sample.print", "Print a document"},
      {"sample.resolution.select", "Resolution"},
      {"sample.copies", "Number of copies"},
      {"sample.printer", "Printer"},
      {"sample.device.open.Photo Inkjet", "Open"},
  };
  for (const auto& [id, accessible] : cases) {
    QWidget* control = named(*widget, id);
    ASSERT_NE(control, nullptr) << id;
    EXPECT_EQ(control->accessibleName(), accessible) << id;
  }
  // The progress bar is found by its type rather than by a name, then checked by its accessible
  // label alone.
  auto* bar = widget->findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->accessibleName(), "Current document progress");
}

TEST(ControlRender, ButtonShowsItsLabelStyleAndIcon) {
  Button plain("vantry.add", "Print & scan");
  Button labelled("vantry.back", "Vantry");
  labelled.accessible_label = "Back to the dashboard";
  labelled.icon = Icon::kBack;
  labelled.style = ButtonStyle::Primary;
  auto plain_widget = render(plain);
  auto labelled_widget = render(labelled);
  auto* first = qobject_cast<QPushButton*>(plain_widget.get());
  auto* second = qobject_cast<QPushButton*>(labelled_widget.get());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->text(), "Print && scan");  // shown as a single '&', not a shortcut
  EXPECT_EQ(first->accessibleName(), "Print & scan");
  EXPECT_TRUE(first->icon().isNull());
  // A button with no style set is tagged "secondary" for the style sheet, and one set to Primary
  // is tagged "primary".
  EXPECT_EQ(first->property("vantryStyle").toString(), "secondary");
  EXPECT_EQ(second->accessibleName(), "Back to the dashboard");
  EXPECT_FALSE(second->icon().isNull());
  EXPECT_EQ(second->property("vantryStyle").toString(), "primary");
}

TEST(ControlRender, ClickRunsTheHandlerEvenAfterTheTreeIsGone) {
  int presses = 0;
  auto button = std::make_unique<Button>("vantry.refresh", "Refresh");
  button->on_action([&presses] { ++presses; });
  auto widget = render(*button);
  auto* push = qobject_cast<QPushButton*>(widget.get());
  ASSERT_NE(push, nullptr);
  push->click();
  EXPECT_EQ(presses, 1);
  button.reset();  // the page was replaced; the old widgets may still get a click
  // The widget kept its own copy of the handler, so the click still runs it after the Button is
  // destroyed.
  push->click();
  EXPECT_EQ(presses, 2);
  Button without_action("vantry.help", "Connection help");
  auto quiet = render(without_action);
  qobject_cast<QPushButton*>(quiet.get())->click();  // carries only its id
}

TEST(ControlRender, SegmentClickWritesTheIndexAndFollowsOtherWriters) {
  auto state = LocalState<std::size_t>::create(1);
  ToggleGroup group("vantry.scan.color.select", {"Colour", "Grey", "Text"}, state);
  auto widget = render(group);
  auto segments = widget->findChildren<QPushButton*>();
  ASSERT_EQ(segments.size(), 3);
  // The state starts at 1, so the middle segment is the one checked at first.
  EXPECT_TRUE(segments[1]->isChecked());
  segments[2]->click();
  EXPECT_EQ(state->get(), 2u);
  EXPECT_TRUE(segments[2]->isChecked());

  ASSERT_TRUE(group.select(0));  // as automation would
  // Writing through the group does not repaint yet: the segment checked before stays checked until
  // bound values are refreshed.
  EXPECT_TRUE(segments[2]->isChecked());
  refresh_bound_values();
  EXPECT_TRUE(segments[0]->isChecked());
  EXPECT_EQ(segments[0]->accessibleName(), "Colour");
}

TEST(ControlRender, SwitchAndNumberFieldWriteTheirStates) {
  auto on = LocalState<bool>::create(false);
  auto copies = LocalState<double>::create(3.0);
  auto toggle = Toggle::from_state(on, "Print on both sides");
  auto input = NumberInput::from_state(copies);
  input->with_id("vantry.print.copies").with_range(1, 99);
  auto toggle_widget = render(*toggle);
  auto input_widget = render(*input);
  auto* check = qobject_cast<QCheckBox*>(toggle_widget.get());
  auto* spin = qobject_cast<QDoubleSpinBox*>(input_widget.get());
  ASSERT_TRUE(check && spin);
  EXPECT_EQ(check->accessibleName(), "Print on both sides");
  EXPECT_EQ(spin->value(), 3.0);
  EXPECT_EQ(spin->minimum(), 1.0);
  EXPECT_EQ(spin->maximum(), 99.0);
  check->click();
  EXPECT_TRUE(on->get());
  // setValue makes the spin box emit its change signal, which writes the new value into the copies
  // cell.
  spin->setValue(7);
  EXPECT_EQ(copies->get(), 7.0);
  copies->set(12.0);
  refresh_bound_values();
  EXPECT_EQ(spin->value(), 12.0);
  EXPECT_EQ(copies->get(), 12.0);  // showing a value does not write it back
}

TEST(ControlRender, RefusedWriteShowsTheStoredValueAgain) {
  auto on = LocalState<bool>::create(false);
  // The cell refuses every publication, so the click's write fails and the checkbox is put back to
  // the stored false.
  on->authorize_publication = [] { return false; };
  auto toggle = Toggle::from_state(on, "Print on both sides");
  auto widget = render(*toggle);
  auto* check = qobject_cast<QCheckBox*>(widget.get());
  check->click();
  EXPECT_FALSE(on->get());
  EXPECT_FALSE(check->isChecked());
}

TEST(ControlRender, DropdownStartsOnItsPlaceholderAndReportsTheChoice) {
  auto chosen = LocalState<std::string>::create("");
  std::vector<std::string> changes;
  Dropdown dropdown;
  dropdown.with_id("vantry.print.printer").with_placeholder("Choose a printer");
  dropdown.set_value_options({{"office", "Office Laser"}, {"photo", "Photo Inkjet"}}, std::nullopt);
  dropdown.publish_local_state(chosen);
  dropdown.on_change = [&changes](const std::string& value) { changes.push_back(value); };
  auto widget = render(dropdown);
  auto* combo = qobject_cast<QComboBox*>(widget.get());
  ASSERT_NE(combo, nullptr);
  // No option was preselected (nullopt), so the combo starts at index -1, and at that index Qt
  // shows the placeholder text.
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->placeholderText(), "Choose a printer");
  combo->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. Emitting it
  // by hand stands in for that pick and triggers both the state write and on_change.
  emit combo->activated(1);
  EXPECT_EQ(chosen->get(), "photo");
  EXPECT_EQ(changes, std::vector<std::string>{"photo"});

  // Sets the same options again with "office" preselected, so a fresh render starts on that
  // option's label.
  dropdown.set_value_options(dropdown.options, "office");
  auto preselected = render(dropdown);
  EXPECT_EQ(qobject_cast<QComboBox*>(preselected.get())->currentText(), "Office Laser");
}

TEST(CropRender, DraggingTheFrameWritesTheSelection) {
  auto selection = LocalState<CropSelection>::create({});
  auto pixels = std::make_shared<const std::vector<std::uint8_t>>(100 * 100 * 4, 200);
  ImageCropEditor editor(pixels, 100, 100, selection);
  auto widget = render(editor);
  widget->resize(216, 216);  // an 8-pixel margin leaves a 200 x 200 page
  widget->show();
  // Drag the top-left corner a quarter of the page inwards.
  QTest::mousePress(widget.get(), Qt::LeftButton, {}, QPoint(8, 8));
  QTest::mouseMove(widget.get(), QPoint(58, 58));
  QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, QPoint(58, 58));
  // The corner moves 50 px into a 200 px page, so left and top become 50 / 200 = 0.25, while right
  // and bottom keep the full page at 1.0.
  const CropSelection result = selection->get();
  EXPECT_NEAR(result.left, 0.25, 0.02);
  EXPECT_NEAR(result.top, 0.25, 0.02);
  EXPECT_EQ(result.right, 1.0);
  EXPECT_EQ(result.bottom, 1.0);
}

TEST(CropFrame, NormalizedKeepsFramesInsideThePageAndOrdered) {
  struct Case {
    CropSelection in;
    CropSelection out;
  };
  const double nan = std::nan("");
  // Edges outside the page are clamped to 0..1, and swapped edges are put back in order. A
  // zero-size frame grows to 0.05 wide and high; at the far corner it grows inwards instead, so 1
  // becomes 0.95..1. NaN edges fall back to the whole page.
  const std::vector<Case> cases = {
      {{0, 0, 1, 1}, {0, 0, 1, 1}},
      {{-0.5, -1, 2, 3}, {0, 0, 1, 1}},
      {{0.8, 0.9, 0.2, 0.1}, {0.2, 0.1, 0.8, 0.9}},
      {{0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.55, 0.55}},
      {{1, 1, 1, 1}, {0.95, 0.95, 1, 1}},
      {{nan, nan, nan, nan}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    const CropSelection got = detail::normalized(c.in);
    EXPECT_NEAR(got.left, c.out.left, 1e-9);
    EXPECT_NEAR(got.top, c.out.top, 1e-9);
    EXPECT_NEAR(got.right, c.out.right, 1e-9);
    EXPECT_NEAR(got.bottom, c.out.bottom, 1e-9);
  }
}

// Each handle takes the pointer within 12 px of it: a hit area of 24 px.
TEST(CropFrame, HandlesTakeThePointerWithinTwelvePixels) {
  using detail::kBottom;
  using detail::kLeft;
  using detail::kMove;
  using detail::kNone;
  using detail::kRight;
  using detail::kTop;
  // frame spans x 100..300 and y 100..400. narrow is only 10 px wide, so the reach zones of its
  // two side edges overlap.
  const QRectF frame(QPointF(100, 100), QPointF(300, 400));
  const QRectF narrow(QPointF(100, 100), QPointF(110, 400));
  struct Case {
    const char* label;
    // Held as a reference, so each case names one of the two rectangles above without copying it.
    const QRectF& frame;
    QPointF at;
    int grip;
  };
  for (const Case& c : {
           Case{"on the left edge", frame, {100, 250}, kLeft},
           Case{"12 px outside the left edge", frame, {88, 250}, kLeft},
           Case{"13 px outside the left edge", frame, {87, 250}, kNone},
           Case{"12 px inside the right edge", frame, {288, 250}, kRight},
           Case{"13 px inside the right edge", frame, {287, 250}, kMove},
           Case{"top left corner", frame, {95, 92}, kLeft | kTop},
           Case{"bottom right corner, outside", frame, {311, 411}, kRight | kBottom},
           Case{"middle", frame, {200, 250}, kMove},
           Case{"beyond the corner's reach", frame, {87, 87}, kNone},
           Case{"narrow frame, nearer its left", narrow, {103, 250}, kLeft},
           Case{"narrow frame, nearer its right", narrow, {108, 250}, kRight},
       }) {
    // With a 12 px reach, x = 88 is taken by the left edge and x = 87 is not. x = 287 lies 13 px
    // inside the right edge, so it falls to the body and moves the frame. (95, 92) is near both
    // the left and top edges and takes both, while (87, 87) is 13 px from each and takes neither.
    // On the narrow frame both edges reach every point, and the nearer one wins: 103 is 3 px from
    // the left, 108 is 2 px from the right.
    EXPECT_EQ(detail::grip_at(c.frame, c.at, 12.0), c.grip) << c.label;
  }
}

}  // namespace
}  // namespace toolkit_qt
