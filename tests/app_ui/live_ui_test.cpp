// The window keeps itself current: what the scheduler learns shows without
// anyone pressing Refresh, and what happens while the user looks elsewhere
// reaches the desktop's notifications once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "app_fixture.h"
#include "background_program.h"
#include "page_text.h"

namespace app_ui {
namespace {

// Deadlines, not delays: a loaded two-core machine may take a while. The
// aim is two seconds; the deadline only says when to give up.
constexpr Seconds kLiveTimeout{60};

using LiveUiTest = AppFixture;

QString sandbox_folder() {
  return qEnvironmentVariable("VANTRY_SANDBOX_DIR",
                              QStringLiteral("/tmp/vantry-sandbox-%1").arg(getuid()));
}

TEST_F(LiveUiTest, ADocumentAndItsStateArriveWithoutRefresh) {
  start_app();
  ASSERT_EQ(app().ctl({"invoke", "vantry", "open-queue"}).exit_code, 0);
  QString page;
  ASSERT_TRUE(app().wait_for_page("Text \"Print queue\"", kLiveTimeout, &page));

  const Outcome job = sandbox({"job", queue(), "active", "30"});
  ASSERT_EQ(job.exit_code, 0) << job.errors.toStdString();
  QElapsedTimer since_sent;
  since_sent.start();
  // Its row names this test's printer; nobody pressed Refresh.
  ASSERT_TRUE(app().wait_for_page("\"" + queue_title() + " · ", kLiveTimeout, &page))
      << page.toStdString();
  std::printf("measured: a new document showed %lld ms after the scheduler took it\n",
              static_cast<long long>(since_sent.elapsed()));
  EXPECT_TRUE(page.contains("Text \"Print queue\"")) << "the page stayed where it was";

  // Pausing the printer behind the user's back: the row says why it waits.
  ASSERT_EQ(
      run_program("cupsdisable", {queue()}, QProcessEnvironment::systemEnvironment(), kLiveTimeout)
          .exit_code,
      0);
  EXPECT_TRUE(app().wait_for_page_where(
      [](const QString& shown) {
        return shown.contains("Waiting — printer paused") || shown.contains("Text \"Printing");
      },
      kLiveTimeout, &page))
      << page.toStdString();
  run_program("cancel", {"-a", queue()}, QProcessEnvironment::systemEnvironment(), kLiveTimeout);
}

// The sandbox's printer holds its job while out of paper, as a real one
// does; the scheduler then reports the condition as a warning for as long
// as it lasts (an idle virtual printer reports it only as "-report").
TEST_F(LiveUiTest, AnOutOfPaperPrinterIsCountedAndExplained) {
  start_app();
  const Outcome condition = sandbox({"condition", queue(), "media-empty"});
  ASSERT_EQ(condition.exit_code, 0) << condition.errors.toStdString();
  QString page;
  // The summary counts it: by name when it is the only one, else in a
  // count. The scheduler may stop the queue over the held job and drop the
  // keyword: it is then counted as paused, which is as true.
  EXPECT_TRUE(app().wait_for_page_where(
      [](const QString& shown) {
        return shown.contains(queue_title() + " needs attention") ||
               shown.contains(queue_title() + " is paused") ||
               shown.contains("printers need attention");
      },
      kLiveTimeout, &page))
      << page.toStdString();
  ASSERT_EQ(app().ctl({"invoke", printer_resource_id(), "open"}).exit_code, 0);
  EXPECT_TRUE(app().wait_for_page_where(
      [](const QString& shown) {
        return shown.contains("Text \"Out of paper — add paper\"") ||
               shown.contains("Text \"Paused\"");
      },
      kLiveTimeout, &page))
      << page.toStdString();
  sandbox({"condition", queue(), "none"});
  run_program("cupsenable", {queue()}, QProcessEnvironment::systemEnvironment(), kLiveTimeout);
}

// dbus-monitor on the window's own session bus sees every Notify call.
class NotifyMonitor {
 public:
  explicit NotifyMonitor(const QString& bus) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start("dbus-monitor", {"--address", bus, "interface='org.freedesktop.Notifications'"});
  }
  ~NotifyMonitor() {
    process_.kill();
    process_.waitForFinished(5000);
  }
  QString output() {
    process_.waitForReadyRead(100);
    seen_ += QString::fromUtf8(process_.readAll());
    return seen_;
  }

 private:
  QProcess process_;
  QString seen_;
};

TEST_F(LiveUiTest, ALowSupplyIsToldOnce) {
  start_app();
  NotifyMonitor monitor(app().bus_address());
  const QString markers = sandbox_folder() + "/printers/" + queue() + "/markers";
  QFile file(markers);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(
      "ATTR: marker-names='Black Toner' marker-colors=#000000 marker-types=toner "
      "marker-levels=4\n");
  file.close();
  const QString note = "Black Toner in " + queue_title() + " is at 4%.";
  const Outcome first = sandbox({"job", queue(), "complete"});
  ASSERT_EQ(first.exit_code, 0) << first.errors.toStdString();
  const bool told =
      test_support::wait_until([&] { return monitor.output().contains(note); }, kLiveTimeout);
  ASSERT_TRUE(told) << monitor.output().toStdString();

  // Another document keeps the supply low: once the window has seen it
  // finish, there was no second word.
  const Outcome second = sandbox({"job", queue(), "complete"});
  QFile::remove(markers);
  ASSERT_EQ(second.exit_code, 0) << second.errors.toStdString();
  const QString id = second.out.trimmed();
  EXPECT_TRUE(test_support::wait_until(
      [&] { return offers_action(job_resource_id(id), "cancel") == false; }, kLiveTimeout));
  EXPECT_EQ(monitor.output().count(note), 1) << monitor.output().toStdString();
}

}  // namespace
}  // namespace app_ui
