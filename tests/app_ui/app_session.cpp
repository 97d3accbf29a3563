/*
 * Runs helper programs and drives the test window. run_program starts a process with a given
 * environment, collects its exit code and output, and kills it past a deadline. AppSession starts
 * a private dbus-daemon, stores the address it prints in the environment, then starts the
 * offscreen window on that bus. It waits for the dashboard by polling `vantryctl show`. start must
 * run first, because ctl and the waits reach the window only through that stored bus address.
 */
#include "app_session.h"

#include "wait.h"

namespace app_ui {

namespace {

// A vantryctl call answers within the bus's own 25 s timeout; the margin
// covers a loaded machine.
constexpr Seconds kCtlTimeout{60};
// Each poll runs a fresh vantryctl process, so this spacing bounds how many start per wait.
constexpr auto kPollInterval = std::chrono::milliseconds(200);
// Only the dashboard has this button.
constexpr const char* kDashboardMarker = "vantry.diagnostics.open";

void stop(QProcess& process) {
  // Kills only a running process, then waits up to 10 s so it is reaped before the QProcess goes
  // away.
  if (process.state() == QProcess::NotRunning) return;
  process.kill();
  process.waitForFinished(10000);
}

int milliseconds(Seconds timeout) {
  // For example, 60 s becomes 60000; QProcess waits take int milliseconds.
  return static_cast<int>(std::chrono::milliseconds(timeout).count());
}

}  // namespace

Outcome run_program(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment, Seconds timeout) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(milliseconds(timeout))) {
    stop(process);
    // A timed-out program reports -1 with the reason in errors, so callers checking exit_code == 0
    // see a failure.
    return {-1, {}, QStringLiteral("%1 did not finish in time").arg(program)};
  }
  // A crash (not NormalExit) also yields -1 rather than whatever exit code QProcess holds.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

QString resource_key(const QString& identifier) {
  // For example, "Ab" gives bytes 0x41 0x62, hence "4162".
  return QString::fromLatin1(identifier.toUtf8().toHex());
}

AppSession::AppSession() : environment_(QProcessEnvironment::systemEnvironment()) {}

AppSession::~AppSession() {
  stop(window_);
  stop(bus_);
}

std::expected<void, std::string> AppSession::start_bus() {
  if (!directory_.isValid()) return std::unexpected("no temporary folder for the bus");
  // The socket lives in the session's temporary folder and goes with it.
  const QString address = "unix:path=" + directory_.filePath("bus");
  bus_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1", "--address=" + address});
  if (!bus_.waitForStarted(10000)) return std::unexpected("dbus-daemon did not start");
  if (!bus_.waitForReadyRead(30000)) return std::unexpected("dbus-daemon printed no address");
  // --print-address=1 writes the address to stdout; only its first line is taken.
  environment_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(bus_.readLine()).trimmed());
  environment_.remove("VANTRY_APP_ID");
  return {};
}

std::expected<void, std::string> AppSession::start(Seconds timeout) {
  if (auto bus = start_bus(); !bus) return bus;
  QProcessEnvironment window_environment = environment_;
  // Only the window's copy gets the offscreen platform; vantryctl runs with environment_ as it
  // stands.
  window_environment.insert("QT_QPA_PLATFORM", "offscreen");
  window_.setProcessEnvironment(window_environment);
  window_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  window_.start(QStringLiteral(VANTRY_APP), {});
  if (!window_.waitForStarted(milliseconds(timeout)))
    return std::unexpected("vantry did not start");
  QString page;
  if (!wait_for_page(kDashboardMarker, timeout, &page)) {
    // Tells a window that exited apart from one still running without its dashboard.
    if (window_.state() == QProcess::NotRunning) return std::unexpected("vantry exited early");
    return std::unexpected("the dashboard never appeared; the page read:\n" + page.toStdString());
  }
  return {};
}

Outcome AppSession::ctl(const QStringList& arguments) const {
  return run_program(QStringLiteral(VANTRYCTL), arguments, environment_, kCtlTimeout);
}

bool AppSession::wait_for_page(const QString& text, Seconds timeout, QString* last_page) const {
  return wait_for_page_where([&text](const QString& page) { return page.contains(text); }, timeout,
                             last_page);
}

bool AppSession::wait_for_page_where(const std::function<bool(const QString&)>& holds,
                                     Seconds timeout, QString* last_page) const {
  bool held = false;
  test_support::wait_until(
      [&] {
        const Outcome shown = ctl({"show"});
        // Keeps stdout on success and stderr otherwise, so failures show what vantryctl said.
        if (last_page) *last_page = shown.exit_code == 0 ? shown.out : shown.errors;
        held = shown.exit_code == 0 && holds(shown.out);
        // Also stops once the window exits; held then stays false.
        return held || window_.state() == QProcess::NotRunning;
      },
      timeout, test_support::every(kPollInterval));
  return held;
}

}  // namespace app_ui
