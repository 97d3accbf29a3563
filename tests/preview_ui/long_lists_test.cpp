// The queue and the history of a busy print server, in a real window: the
// window builds the rows it shows, while automation and the keyboard still
// reach every document.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "lazy_list.h"
#include "model/refresh.h"
#include "sample_window.h"
#include "surface/vantry.h"
#include "toolkit_qt/automation.h"

namespace {

using preview_ui::SampleWindow;
using printing::JobState;
using printing::PrintJob;
using toolkit_qt::detail::LazyList;

// Ids run from "queue-1" to "queue-count", counting from 1, so a history id lines up with
// repeat_id(number). Every job has 3 pages and the same given state.
std::vector<PrintJob> documents(std::size_t count, JobState state, const std::string& queue) {
  std::vector<PrintJob> jobs;
  for (std::size_t index = 1; index <= count; ++index) {
    PrintJob job;
    job.id = queue + "-" + std::to_string(index);
    job.title = "Report " + std::to_string(index) + ".pdf";
    job.printer = queue;
    job.owner = "sam";
    job.submitted = "today";
    job.page_total = 3;
    job.state = state;
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// A server with a full queue and a full history (of canceled documents,
// which can be sent again from either page).
void busy_server(vantry::Vantry& root) {
  // Pending jobs on "Office" come first, then canceled jobs on "Lab". Together they replace
  // whatever documents the snapshot held.
  auto jobs = documents(vantry::kActiveListed, JobState::pending, "Office");
  auto ended = documents(vantry::kHistoryListed, JobState::canceled, "Lab");
  jobs.insert(jobs.end(), ended.begin(), ended.end());
  root.snapshot->documents = std::move(jobs);
}

// This is the object name of the control that sends the history document "Lab-number" again.
std::string repeat_id(std::size_t number) {
  return "vantry.history.repeat.Lab-" + std::to_string(number);
}

QWidget* focused() { return QApplication::focusWidget(); }

TEST(LongLists, HistoryBuildsTheRowsInViewAndTabAndAutomationReachEveryOne) {
  SampleWindow shown(
      [](vantry::Vantry& root) {
        busy_server(root);
        root.show_history();
      },
      1280);
  const std::size_t last = vantry::kHistoryListed;
  // Only rows in view are built: the first has a widget, while row last-5 has none yet.
  EXPECT_NE(shown.find<QAbstractButton>(repeat_id(1).c_str()), nullptr);
  EXPECT_EQ(shown.find<QAbstractButton>(repeat_id(last - 5).c_str()), nullptr);

  toolkit_qt::Automation automation([&]() -> toolkit::Widget& { return shown.host->root(); },
                                    [] {});
  // Automation still lists row last-5 in its text, though no widget was built for it.
  EXPECT_NE(automation.show().find(repeat_id(last - 5)), std::string::npos);

  shown.find<QAbstractButton>(repeat_id(1).c_str())->setFocus(Qt::TabFocusReason);
  // Each Tab must land on the next row's repeat control, so rows are built as focus reaches them,
  // all the way to the last.
  for (std::size_t number = 2; number <= last; ++number) {
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName().toStdString(), repeat_id(number));
  }
  // This walks back from last-1 to last-3. The count is unsigned, which needs last of at least 4.
  for (std::size_t number = last - 1; number >= last - 3; --number) {
    QTest::keyClick(focused(), Qt::Key_Backtab);
    ASSERT_EQ(focused()->objectName().toStdString(), repeat_id(number));
  }
}

TEST(LongLists, ShiftTabFromTheFinishedDocumentsLandsOnTheLastDocumentOnItsWay) {
  SampleWindow shown(
      [](vantry::Vantry& root) {
        busy_server(root);
        root.show_queue();
      },
      1280);
  // The queue page holds exactly two lazy lists, taken as waiting first and finished second.
  const auto lists = shown.host->content()->findChildren<LazyList*>();
  ASSERT_EQ(lists.size(), 2u);
  LazyList& waiting = *lists[0];
  LazyList& finished = *lists[1];
  ASSERT_EQ(waiting.row_count(), vantry::kActiveListed);
  // The waiting list counts every pending document but has not built row kActiveListed-5.
  EXPECT_EQ(waiting.built_row(vantry::kActiveListed - 5), nullptr);

  QWidget* first_finished = finished.row(0)->findChild<QAbstractButton*>();
  ASSERT_NE(first_finished, nullptr);
  first_finished->setFocus(Qt::TabFocusReason);
  // Backtab from the first finished row has to leave that list and build the last waiting row to
  // hold the focus.
  QTest::keyClick(focused(), Qt::Key_Backtab);
  QWidget* last_waiting = waiting.built_row(vantry::kActiveListed - 1);
  ASSERT_NE(last_waiting, nullptr);
  EXPECT_TRUE(last_waiting->isAncestorOf(focused()));
  // And on, a row at a time, through rows not built before.
  QTest::keyClick(focused(), Qt::Key_Backtab);
  // After two more Backtab presses, the focus is expected inside row kActiveListed-2, which was
  // not built before.
  QTest::keyClick(focused(), Qt::Key_Backtab);
  QWidget* before = waiting.built_row(vantry::kActiveListed - 2);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(before->isAncestorOf(focused()));
}

}  // namespace
