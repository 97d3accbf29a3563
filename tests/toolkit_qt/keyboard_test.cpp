// The window from the keyboard: Enter presses the focused button, focus
// follows page changes, and the usual shortcuts press the page's own
// controls (and nothing on a page without them).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>

#include "fake_root.h"
#include "focus_keeper.h"
#include "press_guard.h"
#include "shortcuts.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit_qt/host.h"
#include "wait_events.h"

namespace toolkit_qt {
namespace {

using testing::FakeRoot;

// Home: "demo.go" opens the detail page, then refresh and print buttons.
// Detail: the back button, which returns home, then one more button.
// Every press also sends what it did, so the test sees it.
toolkit::WidgetBox page(const std::string& name, toolkit::Sender<std::string> sender) {
  auto button = [&](const std::string& id, const std::string& label, const std::string& sends) {
    auto made = std::make_unique<toolkit::Button>(id, label);
    made->on_action([sender, sends] { sender.send(sends); });
    return made;
  };
  auto column = std::make_unique<toolkit::Column>();
  if (name == "form") {
    column->push(button("demo.back", "Back", "home"));
    column->push(std::make_unique<toolkit::Text>("Form", 28, toolkit::TextStyle::Heading));
    auto list = std::make_unique<toolkit::Dropdown>();
    list->with_id("demo.form.printer")
        .set_value_options({{"a", "First printer"}, {"b", "Second printer"}}, "a");
    list->on_change = [sender](const std::string& value) { sender.send("chose " + value); };
    column->push(std::move(list));
  } else if (name == "detail") {
    column->push(button("demo.back", "Back", "home"));
    column->push(std::make_unique<toolkit::Text>("Detail", 28, toolkit::TextStyle::Heading));
    column->push(button("demo.detail.other", "Other", "detail"));
  } else {
    column->push(std::make_unique<toolkit::Text>("Home", 28, toolkit::TextStyle::Heading));
    column->push(button("demo.first", "First", "home"));
    column->push(button("demo.go", "Go", "detail"));
    // Comes before the real refresh button: a shortcut must not take it.
    column->push(button("demo.device.open.refresh", "Open", "opened a printer named refresh"));
    column->push(button("demo.refresh", "Refresh", "home refreshed"));
    column->push(button("demo.print", "Print a document", "print"));
  }
  return column;
}

struct KeyboardFixture : ::testing::Test {
  KeyboardFixture() {
    auto owned = std::make_unique<FakeRoot>(nullptr, nullptr);
    root = owned.get();
    root->name_page = [](const std::string& message) -> std::string {
      if (message.starts_with("chose")) return "form";
      return message.starts_with("home") || message == "print" || message.starts_with("opened")
                 ? "home"
                 : message;
    };
    root->build_page = [sender = root->sender(), name = root->name_page](
                           const std::string& message) { return page(name(message), sender); };
    root->content = root->build_page("home");
    root->page = "home";
    window.resize(800, 600);
    host = std::make_unique<Host>(std::move(owned), window);
    new detail::EnterPresses(&window);
    new detail::FocusKeeper(*host);
    detail::install_shortcuts(window, [this] { return host->content(); });
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QPushButton* button(const QString& id) {
    return host->content() ? host->content()->findChild<QPushButton*>(id) : nullptr;
  }
  QString focused_id() {
    QWidget* focus = window.focusWidget();
    return focus ? focus->objectName() : QString();
  }
  // Sends the message and waits until its page is on show.
  bool after(const std::function<void()>& act, const std::string& message) {
    root->last_message.clear();
    act();
    return test_support::wait_with_events([&] { return root->last_message == message; });
  }

  QWidget window;
  FakeRoot* root = nullptr;
  std::unique_ptr<Host> host;
};

TEST_F(KeyboardFixture, EnterAndKeypadEnterPressTheFocusedButton) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Case& c :
       {Case{Qt::Key_Return, Qt::NoModifier}, Case{Qt::Key_Enter, Qt::KeypadModifier}}) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(test_support::wait_with_events([&] { return button("demo.refresh") != nullptr; }));
    button("demo.refresh")->setFocus();
    ASSERT_TRUE(button("demo.refresh")->hasFocus());
    EXPECT_TRUE(after([&] { QTest::keyClick(button("demo.refresh"), c.key, c.modifiers); },
                      "home refreshed"));
  }
}

TEST_F(KeyboardFixture, FocusGoesToTheNewPageAndBackToWhatLedAway) {
  ASSERT_TRUE(test_support::wait_with_events([&] { return focused_id() == "demo.first"; }))
      << "the first page starts at its first control, not " << focused_id().toStdString();
  button("demo.go")->setFocus();
  ASSERT_TRUE(after([&] { QTest::keyClick(button("demo.go"), Qt::Key_Return); }, "detail"));
  EXPECT_TRUE(test_support::wait_with_events([&] { return focused_id() == "demo.back"; }))
      << "the new page starts at its first control, not " << focused_id().toStdString();

  // A control that just appeared ignores keys for a moment (a key held too
  // long must not press it).
  ASSERT_TRUE(
      test_support::wait_with_events([&] { return !detail::press_guarded(button("demo.back")); }));
  ASSERT_TRUE(after([&] { QTest::keyClick(button("demo.back"), Qt::Key_Space); }, "home"));
  EXPECT_TRUE(test_support::wait_with_events([&] { return focused_id() == "demo.go"; }))
      << "returning focuses the control that led away, not " << focused_id().toStdString();

  // A rebuild of the same page keeps the focused control.
  button("demo.refresh")->setFocus();
  ASSERT_TRUE(after([&] { root->sender().send("home again"); }, "home again"));
  EXPECT_TRUE(test_support::wait_with_events([&] { return focused_id() == "demo.refresh"; }))
      << focused_id().toStdString();
}

TEST_F(KeyboardFixture, NoScrollingAreaIsATabStop) {
  const auto areas = host->content()->window()->findChildren<QAbstractScrollArea*>();
  ASSERT_FALSE(areas.isEmpty());
  for (QAbstractScrollArea* area : areas) EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
}

TEST_F(KeyboardFixture, ShortcutsPressThePagesOwnControl) {
  struct Case {
    const char* page;  // the message that shows the page
    QKeyCombination keys;
    const char* sent;  // what the pressed control sent; empty: nothing
  };
  const Case cases[] = {
      {"detail", Qt::Key_Escape, "home"},
      {"detail", Qt::ALT | Qt::Key_Left, "home"},
      {"home", Qt::Key_Escape, ""},  // no back button on this page
      {"home", Qt::Key_F5, "home refreshed"},
      {"home", Qt::CTRL | Qt::Key_R, "home refreshed"},
      {"home", Qt::CTRL | Qt::Key_P, "print"},
      {"detail", Qt::Key_F5, ""},  // nothing to refresh here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + QKeySequence(c.keys).toString().toStdString());
    ASSERT_TRUE(after([&] { root->sender().send(c.page); }, c.page));
    ASSERT_TRUE(test_support::wait_with_events([&] { return window.focusWidget() != nullptr; }));
    root->last_message.clear();
    const std::size_t renders = host->render_count();
    QTest::keyClick(&window, c.keys.key(), c.keys.keyboardModifiers());
    if (*c.sent) {
      EXPECT_TRUE(test_support::wait_with_events([&] { return root->last_message == c.sent; }))
          << root->last_message;
    } else {
      // A press would have been sent at once; let every posted event run.
      for (int round = 0; round < 5; ++round) QApplication::processEvents();
      EXPECT_EQ(root->last_message, "");
      EXPECT_EQ(host->render_count(), renders);
    }
  }
}

// Escape in an open dropdown list closes the list and leaves the page as
// it is (without a list open it goes back, as tested above).
TEST_F(KeyboardFixture, EscapeInAnOpenListClosesTheListOnly) {
  ASSERT_TRUE(after([&] { root->sender().send("form"); }, "form"));
  auto* list = host->content()->findChild<QComboBox*>("demo.form.printer");
  ASSERT_NE(list, nullptr);
  list->setFocus();
  list->showPopup();
  ASSERT_TRUE(
      test_support::wait_with_events([&] { return QApplication::activePopupWidget() != nullptr; }));
  root->last_message.clear();
  const std::size_t renders = host->render_count();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(
      test_support::wait_with_events([&] { return QApplication::activePopupWidget() == nullptr; }));
  for (int round = 0; round < 5; ++round) QApplication::processEvents();
  EXPECT_EQ(root->last_message, "");
  EXPECT_EQ(host->render_count(), renders);
  EXPECT_EQ(list->currentData().toString(), "a");
  EXPECT_NE(host->content()->findChild<QComboBox*>("demo.form.printer"), nullptr);
}

TEST_F(KeyboardFixture, ControlQClosesTheWindow) {
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(test_support::wait_with_events([&] { return !window.isVisible(); }));
}

TEST(ShortcutRoles, OnlyTheAppsOrThePagesOwnControlPlaysARole) {
  struct Case {
    const char* id;
    const char* role;
    bool plays;
  };
  const Case cases[] = {
      {"vantry.back", "back", true},
      {"vantry.refresh", "refresh", true},
      {"vantry.diagnostics.refresh", "refresh", true},
      {"vantry.print", "print", true},
      {"vantry.print.submit", "print", false},
      {"vantry.device.open.refresh", "refresh", false},  // a printer named "refresh"
      {"vantry.device.open.back", "back", false},
      {"vantry.backup", "back", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detail::plays_role(QString::fromLatin1(c.id), QString::fromLatin1(c.role)), c.plays)
        << c.id;
  }
}

}  // namespace
}  // namespace toolkit_qt
