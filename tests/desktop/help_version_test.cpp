// Every installed program answers --help and --version and tells a usage
// error apart, the way command-line programs do.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <vector>

#include "private_bus.h"

namespace desktop_test {
namespace {

// The display variables are removed and the session bus points at a path that does not exist, so
// an answer that tried to reach either would fail rather than use the tester's desktop. After 60
// seconds the program is killed and the default Outcome is returned, with exit code -1, which
// fails every check below; a crash also gives -1.
Outcome run_alone(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // None of these answers may need a display or a bus.
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// For each program: --help exits 0 and its standard output begins with "Usage: NAME "; --version
// prints exactly the name, a space, VANTRY_VERSION and a newline; the usage error exits 2 and
// names what was expected on standard error.
TEST(ProgramsTest, AnswerHelpAndVersionAndRefuseUsageErrors) {
  struct Case {
    QString program;
    QStringList usage_error;
    QString expected;  // what the usage error says was expected
  };
  const std::vector<Case> cases = {
      {VANTRY_APP, {"--screenshot"}, "--screenshot needs a value"},
      {VANTRYCTL, {"press"}, "press needs CONTROL-ID"},
      {VANTRY_PDF, {"out.pdf"}, "usage: vantry-pdf"},
      {VANTRY_RECOGNIZE, {}, "expected IMAGE"},
  };
  for (const auto& c : cases) {
    // The name is the program path's last part, so a path ending in "/vantryctl" gives
    // "vantryctl", and this is the name the help and version lines have to begin with.
    const QString name = QFileInfo(c.program).fileName();
    const Outcome help = run_alone(c.program, {"--help"});
    EXPECT_EQ(help.exit_code, 0) << name.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: " + name + " ")) << help.out.toStdString();
    const Outcome version = run_alone(c.program, {"--version"});
    EXPECT_EQ(version.exit_code, 0) << name.toStdString();
    EXPECT_EQ(version.out, name + " " + VANTRY_VERSION + "\n");
    const Outcome wrong = run_alone(c.program, c.usage_error);
    EXPECT_EQ(wrong.exit_code, 2) << name.toStdString();
    EXPECT_TRUE(wrong.errors.contains(c.expected)) << wrong.errors.toStdString();
  }
}

}  // namespace
}  // namespace desktop_test
