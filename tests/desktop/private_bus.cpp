/*
 * Runs a dbus-daemon of the test's own in a temporary folder and runs client programs against it.
 * start writes a session-bus configuration, starts the daemon, and reads the first line it prints
 * as the bus address. run, run_in, owner_pid and BusMonitor all rely on that address and on the
 * client environment built from it, so start has to succeed before any of them is used. BusMonitor
 * runs dbus-monitor on the same bus and keeps adding its output to one string that later checks
 * search. Each destructor kills its process if it is still running.
 */
#include "private_bus.h"

#include <QCoreApplication>
#include <QFile>
#include <thread>

namespace desktop_test {

namespace {

// Two minutes per client program before run_in kills it, the same length as the
// service_start_timeout in the configuration, so a call that first has to start the window can
// still finish.
constexpr int kProgramDeadlineMs = 120000;

// Paths are HTML-escaped because they go into XML text. The default policy allows sending to any
// name, owning any name and eavesdropping; the eavesdrop rights are what let dbus-monitor see
// calls between other clients.
QString configuration(const QString& socket, const QString& service_dir) {
  QString text =
      QStringLiteral(
          "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
          "<busconfig>\n"
          "  <type>session</type>\n"
          // A window started on demand may take long on a loaded machine.
          "  <limit name=\"service_start_timeout\">120000</limit>\n"
          "  <listen>unix:path=%1</listen>\n")
          .arg(socket.toHtmlEscaped());
  // With an empty service folder the configuration names no service folder, so the bus starts no
  // program on demand and the test has to start the window itself.
  if (!service_dir.isEmpty())
    text += QStringLiteral("  <servicedir>%1</servicedir>\n").arg(service_dir.toHtmlEscaped());
  text += QStringLiteral(
      "  <policy context=\"default\">\n"
      "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
      "    <allow eavesdrop=\"true\"/>\n"
      "    <allow own=\"*\"/>\n"
      "  </policy>\n"
      "</busconfig>\n");
  return text;
}

}  // namespace

PrivateBus::~PrivateBus() {
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.kill();
  daemon_.waitForFinished(10000);
}

std::expected<void, std::string> PrivateBus::start(const QString& service_dir,
                                                   const QProcessEnvironment& environment) {
  if (!directory_.isValid()) return std::unexpected("no temporary folder for the bus");
  QFile config(directory_.filePath("bus.conf"));
  if (!config.open(QIODevice::WriteOnly)) return std::unexpected("cannot write bus.conf");
  config.write(configuration(directory_.filePath("bus"), service_dir).toUtf8());
  config.close();
  daemon_.setProcessEnvironment(environment);
  // --nofork keeps the daemon as this child process, so the destructor's kill stops the bus
  // itself; --print-address=1 writes the bus address to standard output.
  daemon_.start("dbus-daemon",
                {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
  if (!daemon_.waitForStarted(30000)) return std::unexpected("dbus-daemon did not start");
  // The address is the first line the daemon prints; trimmed() drops the newline from it.
  if (!daemon_.waitForReadyRead(30000)) return std::unexpected("dbus-daemon printed no address");
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  // Clients get the given environment plus DBUS_SESSION_BUS_ADDRESS set to this bus, so programs
  // started through run reach this bus and not the desktop's session bus.
  client_environment_ = environment;
  client_environment_.insert("DBUS_SESSION_BUS_ADDRESS", address_);
  return {};
}

Outcome PrivateBus::run(const QString& program, const QStringList& arguments) const {
  return run_in(client_environment_, program, arguments);
}

Outcome PrivateBus::run_in(const QProcessEnvironment& environment, const QString& program,
                           const QStringList& arguments) const {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(kProgramDeadlineMs)) {
    process.kill();
    process.waitForFinished();
    // A program that runs past the deadline reports -1 with a message in errors. A crash also
    // reports -1, because exitCode is used only after a normal exit.
    return {-1, {}, program + " did not finish in time"};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

qint64 PrivateBus::owner_pid(const QString& name) const {
  // Asks the bus daemon which process owns the name. dbus-send ends its reply with the type and
  // the value, as in "uint32 4242", so the last word after simplified() is the id. A failed call,
  // for example when no one owns the name, returns 0.
  const Outcome reply =
      run("dbus-send", {"--bus=" + address_, "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                        "string:" + name});
  if (reply.exit_code != 0) return 0;
  const QStringList words = reply.out.simplified().split(' ');
  // toLongLong gives 0 when the last word is not a number, so an unexpected reply also reads as no
  // owner.
  return words.isEmpty() ? 0 : words.last().toLongLong();
}

BusMonitor::~BusMonitor() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(10000);
}

std::expected<void, std::string> BusMonitor::start(const PrivateBus& bus, const QString& rule) {
  process_.setProcessEnvironment(bus.client_environment());
  // The rule is passed on to dbus-monitor as its match expression, so the monitor prints only
  // matching messages.
  process_.start("dbus-monitor", {"--address", bus.address(), rule});
  // It reports losing its own unique name once it has become a monitor.
  if (!test_support::wait_with_events([this] { return saw("NameLost"); }, kWaitLimit))
    return std::unexpected("dbus-monitor did not start watching");
  return {};
}

// Each call appends only the output that has arrived since the last call, so text seen earlier can
// still be found, and text split across two reads is found once the second part has been read.
bool BusMonitor::saw(const QString& text) {
  output_ += QString::fromUtf8(process_.readAllStandardOutput());
  return output_.contains(text);
}

}  // namespace desktop_test
