// A window killed while it scans its third page leaves the first two on
// disk byte for byte, and the next start offers them back.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "app_session.h"
#include "environment.h"
#include "wait.h"

namespace app_ui {
namespace {

constexpr Seconds kPageTimeout{240};

QByteArray file_bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CrashRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty()) VANTRY_SKIP_WITHOUT("no sandbox");
    ASSERT_TRUE(folder_.isValid());
    // Our own state folder, and a test scanner of our own that reads a
    // small white page slowly, so that the kill lands mid-scan.
    QDir(folder_.path()).mkpath("sane");
    QFile dll(folder_.filePath("sane/dll.conf"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.write("test\n");
    dll.close();
    QFile conf(folder_.filePath("sane/test.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(
        "test-picture \"Solid white\"\nbr_x 100.0\nbr_y 140.0\nread-delay true\n"
        "read-delay-duration 20000\nread-limit true\nread-limit-size 4096\n");
    conf.close();
    ::setenv("SANE_CONFIG_DIR", qPrintable(folder_.filePath("sane")), 1);
    ::setenv("XDG_STATE_HOME", qPrintable(folder_.filePath("state")), 1);
    session_ = folder_.filePath("state/vantry/session");
  }

  bool press(AppSession& app, const QString& id) { return app.ctl({"press", id}).exit_code == 0; }

  // Scans one more page and waits until its text was read.
  bool scan(AppSession& app, int number) {
    if (!press(app, "vantry.scan.start")) return false;
    const QString n = QString::number(number);
    if (!app.wait_for_page("Page " + n + " of " + n, kPageTimeout)) return false;
    return app.wait_for_page_where(
        [](const QString& page) { return !page.contains("Recognizing"); }, kPageTimeout);
  }

  QTemporaryDir folder_;
  QString session_;
};

TEST_F(CrashRecovery, AKillDuringTheThirdScanLeavesTheFirstTwoRecoverable) {
  QByteArray first_image, second_image;
  {
    AppSession app;
    ASSERT_TRUE(app.start(kPageTimeout)) << "the window did not start";
    ASSERT_TRUE(press(app, "vantry.scan.open"));
    ASSERT_TRUE(app.wait_for_page("Scan a document", kPageTimeout));
    ASSERT_TRUE(scan(app, 1));
    ASSERT_TRUE(press(app, "vantry.scan.again"));
    ASSERT_TRUE(scan(app, 2));
    // The pages are written beside the window's work; wait for both.
    ASSERT_TRUE(test_support::wait_until(
        [&] {
          return file_bytes(session_ + "/order.json") == "{\"pages\":[1,2]}" &&
                 QFile::exists(session_ + "/page-2.json");
        },
        kPageTimeout));
    first_image = file_bytes(session_ + "/page-1.image");
    second_image = file_bytes(session_ + "/page-2.image");
    // The scanner's picture as it gave it: colour, or grey where an earlier
    // run left the grey mode chosen.
    ASSERT_TRUE(first_image.startsWith("P6") || first_image.startsWith("P5"));
    ASSERT_TRUE(press(app, "vantry.scan.again"));
    ASSERT_TRUE(press(app, "vantry.scan.start"));
    ASSERT_TRUE(app.wait_for_page("Scanning page 3", kPageTimeout));
    ::kill(static_cast<pid_t>(app.pid()), SIGKILL);
  }
  EXPECT_EQ(file_bytes(session_ + "/order.json"), "{\"pages\":[1,2]}");
  EXPECT_EQ(file_bytes(session_ + "/page-1.image"), first_image);
  EXPECT_EQ(file_bytes(session_ + "/page-2.image"), second_image);

  AppSession again;
  ASSERT_TRUE(again.start(kPageTimeout)) << "the window did not start after the crash";
  ASSERT_TRUE(again.wait_for_page("Recover 2 scanned pages", kPageTimeout));
  ASSERT_TRUE(press(again, "vantry.scan.recover"));
  QString page;
  ASSERT_TRUE(again.wait_for_page("Page 1 of 2", kPageTimeout, &page)) << page.toStdString();
  EXPECT_TRUE(page.contains("Recovered 2 scanned pages")) << page.toStdString();
  EXPECT_TRUE(page.contains("No text was found on this page.")) << page.toStdString();
}

}  // namespace
}  // namespace app_ui
