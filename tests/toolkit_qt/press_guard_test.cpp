/*
 * Tests a guard that holds back presses on controls stamped as having just appeared. The fixture
 * renders a two-step cancel page through a Host over a FakeRoot, which builds each new page from
 * the last message sent, so the first click arms and the button returns under the same id as
 * "Confirm cancel". The tests wait for the guard to lapse before any click meant to count. They
 * check three things: a click or key press straight after the swap is ignored, automation presses
 * pass at once, and stamping covers a control and its children but no other widget.
 */
#include "press_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "fake_root.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit_qt/automation.h"
#include "toolkit_qt/host.h"
#include "wait_events.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

// The queue's two-step cancel: "Cancel" arms, and "Confirm cancel" takes its
// place (same control id, same spot) and cancels.
struct CancelPage : ::testing::Test {
  // FakeRoot starts from the unarmed page and builds every later page from the message it
  // received. The raw pointer is taken before ownership moves into the Host.
  CancelPage() {
    auto owned = std::make_unique<testing::FakeRoot>(
        page(""), [this](const std::string& m) { return page(m); });
    root = owned.get();
    frame.resize(400, 300);
    host = std::make_unique<Host>(std::move(owned), frame);
    frame.show();
  }

  WidgetBox page(const std::string& message) {
    const bool armed = message == "armed";
    auto button = std::make_unique<Button>("job.cancel", armed ? "Confirm cancel" : "Cancel");
    // The unarmed press only sends "armed". The page changes when the host runs a cycle, not
    // inside the click.
    button->on_action([this, armed] {
      if (armed) {
        cancelled = true;
      } else {
        root->messages.sender.send("armed");
      }
    });
    auto column = std::make_unique<Column>();
    column->push(std::move(button));
    return column;
  }

  QPushButton* cancel_button() { return frame.findChild<QPushButton*>("job.cancel"); }

  QWidget frame;
  testing::FakeRoot* root = nullptr;
  std::unique_ptr<Host> host;
  bool cancelled = false;
};

TEST_F(CancelPage, ADoubleClickDoesNotConfirmWhatTheFirstClickArmed) {
  QPushButton* button = cancel_button();
  ASSERT_NE(button, nullptr);
  // Until the first button's guard lapses, the first click would be held back as well.
  ASSERT_TRUE(test_support::wait_with_events([&] { return !detail::press_guarded(button); }));
  QTest::mouseClick(button, Qt::LeftButton);
  // The cycle delivers "armed" and rebuilds the button as "Confirm cancel" under the same id,
  // freshly stamped, so it is guarded at once.
  host->run_cycle(UpdateReason::Input);  // what the loop does between the two clicks
  QPushButton* confirm = cancel_button();
  ASSERT_EQ(confirm->text(), "Confirm cancel");
  EXPECT_TRUE(detail::press_guarded(confirm));
  QTest::mouseClick(confirm, Qt::LeftButton);  // the double click's second click
  // A key press straight after the swap is held back just like the mouse click.
  QTest::keyClick(confirm, Qt::Key_Space);
  EXPECT_FALSE(cancelled);

  ASSERT_TRUE(test_support::wait_with_events([&] { return !detail::press_guarded(confirm); }));
  QTest::mouseClick(confirm, Qt::LeftButton);
  EXPECT_TRUE(cancelled);
}

TEST_F(CancelPage, AnAutomationPressIsNeverHeldBack) {
  Automation automation([this]() -> toolkit::Widget& { return host->root(); },
                        [this] { host->run_cycle(UpdateReason::Input); });
  ASSERT_TRUE(automation.press("job.cancel", 0));
  ASSERT_EQ(cancel_button()->text(), "Confirm cancel");
  // The control is still guarded against user input, yet the second automation press below goes
  // through at once.
  EXPECT_TRUE(detail::press_guarded(cancel_button()));
  ASSERT_TRUE(automation.press("job.cancel", 0));
  EXPECT_TRUE(cancelled);
}

TEST(PressGuard, OnlyStampedControlsAndTheirPartsAreGuarded) {
  QWidget control;
  auto* part = new QWidget(&control);
  QWidget plain;
  // -1 marks a widget that was never stamped. A child of an unstamped control is not guarded
  // either.
  EXPECT_EQ(detail::appeared_at(control), -1);
  EXPECT_FALSE(detail::press_guarded(part));
  detail::mark_appeared(control);
  EXPECT_GE(detail::appeared_at(control), 0);
  EXPECT_TRUE(detail::press_guarded(&control));
  EXPECT_TRUE(detail::press_guarded(part));
  EXPECT_FALSE(detail::press_guarded(&plain));
}

}  // namespace
}  // namespace toolkit_qt
