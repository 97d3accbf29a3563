// Automation clients that follow the window instead of polling it: the
// Changed signal after a press, the summary a press answers with, and
// `vantryctl wait`. Driven against the toolkit's demo program.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

#include "environment.h"
#include "private_bus.h"

namespace desktop_test {

namespace {

// The demo window gets this id through both VANTRY_APP_ID and VANTRY_DEMO_APP_ID, and it is the
// service name the signal test subscribes to, so the window's signals and the test's subscription
// meet on one name.
constexpr const char* kTestAppId = "org.vantry.ChangeSignalTest";

}  // namespace

// Keeps every Changed signal the window sends.
class ChangeLog : public QObject {
  Q_OBJECT

 public:
  struct Change {
    QString page;
    QString notice_title;
  };
  std::vector<Change> changes;

 public slots:
  // The last two signal arguments are dropped. Changes are appended in the order they arrive, so
  // back() is the newest.
  void changed(const QString& page, const QString& notice_title, const QString&, bool) {
    changes.push_back({page, notice_title});
  }
};

namespace {

class ChangeSignalTest : public ::testing::Test {
 protected:
  // The order matters: the bus starts first with the offscreen platform and the test id, the
  // window then inherits the bus's client environment, and no test begins until "show" reports the
  // demo page text, so no press reaches a window that is still starting.
  void SetUp() override {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
      VANTRY_SKIP_WITHOUT("dbus-daemon is not installed");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("VANTRY_APP_ID", kTestAppId);
    environment.insert("VANTRY_DEMO_APP_ID", kTestAppId);
    ASSERT_TRUE(bus_.start({}, environment));
    window_.setProcessEnvironment(bus_.client_environment());
    window_.start(VANTRY_DEMO_APP, {});
    ASSERT_TRUE(test_support::wait_with_events(
        [this] { return ctl({"show"}).out.contains("Printing now"); }, kWaitLimit))
        << "the demo window never showed its page";
  }

  void TearDown() override {
    if (window_.state() == QProcess::NotRunning) return;
    window_.kill();
    window_.waitForFinished(10000);
  }

  // Every vantryctl call runs with the private bus as its session bus, so it reaches the demo
  // window and not a window on the desktop.
  Outcome ctl(const QStringList& arguments) { return bus_.run(VANTRYCTL, arguments); }

  PrivateBus bus_;
  QProcess window_;
};

TEST_F(ChangeSignalTest, AChangeSignalFollowsAPressThatChangesThePage) {
  // A named connection of its own, subscribed before the press so that the signal the press causes
  // cannot be missed; the same name is dropped at the end of the test.
  QDBusConnection client = QDBusConnection::connectToBus(bus_.address(), "change-log");
  ASSERT_TRUE(client.isConnected());
  ChangeLog log;
  ASSERT_TRUE(client.connect(kTestAppId, "/org/vantry/Automation", "org.vantry.Automation1",
                             "Changed", &log, SLOT(changed(QString, QString, QString, bool))));

  // With --json the press answers with a summary object. The test checks only that the keys are
  // there and that "working" is a boolean, not what values they hold.
  const Outcome pressed = ctl({"--json", "press", "sample.refresh"});
  ASSERT_EQ(pressed.exit_code, 0) << pressed.errors.toStdString();
  const QJsonObject summary = QJsonDocument::fromJson(pressed.out.toUtf8()).object();
  EXPECT_TRUE(summary.contains("page")) << pressed.out.toStdString();
  EXPECT_TRUE(summary.contains("notice")) << pressed.out.toStdString();
  EXPECT_TRUE(summary.value("working").isBool()) << pressed.out.toStdString();

  // The signal can arrive after the press command has returned, so the test waits up to kWaitLimit
  // for the log to fill.
  EXPECT_TRUE(test_support::wait_with_events([&log] { return !log.changes.empty(); }, kWaitLimit))
      << "no Changed signal came";
  ASSERT_FALSE(log.changes.empty());
  // The newest signal and the press's summary have to agree on the page the press left behind.
  EXPECT_EQ(log.changes.back().page, summary.value("page").toString());
  QDBusConnection::disconnectFromBus("change-log");
}

TEST_F(ChangeSignalTest, ShowAndResourcesOfferJson) {
  // --json is given after the subcommand here and before it on the resources call, so both
  // positions are covered.
  const Outcome page = ctl({"show", "--json"});
  ASSERT_EQ(page.exit_code, 0) << page.errors.toStdString();
  const QJsonObject object = QJsonDocument::fromJson(page.out.toUtf8()).object();
  EXPECT_TRUE(object.value("text").toString().contains("Printing now")) << page.out.toStdString();
  EXPECT_TRUE(object.contains("page"));
  const Outcome resources = ctl({"--json", "resources"});
  ASSERT_EQ(resources.exit_code, 0);
  EXPECT_TRUE(QJsonDocument::fromJson(resources.out.toUtf8()).isArray());
}

TEST_F(ChangeSignalTest, WaitReturnsOnceTheTextShows) {
  BusMonitor monitor;
  // The monitor prints only Show calls, so "member=Show" in its output means the wait process has
  // taken its first look at the page.
  ASSERT_TRUE(monitor.start(bus_, "type='method_call',member='Show'"));
  QProcess waiting;
  waiting.setProcessEnvironment(bus_.client_environment());
  // A 600-second timeout is far longer than kWaitLimit, so if wait ends within the test's limit,
  // it ended because it saw the text, not because time ran out.
  waiting.start(VANTRYCTL, {"wait", "Last: pressed sample.refresh", "--timeout", "600"});
  ASSERT_TRUE(waiting.waitForStarted(30000));
  // The wait listens for changes before its first look at the page, so once
  // that look went out, the press below can only reach it as a signal.
  ASSERT_TRUE(test_support::wait_with_events([&monitor] { return monitor.saw("member=Show"); },
                                             kWaitLimit));
  // Still running at this point means the text was not on the page at the first look.
  EXPECT_EQ(waiting.state(), QProcess::Running);
  ASSERT_EQ(ctl({"press", "sample.refresh"}).exit_code, 0);
  EXPECT_TRUE(test_support::wait_with_events(
      [&] { return waiting.state() == QProcess::NotRunning; }, kWaitLimit))
      << "wait kept waiting after the text showed";
  EXPECT_EQ(waiting.exitCode(), 0) << waiting.readAllStandardError().toStdString();
}

TEST_F(ChangeSignalTest, WaitFailsWhenTheTimeRunsOutOrTheLineIsWrong) {
  struct Case {
    QStringList arguments;
    int exit_code;
    QString text;
  };
  // Exit code 1 is expected when time runs out or no window owns the name, and 2 for usage errors:
  // missing TEXT, or a timeout that is not a number or is negative. The case that succeeds expects
  // empty text, which any errors output contains.
  const std::vector<Case> cases = {
      {{"wait", "Nothing shows this", "--timeout", "0.5"}, 1, "did not appear within 0.5 seconds"},
      {{"wait", "Printing now", "--timeout", "5"}, 0, ""},
      {{"wait"}, 2, "wait needs TEXT"},
      {{"wait", "x", "--timeout", "soon"}, 2, "number of seconds"},
      {{"wait", "x", "--timeout", "-1"}, 2, "number of seconds"},
      {{"--app-id", "org.vantry.Absent", "wait", "x"}, 1, "Vantry is not running"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = ctl(c.arguments);
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(outcome.errors.contains(c.text)) << outcome.errors.toStdString();
  }
}

}  // namespace
}  // namespace desktop_test

#include "change_signal_test.moc"
