// The scan and print pages of the real window, driven only through
// vantryctl against the sandbox: two pages from the SANE test scanner,
// reordered, turned and read again; a PDF picked, previewed and sent with
// two copies on both sides, as the virtual printer's own record shows. The
// pages met on the way, and the preview states of both pages at both window
// sizes, are captured to $VANTRY_SHOTS_DIR when it is set (to be looked at),
// else to a temporary folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app_fixture.h"
#include "page_text.h"
#include "sample_documents.h"
#include "wait.h"

namespace app_ui {
namespace {

// A scan runs tesseract on an A4 page; on a loaded two-core machine that
// alone has taken over ten seconds.
constexpr Seconds kRecognitionTimeout{240};
// The scheduler converts the document before the virtual printer sees it.
constexpr Seconds kPrintTimeout{120};

// The SANE test backend's only device, as the window names it.
constexpr const char* kTestScanner = "Noname frontend-tester";
// The test scanner's picture is a colour pattern without any text.
constexpr const char* kNoText = "Text \"No text was found on this page.\"";

QString shots_folder(const QTemporaryDir& fallback) {
  const QString chosen = qEnvironmentVariable("VANTRY_SHOTS_DIR");
  return chosen.isEmpty() ? fallback.path() : chosen;
}

// Polls the file until it holds `text`; returns what it held last.
QString wait_for_file_text(const QString& path, const QString& text, Seconds timeout) {
  QString held;
  test_support::wait_until(
      [&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) held = QString::fromUtf8(file.readAll());
        return held.contains(text);
      },
      timeout, test_support::every(std::chrono::milliseconds(200)));
  return held;
}

// The occurrence of the button with `control_id` labelled `label`.
std::optional<int> occurrence_labelled(const QString& page, const QString& control_id,
                                       const QString& label) {
  for (int occurrence = 0;; ++occurrence) {
    const auto shown = button_label(page, control_id, occurrence);
    if (!shown) return std::nullopt;
    if (*shown == label) return occurrence;
  }
}

class ScanPrintTest : public AppFixture {
 protected:
  void SetUp() override {
    // Scan choices remembered by an earlier run would change what the
    // page offers first: each test starts without them.
    saved_config_ = qEnvironmentVariable("XDG_CONFIG_HOME");
    had_config_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    ::setenv("XDG_CONFIG_HOME", qPrintable(temporary_.filePath("config")), 1);
    AppFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_ = shots_folder(temporary_);
    ASSERT_TRUE(QDir().mkpath(folder_));
  }

  void shot(const QString& name) {
    const QString path = QDir(folder_).filePath(name + ".png");
    ASSERT_TRUE(ctl_ok({"screenshot", path}));
    EXPECT_EQ(QImage(path).size(), QSize(1280, 800)) << path.toStdString();
  }

  void select_choices(const std::vector<std::pair<QString, int>>& choices) {
    for (const auto& [control, index] : choices)
      ASSERT_TRUE(ctl_ok({"select", control, QString::number(index)}));
  }

  // Presses "Scan page" and waits for the review of page `count` of `count`.
  QString scan_page(int count, const QString& shot_while_scanning = {}) {
    if (!ctl_ok({"press", "vantry.scan.start"})) return {};
    if (!shot_while_scanning.isEmpty()) {
      shot(shot_while_scanning);
      // Pages only move on from scanning, so the picture showed it when
      // the page still does after it was taken.
      if (!app().ctl({"show"}).out.contains("Scanning page")) {
        std::printf("note: the scan ended before %s was captured\n",
                    qPrintable(shot_while_scanning));
      }
    }
    const QString total = QString::number(count);
    wait_for("Text \"Page " + total + " of " + total + "\"", kRecognitionTimeout);
    // The page shows at once; its text is read beside it.
    QString page;
    EXPECT_TRUE(app().wait_for_page_where(
        [](const QString& shown) { return !shown.contains("Recognizing text"); },
        kRecognitionTimeout, &page))
        << page.toStdString();
    return page;
  }

  void TearDown() override {
    if (had_config_)
      ::setenv("XDG_CONFIG_HOME", qPrintable(saved_config_), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    AppFixture::TearDown();
  }

  QTemporaryDir temporary_;
  QString folder_;
  QString saved_config_;
  bool had_config_ = false;
};

TEST_F(ScanPrintTest, TwoScannedPagesAreReorderedTurnedAndReadAgain) {
  start_app();
  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.open"}));
  QString page = wait_for("Text \"Scan a document\"");
  // Opening chooses the first scanner; pressing its button chooses it again.
  const QString selected = QString("Selected: ") + kTestScanner;
  auto scanner = occurrence_labelled(page, "vantry.scan.device", kTestScanner);
  if (!scanner) scanner = occurrence_labelled(page, "vantry.scan.device", selected);
  ASSERT_TRUE(scanner) << "no button for the test scanner:\n" << page.toStdString();
  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.device", "--occurrence", QString::number(*scanner)}));
  page = wait_for("[vantry.scan.device] \"" + selected + "\"");

  // The choices become the test scanner's own once it said what it
  // offers: 1 to 1200 dpi, Gray and Color, Flatbed and its feeder.
  page = wait_for("\"1200 dpi\"");
  // 300 dpi, Grayscale, German instead of English.
  select_choices({{"vantry.scan.resolution", 4}, {"vantry.scan.color", 0}});
  ASSERT_TRUE(ctl_ok({"set", "vantry.scan.language.add", "deu"}));
  wait_for("[vantry.scan.language.remove.eng]");
  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.language.remove.eng"}));
  page = wait_for("Text \"German\"");
  for (const char* shown :
       {"ToggleGroup [vantry.scan.resolution] \"75 dpi\" \"100 dpi\" \"150 dpi\" \"200 dpi\" "
        "\"300 dpi\" \"400 dpi\" \"600 dpi\" \"1200 dpi\" (selected 4)",
        "ToggleGroup [vantry.scan.color] \"Grayscale\" \"Color\" (selected 0)",
        "ToggleGroup [vantry.scan.source] \"Flatbed\" \"Feeder\" (selected 0)",
        "Text \"No pages captured yet\""}) {
    EXPECT_TRUE(page.contains(shown)) << shown << "\n" << page.toStdString();
  }
  shot("scan-setup");

  page = scan_page(1, "scan-setup-scanning");
  for (const char* shown :
       {"Text \"Scanned document\"", "Text \"Portrait page\"", "Text \"Reading text as German\"",
        kNoText, "Text \"Page 1 selected · 1 page total\""}) {
    EXPECT_TRUE(page.contains(shown)) << shown << "\n" << page.toStdString();
  }
  // Nothing to read again and nothing to copy.
  EXPECT_FALSE(page.contains("[vantry.scan.recognize]")) << page.toStdString();
  EXPECT_FALSE(page.contains("[vantry.scan.copy-text]")) << page.toStdString();
  shot("scan-review-one-page");

  // The second page is read as English, which tells the two apart.
  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.again"}));
  wait_for("Text \"1 page waiting — new scans will be added\"");
  ASSERT_TRUE(ctl_ok({"set", "vantry.scan.language.add", "eng"}));
  wait_for("[vantry.scan.language.remove.deu]");
  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.language.remove.deu"}));
  wait_for("Text \"English\"");
  page = scan_page(2);
  EXPECT_TRUE(page.contains("Text \"Reading text as English\"")) << page.toStdString();
  EXPECT_TRUE(page.contains("Text \"Page 2 selected · 2 pages total\"")) << page.toStdString();

  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.move-earlier"}));
  page = wait_for("Text \"Page 1 selected · 2 pages total\"");
  EXPECT_TRUE(page.contains("Text \"Reading text as English\"")) << page.toStdString();
  EXPECT_TRUE(page.contains("[vantry.scan.move-later]")) << page.toStdString();

  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.rotate"}));
  page = wait_for("Text \"Landscape page\"");
  EXPECT_TRUE(page.contains("Text \"Text recognition needs updating after rotation.\""))
      << page.toStdString();
  EXPECT_TRUE(page.contains("[vantry.scan.recognize] \"Update recognized text\""))
      << page.toStdString();
  shot("scan-review-rotated");

  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.recognize"}));
  page = wait_for(kNoText, kRecognitionTimeout);
  for (const char* absent : {"[vantry.scan.recognize]", "Updating recognized text…",
                             "[vantry.scan.copy-text]", "Text was not updated"}) {
    EXPECT_FALSE(page.contains(absent)) << absent << "\n" << page.toStdString();
  }
  EXPECT_TRUE(page.contains("Text \"Landscape page\"")) << page.toStdString();
  EXPECT_TRUE(page.contains("Text \"Reading text as English\"")) << page.toStdString();

  // The German page, now second, was not touched.
  ASSERT_TRUE(ctl_ok({"press", "vantry.scan.next"}));
  page = wait_for("Text \"Page 2 selected · 2 pages total\"");
  for (const char* shown : {"Text \"Reading text as German\"", "Text \"Portrait page\"", kNoText}) {
    EXPECT_TRUE(page.contains(shown)) << shown << "\n" << page.toStdString();
  }
  shot("scan-review-last-of-two");
}

// The printer's own options are set as a script would, and the printer
// receives the job as chosen.
TEST_F(ScanPrintTest, APickedDocumentIsPreviewedAndPrintedTwiceOnBothSides) {
  // A name of its own, so that this run's line in the printer's record is
  // told apart from earlier runs'.
  const QString name = QStringLiteral("ui-print-%1-%2.pdf")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QDateTime::currentMSecsSinceEpoch());
  const QString document = QDir(temporary_.path()).filePath(name);
  QFile file(document);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(one_page_pdf());
  file.close();

  start_app();
  ASSERT_TRUE(ctl_ok({"pick", document}));
  ASSERT_TRUE(ctl_ok({"press", "vantry.print"}));
  QString page = wait_for("Text \"Print a document\"");
  EXPECT_TRUE(page.contains("Card \"" + name + "\"")) << page.toStdString();
  // The preview knows the page count once it has the picture.
  ASSERT_TRUE(app().wait_for_page_where(
      [](const QString& shown) { return shown.contains("1 page\""); }, kPageDeadline, &page))
      << "no preview picture:\n"
      << page.toStdString();
  EXPECT_FALSE(page.contains("Preview unavailable")) << page.toStdString();

  ASSERT_TRUE(ctl_ok({"set", "vantry.print.copies", "2"}));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.two-sided", "on"}));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.printer", queue()}));
  // The printer's options come from its answer; then two-sided is set
  // again, since a newly chosen printer starts with its own choices.
  page = wait_for(QString("[vantry.print.paper]"));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.two-sided", "on"}));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.paper", "iso_a4_210x297mm"}));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.orientation", "landscape"}));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.color", "grayscale"}));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.quality", "best"}));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.pages", "1"}));
  page = wait_for(QString("A4 · Landscape · 1 page"));
  for (const QString& shown :
       {QString("NumberInput [vantry.print.copies] (value 2)"),
        QString("Toggle [vantry.print.two-sided] \"Print on both sides\" (on)"),
        QString("[vantry.print.pages] \"Pages to print\" (text \"1\")"),
        QString("(value \"%1\")").arg(queue()), QString("[vantry.print.submit] \"Print\"")}) {
    EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << "\n" << page.toStdString();
  }
  shot("print-ready");

  ASSERT_TRUE(ctl_ok({"press", "vantry.print.submit"}));
  page = wait_for("Banner \"Document sent to printer\"", kPrintTimeout);
  EXPECT_TRUE(page.contains(name + " was sent to " + queue_title() + ".")) << page.toStdString();

  // The virtual printer writes one line per job it received, once the
  // scheduler has converted the document and passed it on.
  const QString log =
      qEnvironmentVariable("VANTRY_SANDBOX_DIR") + "/printers/" + queue() + "/received.log";
  // A landscape page turns on its short edge.
  const QString expected = name +
                           " copies=2 sides=two-sided-short-edge format=application/pdf "
                           "media=21000x29700 color=monochrome quality=high";
  const QString record = wait_for_file_text(log, expected, kPrintTimeout);
  EXPECT_TRUE(record.contains(expected)) << log.toStdString() << " holds:\n"
                                         << record.toStdString();
}

// A PDF that needs a password is refused on the page, before anything is
// sent; a fraction of a copy is refused, not shown one way and sent
// another; a document gone by the time Print is pressed is blamed, not the
// printer.
TEST_F(ScanPrintTest, DocumentsThatCannotBePrintedAreToldSoAndNeverSent) {
  const QString plain = QDir(temporary_.path()).filePath("plain.pdf");
  const QString locked = QDir(temporary_.path()).filePath("locked.pdf");
  QFile file(plain);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(one_page_pdf());
  file.close();
  const Outcome encrypted =
      run_program("qpdf", {"--encrypt", "secret", "owner", "256", "--", plain, locked},
                  QProcessEnvironment::systemEnvironment(), kPageDeadline);
  ASSERT_EQ(encrypted.exit_code, 0) << encrypted.errors.toStdString();

  start_app();
  ASSERT_TRUE(ctl_ok({"pick", locked}));
  ASSERT_TRUE(ctl_ok({"press", "vantry.print"}));
  QString page = wait_for("Text \"Password-protected\"");
  EXPECT_TRUE(page.contains("Text \"Cannot print\"")) << page.toStdString();
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.printer", queue()}));
  page = wait_for(QString("(value \"%1\")").arg(queue()));
  EXPECT_FALSE(page.contains("[vantry.print.submit]")) << page.toStdString();
  EXPECT_NE(app().ctl({"press", "vantry.print.submit"}).exit_code, 0);
  shot("print-locked");

  ASSERT_TRUE(ctl_ok({"press", "vantry.print.cancel"}));
  wait_for("[vantry.print]");
  ASSERT_TRUE(ctl_ok({"pick", plain}));
  ASSERT_TRUE(ctl_ok({"press", "vantry.print"}));
  wait_for("Card \"plain.pdf\"");
  EXPECT_NE(app().ctl({"set", "vantry.print.copies", "2.5"}).exit_code, 0);
  EXPECT_TRUE(app().ctl({"show"}).out.contains("NumberInput [vantry.print.copies] (value 1)"));
  ASSERT_TRUE(ctl_ok({"set", "vantry.print.printer", queue()}));
  wait_for("[vantry.print.submit]");
  ASSERT_TRUE(QFile::remove(plain));
  ASSERT_TRUE(ctl_ok({"press", "vantry.print.submit"}));
  page = wait_for("Banner \"Could not print document\"", kPrintTimeout);
  EXPECT_TRUE(page.contains("plain.pdf could not be read, so nothing was sent."))
      << page.toStdString();
  EXPECT_FALSE(page.contains("Document sent to printer")) << page.toStdString();
}

// The named preview states of both pages, and the setup view at the narrow
// size (the window takes Qt's own geometry option), with fixed sample data.
TEST(ScanPrintPreviewShots, EveryStateAtBothSizes) {
  QTemporaryDir temporary;
  const QString folder = shots_folder(temporary);
  ASSERT_TRUE(QDir().mkpath(folder));
  struct Shot {
    const char* preview;
    const char* file;
    QSize size;
    QStringList extra;
  };
  const QSize wide(1280, 800);
  const QSize narrow(520, 820);
  const std::vector<Shot> shots = {
      {"scan", "preview-scan", wide, {}},
      {"scan", "preview-scan-narrow", narrow, {"-qwindowgeometry", "520x820"}},
      {"scan-result", "preview-scan-result", wide, {}},
      {"scan-result-narrow", "preview-scan-result-narrow", narrow, {}},
      {"print", "preview-print", wide, {}},
      {"print-narrow", "preview-print-narrow", narrow, {}},
  };
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  for (const Shot& shot : shots) {
    const QString path = QDir(folder).filePath(QString(shot.file) + ".png");
    const Outcome taken =
        run_program(QStringLiteral(VANTRY_APP),
                    QStringList{"--preview", shot.preview, "--screenshot", path} + shot.extra,
                    environment, Seconds{120});
    EXPECT_EQ(taken.exit_code, 0) << shot.file << ": " << taken.errors.toStdString();
    EXPECT_EQ(QImage(path).size(), shot.size) << shot.file;
  }
}

}  // namespace
}  // namespace app_ui
