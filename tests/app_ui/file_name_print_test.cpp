// A document whose file name is not UTF-8 (a Latin-1 "caf\xe9.pdf") is
// picked by a script, previewed and printed: the window holds the name as
// its bytes, so the scheduler receives the file's own content, and the job
// carries a readable title.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_fixture.h"
#include "sample_documents.h"
#include "wait.h"

namespace app_ui {
namespace {

// The scheduler converts the document before the virtual printer sees it.
constexpr Seconds kPrintTimeout{120};

// Whether a job file the scheduler keeps in its spool holds exactly `bytes`.
bool spool_holds(const QByteArray& bytes) {
  const QDir spool(qEnvironmentVariable("VANTRY_SANDBOX_DIR") + "/spool");
  for (const QString& name : spool.entryList({"d*"}, QDir::Files)) {
    QFile job(spool.filePath(name));
    if (job.size() == bytes.size() && job.open(QIODevice::ReadOnly) && job.readAll() == bytes)
      return true;
  }
  return false;
}

class FileNamePrintTest : public AppFixture {
 protected:
  QTemporaryDir temporary_;
};

TEST_F(FileNamePrintTest, ALatin1NamedDocumentIsPreviewedAndPrintedFromItsOwnBytes) {
  // A stamp of this run's own tells its job and its line in the printer's
  // record apart from earlier runs'.
  const QByteArray stamp = QByteArray::number(QCoreApplication::applicationPid()) + "-" +
                           QByteArray::number(QDateTime::currentMSecsSinceEpoch());
  const QByteArray content = one_page_pdf("Caf " + stamp);
  const std::string folder = temporary_.path().toStdString();
  const std::string name = "caf\xe9-" + stamp.toStdString() + ".pdf";
  // Qt cannot list the name, so its temporary folder would keep the file.
  struct Removed {
    std::filesystem::path path;
    ~Removed() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } removed{folder + "/" + name};
  {
    std::ofstream file(removed.path, std::ios::binary);
    file.write(content.constData(), content.size());
    ASSERT_TRUE(file.good());
  }

  start_app();
  // The shell makes the name from its bytes: this process can hand a
  // program only names that are UTF-8.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SESSION_BUS_ADDRESS", app().bus_address());
  const Outcome picked =
      run_program("sh",
                  {"-c", "exec \"$0\" pick \"$1/$(printf 'caf\\351')-$2.pdf\"",
                   QStringLiteral(VANTRYCTL), temporary_.path(), QString::fromLatin1(stamp)},
                  environment, kPageDeadline);
  ASSERT_EQ(picked.exit_code, 0) << picked.errors.toStdString();
  ASSERT_TRUE(ctl_ok({"press", "vantry.print"}));
  QString page = wait_for("Card \"Selected document\"");
  // The preview reads the same file: it finds its one page.
  ASSERT_TRUE(app().wait_for_page_where(
      [](const QString& shown) { return shown.contains("1 page\""); }, kPageDeadline, &page))
      << "no preview picture:\n"
      << page.toStdString();

  ASSERT_TRUE(ctl_ok({"set", "vantry.print.printer", queue()}));
  wait_for("[vantry.print.submit]");
  ASSERT_TRUE(ctl_ok({"press", "vantry.print.submit"}));
  page = wait_for("Banner \"Document sent to printer\"", kPrintTimeout);
  EXPECT_TRUE(page.contains("Document was sent to " + queue_title() + ".")) << page.toStdString();

  EXPECT_TRUE(test_support::wait_until([&] { return spool_holds(content); }, kPrintTimeout,
                                       test_support::every(std::chrono::milliseconds(200))))
      << "no job in the scheduler's spool holds the document";
  // The title is the name with its Latin-1 byte shown as U+FFFD.
  const QString log =
      qEnvironmentVariable("VANTRY_SANDBOX_DIR") + "/printers/" + queue() + "/received.log";
  const QString title = QString::fromUtf8("caf\xef\xbf\xbd-") + stamp + ".pdf copies=1";
  QString record;
  test_support::wait_until(
      [&] {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) record = QString::fromUtf8(file.readAll());
        return record.contains(title);
      },
      kPrintTimeout, test_support::every(std::chrono::milliseconds(200)));
  EXPECT_TRUE(record.contains(title)) << log.toStdString() << " holds:\n" << record.toStdString();
}

}  // namespace
}  // namespace app_ui
