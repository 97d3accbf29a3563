// The real window while the sandbox's scheduler is stopped, killed or loses
// a queue, and with a queue whose name is not UTF-8. These tests stop the
// scheduler every other test shares, so they run on their own (RUN_SERIAL).
#include <gtest/gtest.h>
#include <signal.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>

#include "app_fixture.h"
#include "page_text.h"
#include "wait.h"

namespace app_ui {
namespace {

// Every list call of a refresh may run into its time limit first.
constexpr Seconds kRefreshTimeout{90};
constexpr Seconds kNoticeTimeout{90};

constexpr const char* kCardDetail =
    "Vantry couldn't get printers or documents right now. Your saved devices and documents have "
    "not been removed.";

// The sandbox's own scheduler, by the pid in its folder, never another one.
pid_t scheduler_pid() {
  QFile file(qEnvironmentVariable("VANTRY_SANDBOX_DIR") + "/run/cupsd.pid");
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return static_cast<pid_t>(file.readAll().trimmed().toLongLong());
}

Outcome shell(const QString& script) {
  return run_program("sh", {"-c", script}, QProcessEnvironment::systemEnvironment(), kToolTimeout);
}

bool scheduler_answers() { return shell("lpstat -r").out.contains("scheduler is running"); }

// Whatever the test did to the scheduler, it runs and answers again when the
// test ends, also when an assertion ended it early.
class SchedulerBack {
 public:
  ~SchedulerBack() {
    if (const pid_t pid = scheduler_pid(); pid > 0) kill(pid, SIGCONT);
    sandbox({"scheduler", "start"});
    if (!test_support::wait_until(scheduler_answers, kToolTimeout))
      ADD_FAILURE() << "the scheduler is not back";
  }
};

int thread_count(qint64 pid) {
  return static_cast<int>(QDir(QStringLiteral("/proc/%1/task").arg(pid))
                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                              .size());
}

class PrintSystemFaults : public AppFixture {
 protected:
  void refresh_until(const QString& text, QString* page) {
    ASSERT_EQ(app().ctl({"invoke", "vantry", "refresh"}).exit_code, 0);
    ASSERT_TRUE(app().wait_for_page(text, kRefreshTimeout, page)) << page->toStdString();
  }

  // A refresh after the scheduler came back shows the printers again.
  void expect_recovery() {
    QString page;
    refresh_until("[vantry.device.open.Office_Laser]", &page);
    EXPECT_FALSE(page.contains(kCardDetail)) << page.toStdString();
  }
};

TEST_F(PrintSystemFaults, StoppedSchedulerGivesTheCardAndTheNextRefreshRecovers) {
  start_app();
  SchedulerBack back;
  const pid_t pid = scheduler_pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  QString page;
  refresh_until(kCardDetail, &page);
  EXPECT_TRUE(page.contains("\"Some device information couldn't be checked\""))
      << page.toStdString();
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  expect_recovery();
}

TEST_F(PrintSystemFaults, SchedulerKilledDuringARefreshGivesTheCardAndComesBack) {
  start_app();
  SchedulerBack back;
  const pid_t pid = scheduler_pid();
  ASSERT_GT(pid, 0);
  // Stopped first, so the refresh is surely waiting on it when it dies.
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_EQ(app().ctl({"invoke", "vantry", "refresh"}).exit_code, 0);
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  QString page;
  ASSERT_TRUE(app().wait_for_page(kCardDetail, kRefreshTimeout, &page)) << page.toStdString();
  // The script starts no scheduler while the old pid still exists.
  ASSERT_TRUE(test_support::wait_until([pid] { return kill(pid, 0) != 0; }, kToolTimeout));
  ASSERT_EQ(sandbox({"scheduler", "start"}).exit_code, 0);
  ASSERT_TRUE(test_support::wait_until(scheduler_answers, kToolTimeout));
  expect_recovery();
}

TEST_F(PrintSystemFaults, APrinterThatDisappearsWhileShown) {
  start_app();
  ASSERT_EQ(app().ctl({"invoke", printer_resource_id(), "open"}).exit_code, 0);
  QString page;
  ASSERT_TRUE(
      app().wait_for_page("[vantry.device.enabled] \"Pause printer\"", kNoticeTimeout, &page))
      << page.toStdString();
  ASSERT_EQ(shell("lpadmin -x " + queue()).exit_code, 0);

  ASSERT_EQ(app().ctl({"press", "vantry.device.enabled"}).exit_code, 0);
  ASSERT_TRUE(app().wait_for_page("\"Could not pause printer\"", kNoticeTimeout, &page))
      << page.toStdString();
  // The refresh after the operation no longer lists it; opening it by name
  // is accepted and changes nothing.
  ASSERT_TRUE(test_support::wait_until(
      [&] { return offers_action(printer_resource_id(), "open") == std::nullopt; },
      kRefreshTimeout));
  const QString payload = QStringLiteral("\"device\\u0000%1\"").arg(queue());
  EXPECT_EQ(app().ctl({"operation", "2", "vantry.operation", payload}).exit_code, 0);
  EXPECT_FALSE(app().ctl({"show"}).out.contains("[vantry.device.enabled]"));
}

// cupsd itself aborts when it hands a queue name that is not UTF-8 to D-Bus
// (colour management registers every queue there), as libdbus treats the
// bad argument as fatal. The scheduler restarted with that check not fatal
// keeps running; it is restarted as usual when the test ends.
class TolerantScheduler {
 public:
  TolerantScheduler() {
    sandbox({"scheduler", "stop"});
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_FATAL_WARNINGS", "0");
    started_ = run_program(QStringLiteral(VANTRY_SANDBOX_SCRIPT), {"scheduler", "start"},
                           environment, kToolTimeout)
                       .exit_code == 0 &&
               test_support::wait_until(scheduler_answers, kToolTimeout);
  }
  ~TolerantScheduler() {
    sandbox({"scheduler", "stop"});
    sandbox({"scheduler", "start"});
    if (!test_support::wait_until(scheduler_answers, kToolTimeout))
      ADD_FAILURE() << "the scheduler is not back";
  }
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

// A queue added by another program with a Latin-1 name: listed, and paused
// and resumed through the input automation lists for it.
TEST_F(PrintSystemFaults, ALatin1QueueIsListedAndPausedThroughAutomation) {
  const Outcome printer = sandbox({"printer", queue() + "_latin1", "--no-queue"});
  ASSERT_EQ(printer.exit_code, 0) << printer.errors.toStdString();
  TolerantScheduler tolerant;
  ASSERT_TRUE(tolerant.started());
  const QString name = "\"$(printf 'T_ui_Caf\\351')\"";
  const QString added = "lpadmin -p " + name + " -E -m everywhere -v " + printer.out.trimmed();
  ASSERT_EQ(shell(added).exit_code, 0) << added.toStdString();
  struct Remove {
    QString name;
    ~Remove() { shell("lpadmin -x " + name); }
  } remove{name};

  start_app();
  const QString id = "vantry.printer." + QString::fromLatin1(QByteArray("T_ui_Caf\xe9").toHex());
  ASSERT_TRUE(test_support::wait_until(
      [&] { return offers_action(id, "toggle-enabled").has_value(); }, kRefreshTimeout));
  const Outcome pause = app().ctl({"invoke", id, "toggle-enabled"});
  ASSERT_EQ(pause.exit_code, 0) << pause.errors.toStdString();
  QString page;
  ASSERT_TRUE(app().wait_for_page("\"Printer paused\"", kNoticeTimeout, &page))
      << page.toStdString();
  EXPECT_TRUE(shell("lpstat -p " + name).out.contains("disabled"));
  // The refresh after the pause offers resume, which reaches the same queue.
  ASSERT_TRUE(test_support::wait_until(
      [&] {
        const auto listing = app().ctl({"resources", "--json"}).out;
        return listing.contains("\\u0000T_ui_Caf%E9") && listing.contains("\"resume");
      },
      kRefreshTimeout));
  EXPECT_EQ(app().ctl({"invoke", id, "toggle-enabled"}).exit_code, 0);
  EXPECT_TRUE(app().wait_for_page("\"Printer resumed\"", kNoticeTimeout, &page))
      << page.toStdString();
  EXPECT_TRUE(test_support::wait_until(
      [&] { return !shell("lpstat -p " + name).out.contains("disabled"); }, kNoticeTimeout));
}

// The reproducer: with the scheduler hung, 300 pause and resume requests
// made 300 blocked threads. Now a few wait on it and the rest queue.
TEST_F(PrintSystemFaults, ThreadsStayBoundedWhileTheSchedulerHangs) {
  start_app();
  const qint64 window = app().pid();
  ASSERT_GT(window, 0);
  const int before = thread_count(window);
  SchedulerBack back;
  const pid_t pid = scheduler_pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  // Straight over the bus: 300 vantryctl processes would take minutes on a
  // loaded machine.
  QDBusConnection bus = QDBusConnection::connectToBus(app().bus_address(), "faults");
  ASSERT_TRUE(bus.isConnected());
  int most = before;
  for (int index = 0; index < 300; ++index) {
    const QString payload =
        QStringLiteral("\"%1\\u0000%2\"").arg(index % 2 == 0 ? "pause" : "resume", queue());
    auto call = QDBusMessage::createMethodCall("org.vantry.Vantry", "/org/vantry/Automation",
                                               "org.vantry.Automation1", "InvokeResourceOperation");
    call << 1 << QString("vantry.operation") << payload;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 60000);
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage)
        << index << ": " << reply.errorMessage().toStdString();
    if (index % 20 == 19) most = std::max(most, thread_count(window));
  }
  most = std::max(most, thread_count(window));
  std::printf("window threads: %d before, at most %d with the scheduler hung\n", before, most);
  RecordProperty("threads_before", before);
  RecordProperty("threads_while_hung", most);
  // One refresh and four operations wait on the scheduler; a picker or a
  // preview thread may come and go beside them.
  EXPECT_LE(most, before + 5 + 2);
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_EQ(app().ctl({"show"}).exit_code, 0) << "the window must still answer";
}

}  // namespace
}  // namespace app_ui
