/*
 * Tests for Host drive a FakeRoot whose pages are built from the messages it receives. They check
 * when Host renders again, and how messages sent in bursts or from another thread reach the screen
 * without input. They also check that a rebuild of the same page keeps its Qt widgets, focus and
 * scroll position, while a different page id is built whole. Some tests call run_cycle directly;
 * others let the event loop run through wait_with_events until a condition holds.
 */
#include "toolkit_qt/host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <chrono>
#include <functional>
#include <thread>

#include "fake_root.h"
#include "sample_pages.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "wait_events.h"

namespace toolkit_qt {
namespace {

using testing::FakeRoot;

toolkit::WidgetBox text_page(const std::string& text) {
  return std::make_unique<toolkit::Text>(text, 14);
}

// Searches every descendant QLabel for an exact text match.
bool shows(QWidget* content, const QString& text) {
  for (QLabel* label : content->findChildren<QLabel*>()) {
    if (label->text() == text) return true;
  }
  return false;
}

struct HostFixture : ::testing::Test {
  HostFixture() {
    // The raw pointer is taken before ownership moves to Host. It stays valid while host lives,
    // and host is declared after frame, so it is destroyed first.
    auto owned = std::make_unique<FakeRoot>(text_page("first"), text_page);
    root = owned.get();
    host = std::make_unique<Host>(std::move(owned), frame);
  }
  QWidget frame;
  FakeRoot* root = nullptr;
  std::unique_ptr<Host> host;
};

TEST_F(HostFixture, RendersOnlyWhenTheStructureChanged) {
  // Construction renders once. The test expects Input and Idle cycles without a message to leave
  // the count at 1.
  EXPECT_EQ(host->render_count(), 1u);
  EXPECT_TRUE(shows(host->content(), "first"));
  host->run_cycle(toolkit::UpdateReason::Input);
  host->run_cycle(toolkit::UpdateReason::Idle);
  EXPECT_EQ(host->render_count(), 1u);

  root->messages.sender.send("second");
  // One message gives one more render: 2.
  host->run_cycle(toolkit::UpdateReason::Wake);
  EXPECT_EQ(host->render_count(), 2u);
  EXPECT_TRUE(shows(host->content(), "second"));
  EXPECT_FALSE(shows(host->content(), "first"));
}

TEST_F(HostFixture, ASendFromAnotherThreadIsShownWithoutInput) {
  // join makes sure the message is queued before waiting, and nothing calls run_cycle, so the host
  // has to wake itself.
  std::thread([sender = root->sender()] { sender.send("from the background"); }).join();
  ASSERT_TRUE(test_support::wait_with_events([&] { return host->render_count() == 2; }));
  EXPECT_TRUE(shows(host->content(), "from the background"));
}

TEST_F(HostFixture, EveryQueuedMessageIsTakenOnePerUpdate) {
  for (const char* text : {"one", "two", "three"}) root->messages.sender.send(text);
  ASSERT_TRUE(test_support::wait_with_events([&] { return root->last_message == "three"; }));
  // 4 is the first render plus one for each message, since FakeRoot takes one message per update.
  EXPECT_EQ(host->render_count(), 4u);
  EXPECT_TRUE(shows(host->content(), "three"));
}

TEST_F(HostFixture, PollsWhileTheRootWaitsForAResult) {
  // waiting makes needs_idle_sync true. The wait then expects at least five more updates with no
  // message or input.
  root->waiting = true;  // as when an update starts a refresh
  host->run_cycle(toolkit::UpdateReason::Input);
  const int before = root->updates;
  ASSERT_TRUE(test_support::wait_with_events([&] { return root->updates >= before + 5; }));
}

TEST(Host, BoundControlsFollowTheirStatesWithoutARerender) {
  testing::SampleStates states;
  std::vector<std::string> presses;
  QWidget frame;
  auto report = [&presses](const std::string& what) { presses.push_back(what); };
  auto owned = std::make_unique<FakeRoot>(testing::gallery_page(states, report), text_page);
  Host host(std::move(owned), frame);
  // Setting index 2 must check the third button of the group while render_count stays 1, so the
  // state reaches the control without a rebuild.
  states.resolution->set(2);  // as automation would, through the state alone
  ASSERT_TRUE(test_support::wait_with_events([&] {
    auto* group = host.content()->findChild<QWidget*>("sample.resolution.select");
    return group && group->findChildren<QPushButton*>().at(2)->isChecked();
  }));
  EXPECT_EQ(host.render_count(), 1u);

  auto* refresh = host.content()->findChild<QPushButton*>("sample.refresh");
  ASSERT_NE(refresh, nullptr);
  // The button's action calls the report callback with its id.
  refresh->click();
  EXPECT_EQ(presses, std::vector<std::string>{"sample.refresh"});
}

TEST(Host, ARebuildOfTheSamePageKeepsItsScrollPosition) {
  testing::SampleStates states;
  QWidget frame;
  // The size is chosen so the gallery overflows. The assertion that the maximum is over 300 makes
  // setValue(300) a real scroll.
  frame.resize(600, 400);
  auto page = [&](const std::string&) {
    return testing::gallery_page(states, [](const std::string&) {});
  };
  auto owned = std::make_unique<FakeRoot>(page(""), page);
  FakeRoot* root = owned.get();
  Host host(std::move(owned), frame);
  frame.show();
  QApplication::processEvents();
  // The page's scrolling area may be the content itself.
  auto scroll_area = [&host] {
    auto* self = qobject_cast<QScrollArea*>(host.content());
    return self ? self : host.content()->findChild<QScrollArea*>();
  };
  auto* area = scroll_area();
  ASSERT_NE(area, nullptr);
  ASSERT_GT(area->verticalScrollBar()->maximum(), 300);
  area->verticalScrollBar()->setValue(300);

  root->messages.sender.send("again");
  ASSERT_TRUE(test_support::wait_with_events([&] { return host.render_count() == 2; }));
  QApplication::processEvents();
  auto* fresh = scroll_area();
  // The same pointer shows the area was reused rather than rebuilt.
  EXPECT_EQ(fresh, area);  // kept, not built anew
  EXPECT_EQ(fresh->verticalScrollBar()->value(), 300);
}

TEST(Host, ARebuildOfTheSamePageKeepsItsWidgetsAndFocus) {
  testing::SampleStates states;
  QWidget frame;
  auto page = [&](const std::string& message) {
    return testing::gallery_page(
        states, [](const std::string&) {}, message);
  };
  auto owned = std::make_unique<FakeRoot>(page(""), page);
  FakeRoot* root = owned.get();
  Host host(std::move(owned), frame);
  frame.show();
  // The first render is always built whole.
  EXPECT_TRUE(host.last_changes().whole);
  QWidget* content = host.content();
  auto* refresh = content->findChild<QPushButton*>("sample.refresh");
  ASSERT_NE(refresh, nullptr);
  refresh->setFocus();

  // name_page is unset, so both messages keep the same page id and must be applied as a change
  // rather than a whole build.
  for (const char* message : {"", "a note below the page"}) {
    root->messages.sender.send(message);
    host.run_cycle(toolkit::UpdateReason::Wake);
    EXPECT_FALSE(host.last_changes().whole) << message;
    EXPECT_EQ(host.content(), content) << message;
    EXPECT_EQ(content->findChild<QPushButton*>("sample.refresh"), refresh) << message;
    EXPECT_EQ(frame.focusWidget(), refresh) << message;
  }
  // 3 is the first render plus the two messages.
  EXPECT_EQ(host.render_count(), 3u);
}

// Pages are told apart by the root's page id, not by what they say: two
// pages under the same heading are two pages.
TEST(Host, AnotherPageIsBuiltWholeAndStartsAtTheTop) {
  auto page = [](const std::string& line) -> toolkit::WidgetBox {
    auto column = std::make_unique<toolkit::Column>();
    column->push(std::make_unique<toolkit::Text>("Printers", 24, toolkit::TextStyle::Heading));
    column->push(std::make_unique<toolkit::Text>(line));
    return column;
  };
  QWidget frame;
  auto owned = std::make_unique<FakeRoot>(page("first"), page);
  FakeRoot* root = owned.get();
  root->page = "first";
  // The page id follows the message, so "second" is another page even though the heading is the
  // same.
  root->name_page = [](const std::string& message) { return message; };
  Host host(std::move(owned), frame);
  QWidget* first = host.content();
  EXPECT_EQ(host.shown_page(), "first");

  root->messages.sender.send("second");
  host.run_cycle(toolkit::UpdateReason::Wake);
  EXPECT_TRUE(host.last_changes().whole);
  EXPECT_NE(host.content(), first);
  EXPECT_EQ(host.shown_page(), "second");
  EXPECT_TRUE(shows(host.content(), "second"));
}

}  // namespace
}  // namespace toolkit_qt
