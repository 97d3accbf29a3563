// The Changed signal's source: it looks at the page only after a cycle that
// rebuilt it or wrote a value cell it shows, and announces only what changed.
#include "change_signals.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "fake_root.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit/local_state.h"
#include "toolkit_qt/host.h"

namespace toolkit_qt {
namespace {

using testing::FakeRoot;

// A page of one line of text and a switch bound to `on`.
toolkit::WidgetBox page(const std::string& text, const toolkit::State<bool>& on) {
  auto column = std::make_unique<toolkit::Column>();
  column->push(std::make_unique<toolkit::Text>(text, 14));
  column->push(toolkit::Toggle::from_state(on, "Two-sided"));
  return column;
}

// Builds a FakeRoot whose first page reads "first" and whose rebuilds make a page from the sent
// text, with both pages bound to the same `on` cell. The Host takes ownership of the root, so
// `root` is only a non-owning pointer kept for sending messages. The ChangeSignals listener does
// nothing but count announcements in `announced`.
struct ChangeSignalsFixture : ::testing::Test {
  ChangeSignalsFixture() {
    auto owned = std::make_unique<FakeRoot>(
        page("first", on), [this](const std::string& text) { return page(text, on); });
    root = owned.get();
    host = std::make_unique<Host>(std::move(owned), frame);
    changes = std::make_unique<detail::ChangeSignals>(
        *host, [this](const detail::PageSummary&) { ++announced; });
  }

  void cycle(toolkit::UpdateReason reason = toolkit::UpdateReason::Idle) {
    host->run_cycle(reason);
  }

  toolkit::State<bool> on = toolkit::LocalState<bool>::create(false);
  QWidget frame;
  FakeRoot* root = nullptr;
  std::unique_ptr<Host> host;
  std::unique_ptr<detail::ChangeSignals> changes;
  int announced = 0;
};

TEST_F(ChangeSignalsFixture, CyclesThatChangeNothingNeverReadThePage) {
  for (auto reason :
       {toolkit::UpdateReason::Idle, toolkit::UpdateReason::Input, toolkit::UpdateReason::Wake}) {
    cycle(reason);
  }
  // An Idle, an Input and a Wake cycle each run with no message and no written cell, and none of
  // them reads the page.
  EXPECT_EQ(changes->pages_read(), 0u);
  EXPECT_EQ(announced, 0);
}

TEST_F(ChangeSignalsFixture, ANewPageIsAnnouncedOnce) {
  root->messages.sender.send("second");
  cycle(toolkit::UpdateReason::Wake);
  // The second, idle cycle rebuilds nothing, so the read count stays at one rather than two.
  cycle();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(changes->pages_read(), 1u);
}

TEST_F(ChangeSignalsFixture, ARebuildThatShowsTheSameIsReadButNotAnnounced) {
  root->messages.sender.send("first");
  cycle(toolkit::UpdateReason::Wake);
  // The rebuild forces one read, but the page shows the same thing it showed before, so nothing is
  // sent.
  EXPECT_EQ(changes->pages_read(), 1u);
  EXPECT_EQ(announced, 0);
}

TEST_F(ChangeSignalsFixture, AValueCellWrittenWithoutARebuildIsAnnounced) {
  const auto renders = host->render_count();
  ASSERT_TRUE(on->set(true));
  cycle(toolkit::UpdateReason::Wake);
  // Writing the cell does not rebuild the page, since the render count is unchanged, yet the
  // listener still reads the page and announces it once.
  EXPECT_EQ(host->render_count(), renders);
  EXPECT_EQ(announced, 1);
  // A later idle cycle with no new write finds nothing changed.
  cycle();
  EXPECT_EQ(announced, 1);
}

}  // namespace
}  // namespace toolkit_qt
