// Each named preview state, captured by `vantry --preview NAME --screenshot
// FILE`: the picture has the state's window size, is a painted page and its
// text, read back with tesseract, holds the page's title. The pictures go to
// $VANTRY_SHOTS_DIR when it is set (to be looked at), else to a temporary
// folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <ostream>
#include <string>

namespace {

// Starting the window, settling and writing the picture; tesseract on a full
// window. Both are slow on a loaded machine.
constexpr int kRunTimeoutMs = 120'000;

struct Outcome {
  int exit_code = -1;
  QString out;
  QString errors;
};

Outcome run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  Outcome outcome;
  if (!process.waitForFinished(kRunTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    outcome.errors = program + " did not finish in time";
    return outcome;
  }
  outcome.out = QString::fromUtf8(process.readAllStandardOutput());
  outcome.errors = QString::fromUtf8(process.readAllStandardError());
  outcome.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return outcome;
}

int distinct_colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

// Line breaks and runs of spaces in recognised text carry no meaning here.
QString simplified(const QString& text) {
  return QString(text).replace(QRegularExpression("\\s+"), " ").trimmed();
}

struct State {
  const char* name;
  QSize window;
  const char* title;  // the page's title, as the page shows it
};

// Names the case in test output instead of its bytes.
void PrintTo(const State& state, std::ostream* out) { *out << '"' << state.name << '"'; }

const QSize kWide(1280, 800);
const QSize kNarrow(520, 820);

const State kStates[] = {
    {"active", kWide, "Vantry"},
    {"attention", kWide, "Vantry"},
    {"empty", kWide, "Set up your first printer"},
    {"narrow", kNarrow, "Vantry"},
    {"queue", kWide, "Print queue"},
    {"device", kWide, "Studio printer"},
    {"discovery", kWide, "Add a printer"},
    {"print", kWide, "Print a document"},
    {"print-narrow", kNarrow, "Print a document"},
    {"print-paused", kWide, "Print a document"},
    {"print-paused-narrow", kNarrow, "Print a document"},
    {"scan", kWide, "Scan a document"},
    {"scan-result", kWide, "Scanned document"},
    {"scan-result-narrow", kNarrow, "Scanned document"},
    {"history", kWide, "Print history"},
    {"diagnostics", kWide, "Device help"},
    {"service-error", kWide, "Vantry"},
    {"service-error-narrow", kNarrow, "Vantry"},
    {"scan-running", kWide, "Scanning page 3"},
    {"scan-stack", kWide, "Scanned document"},
    {"scan-stack-narrow", kNarrow, "Scanned document"},
    {"scan-recover", kWide, "Unsaved scanned pages"},
    {"scan-quit", kWide, "Save your scanned pages?"},
    {"login", kWide, "to pause Office Laser"},
    {"login-narrow", kNarrow, "Sign in to pause"},
    {"scan-options", kWide, "Scan a document"},
};

// Not state names: the window opens the first state (the dashboard), wide.
const State kUnknownNames[] = {
    {"no-such-state", kWide, "Vantry"},
    {"Print-Narrow", kWide, "Vantry"},
    {"", kWide, "Vantry"},
};

class PreviewShot : public ::testing::TestWithParam<State> {
 protected:
  void SetUp() override {
    const QString chosen = qEnvironmentVariable("VANTRY_SHOTS_DIR");
    folder_ = chosen.isEmpty() ? temporary_.path() : chosen;
    ASSERT_TRUE(QDir().mkpath(folder_));
  }

  QTemporaryDir temporary_;
  QString folder_;
};

TEST_P(PreviewShot, RendersItsPageAtItsSize) {
  const State& state = GetParam();
  const QString name = QString::fromUtf8(state.name);
  const QString path = QDir(folder_).filePath((name.isEmpty() ? "empty-name" : name) + ".png");
  QFile::remove(path);
  const Outcome taken = run(VANTRY_APP, {"--preview", name, "--screenshot", path});
  ASSERT_EQ(taken.exit_code, 0) << taken.errors.toStdString();

  const QImage image(path);
  ASSERT_FALSE(image.isNull()) << path.toStdString();
  EXPECT_EQ(image.size(), state.window);
  EXPECT_GT(distinct_colours(image), 20) << "looks blank";

  const Outcome read = run("tesseract", {path, "stdout"});
  ASSERT_EQ(read.exit_code, 0) << "tesseract: " << read.errors.toStdString();
  EXPECT_TRUE(simplified(read.out).contains(QString::fromUtf8(state.title)))
      << "expected \"" << state.title << "\" in:\n"
      << read.out.toStdString();
}

std::string test_name(const ::testing::TestParamInfo<State>& info) {
  std::string name = info.param.name;
  if (name.empty()) return "empty_name";
  for (char& c : name) c = (c == '-') ? '_' : c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(States, PreviewShot, ::testing::ValuesIn(kStates), test_name);
INSTANTIATE_TEST_SUITE_P(UnknownNames, PreviewShot, ::testing::ValuesIn(kUnknownNames), test_name);

TEST(PreviewList, ListsTheStateNamesOneALine) {
  const Outcome listed = run(VANTRY_APP, {"--list-previews"});
  ASSERT_EQ(listed.exit_code, 0) << listed.errors.toStdString();
  QStringList expected;
  for (const State& state : kStates) expected << QString::fromUtf8(state.name);
  EXPECT_EQ(listed.out, expected.join('\n') + '\n');
}

}  // namespace
