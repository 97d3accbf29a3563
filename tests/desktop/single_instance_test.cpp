// The window program as a desktop application on a session bus of the
// test's own: one instance per desktop, and a start through the bus.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "environment.h"
#include "private_bus.h"

namespace desktop_test {
namespace {

constexpr const char* kAppId = "org.vantry.Vantry";

QProcessEnvironment window_environment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.remove("VANTRY_APP_ID");
  return environment;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"dbus-daemon", "dbus-monitor", "dbus-send"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty())
        VANTRY_SKIP_WITHOUT(std::string(tool) + " is not installed");
    }
  }

  void TearDown() override {
    if (first_.state() == QProcess::NotRunning) return;
    first_.kill();
    first_.waitForFinished(10000);
  }

  bool answers() { return bus_.run(VANTRYCTL, {"show"}).exit_code == 0; }

  PrivateBus bus_;
  QProcess first_;
};

TEST_F(SingleInstanceTest, ASecondStartActivatesTheFirstWindowAndExits0) {
  ASSERT_TRUE(bus_.start({}, window_environment()));
  first_.setProcessEnvironment(bus_.client_environment());
  first_.start(VANTRY_APP, {});
  ASSERT_TRUE(test_support::wait_with_events([this] { return answers(); }, kWaitLimit))
      << "the first window never answered";
  BusMonitor monitor;
  ASSERT_TRUE(monitor.start(bus_, "type='method_call',interface='org.freedesktop.Application'"));

  const Outcome second = bus_.run(VANTRY_APP, {});
  EXPECT_EQ(second.exit_code, 0) << second.errors.toStdString();
  EXPECT_TRUE(test_support::wait_with_events([&monitor] { return monitor.saw("member=Activate"); },
                                             kWaitLimit))
      << monitor.output().toStdString();
  EXPECT_TRUE(monitor.saw("path=/org/vantry/Vantry")) << monitor.output().toStdString();
  EXPECT_EQ(first_.state(), QProcess::Running);
  EXPECT_EQ(bus_.owner_pid(kAppId), first_.processId());

  // A screenshot is a tool beside the window, not a second start of it.
  const QString picture = QDir(bus_.folder()).filePath("beside.png");
  const Outcome screenshot = bus_.run(VANTRY_APP, {"--screenshot", picture});
  EXPECT_EQ(screenshot.exit_code, 0) << screenshot.errors.toStdString();
  EXPECT_TRUE(QFile::exists(picture));
  EXPECT_TRUE(answers());
}

// A start from a terminal without a display (over ssh, say) hands over to
// the running window before it needs one, instead of aborting.
TEST_F(SingleInstanceTest, ASecondStartWithoutADisplayStillHandsOver) {
  ASSERT_TRUE(bus_.start({}, window_environment()));
  first_.setProcessEnvironment(bus_.client_environment());
  first_.start(VANTRY_APP, {});
  ASSERT_TRUE(test_support::wait_with_events([this] { return answers(); }, kWaitLimit))
      << "the first window never answered";
  BusMonitor monitor;
  ASSERT_TRUE(monitor.start(bus_, "type='method_call',interface='org.freedesktop.Application'"));

  QProcessEnvironment headless = bus_.client_environment();
  headless.insert("QT_QPA_PLATFORM", "xcb");
  headless.remove("DISPLAY");
  headless.remove("WAYLAND_DISPLAY");
  const Outcome second = bus_.run_in(headless, VANTRY_APP, {});
  EXPECT_EQ(second.exit_code, 0) << second.errors.toStdString();
  EXPECT_TRUE(test_support::wait_with_events([&monitor] { return monitor.saw("member=Activate"); },
                                             kWaitLimit))
      << monitor.output().toStdString();
  EXPECT_EQ(first_.state(), QProcess::Running);
  EXPECT_TRUE(answers());
}

// Installs into a folder of the test's own and starts a bus whose service
// folder is the installed one, as a desktop session would have it.
class BusActivationTest : public SingleInstanceTest {
 protected:
  void SetUp() override {
    SingleInstanceTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(prefix_.isValid());
    QProcess install;
    install.start(CMAKE_COMMAND, {"--install", VANTRY_BUILD_DIR, "--prefix", prefix_.path()});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    ASSERT_TRUE(bus_.start(prefix_.filePath("share/dbus-1/services"), window_environment()));
  }

  void TearDown() override {
    if (const qint64 pid = bus_.owner_pid(kAppId); pid > 0)
      ::kill(static_cast<pid_t>(pid), SIGKILL);
    SingleInstanceTest::TearDown();
  }

  QTemporaryDir prefix_;
};

TEST_F(BusActivationTest, AClientCallStartsTheInstalledWindow) {
  ASSERT_EQ(bus_.owner_pid(kAppId), 0);
  const Outcome page = bus_.run(VANTRYCTL, {"show"});
  ASSERT_EQ(page.exit_code, 0) << page.errors.toStdString();
  EXPECT_TRUE(page.out.contains("Vantry")) << page.out.toStdString();
  const qint64 pid = bus_.owner_pid(kAppId);
  ASSERT_GT(pid, 0);
  const QString started = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
  EXPECT_EQ(started, QDir(prefix_.path()).filePath("bin/vantry"));
}

}  // namespace
}  // namespace desktop_test
