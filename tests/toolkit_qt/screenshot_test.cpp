/*
 * Runs the demo program named by VANTRY_DEMO_APP as a child process and checks what it does with
 * screenshot, preview and listing flags: exit codes, stderr reasons, and the size and content of
 * the saved PNG. run_demo serves most tests and bounds each run at 30 seconds. The pixel helpers
 * tell a rendered page apart from a blank or flat fill. The last test calls save_window directly
 * and counts paints to show that bad paths are refused before any grab.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "screenshot.h"

namespace {

// An exit_code of -1 marks a run that timed out or did not exit normally.
struct RunResult {
  int exit_code = -1;
  QString errors;
};

RunResult run_demo(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(VANTRY_DEMO_APP), arguments);
  // On timeout the process is killed and reaped, so none is left running; the default result
  // carries -1 and no errors.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  // exitCode means something only after a normal exit, so a crash also reports -1. stderr is
  // decoded in the local 8-bit encoding.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardError())};
}

// Compares only RGB (mask 0xffffff), so alpha never stops a match.
int count_pixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
  }
  return count;
}

// Samples every second pixel in each direction, a quarter of the image: 640×400 = 256000 samples
// for 1280×800.
int distinct_colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

TEST(Screenshot, LiveWindowIsCapturedOnceTheFirstResultIsShown) {
  QTemporaryDir directory;
  const QString path = directory.filePath("live.png");
  const RunResult result = run_demo({"--screenshot", path});
  ASSERT_EQ(result.exit_code, 0) << result.errors.toStdString();
  const QImage image(path);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1280, 800));
  EXPECT_GT(distinct_colours(image), 50);
  // The success banner exists only on the page built from the result.
  EXPECT_GT(count_pixels(image, qRgb(0xe9, 0xf6, 0xee)), 2000);
}

TEST(Screenshot, PreviewStateUsesItsOwnWindowSize) {
  QTemporaryDir directory;
  const QString path = directory.filePath("preview.png");
  ASSERT_EQ(run_demo({"--preview", "gallery", "--screenshot", path}).exit_code, 0);
  EXPECT_EQ(QImage(path).size(), QSize(520, 820));
}

TEST(Screenshot, UnknownPreviewNamesAreTheApplicationsToJudge) {
  // The launcher hands any name to the program's preview factory and window
  // rule; the demo shows its gallery in its narrow window for every name.
  QTemporaryDir directory;
  const QString path = directory.filePath("unknown.png");
  const RunResult unknown = run_demo({"--preview", "nowhere", "--screenshot", path});
  ASSERT_EQ(unknown.exit_code, 0) << unknown.errors.toStdString();
  EXPECT_EQ(QImage(path).size(), QSize(520, 820));
}

TEST(Screenshot, ListsThePreviewNamesAndEnds) {
  QProcess process;
  process.start(QStringLiteral(VANTRY_DEMO_APP), {"--list-previews"});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0);
  // An exact match: names one per line in this order, each ending in a newline.
  EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), "gallery\ngallery-tall\nloading\n");
}

TEST(Screenshot, BadRequestsFailWithAReason) {
  const RunResult missing = run_demo({"--preview"});
  // A missing flag value exits with 2, and a write failure exits with 1.
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_TRUE(missing.errors.contains("--preview needs a value")) << missing.errors.toStdString();
  const RunResult unwritable = run_demo({"--screenshot", "/nonexistent-dir/shot.png"});
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_TRUE(unwritable.errors.contains("could not write"));
}

// Counts the paint events a widget receives: grabbing a window paints it.
class PaintCounter : public QObject {
 public:
  // Returning false lets each paint still reach the widget; the filter only counts.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// A place that cannot be written is refused before the window is grabbed
// and encoded, which takes the interface thread tens of milliseconds.
TEST(Screenshot, APlaceThatCannotBeWrittenIsRefusedBeforeTheWindowIsGrabbed) {
  QTemporaryDir directory;
  const QString fifo = directory.filePath("pipe.png");
  // A FIFO is a path that exists but is not a regular file. The loop also tries a missing
  // directory, a directory and /dev/null, and all four must be refused.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QLabel window(QStringLiteral("Vantry"));
  window.resize(200, 100);
  PaintCounter counter;
  window.installEventFilter(&counter);
  for (const QString& path :
       {QString("/nonexistent-dir/shot.png"), fifo, directory.path(), QString("/dev/null")}) {
    EXPECT_FALSE(toolkit_qt::detail::save_window(window, path)) << path.toStdString();
  }
  // Zero paints shows that each refusal came before any grab.
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files).size(), 0);

  const QString written = directory.filePath("shot.png");
  ASSERT_TRUE(toolkit_qt::detail::save_window(window, written));
  // A successful save does paint the window, and the image matches the widget's 200×100 size.
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(QImage(written).size(), QSize(200, 100));
}

}  // namespace
