/*
 * Runs a dbus-daemon of the benchmark's own on a socket inside a temporary folder, then points
 * DBUS_SESSION_BUS_ADDRESS at the address it prints, so later session-bus connections here and in
 * child processes reach it; the destructor kills the daemon, and wait_for_bus_name polls that bus
 * every 10 ms.
 */
#include "session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>

namespace ui_bench {

PrivateSessionBus::~PrivateSessionBus() {
  // Nothing to stop when start never launched the daemon or it has already exited.
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.kill();
  daemon_.waitForFinished(5000);
}

std::expected<void, std::string> PrivateSessionBus::start() {
  if (!directory_.isValid()) return std::unexpected("no temporary folder for the bus");
  const QString address = "unix:path=" + directory_.filePath("bus");
  daemon_.start("dbus-daemon",
                {"--session", "--nofork", "--print-address=1", "--address=" + address});
  if (!daemon_.waitForStarted(5000))
    return std::unexpected("dbus-daemon did not start (is it installed?)");
  if (!daemon_.waitForReadyRead(10000)) return std::unexpected("dbus-daemon printed no address");
  // --print-address=1 writes the address as one line on standard output, so the first line read is
  // all of it.
  const QByteArray printed = daemon_.readLine().trimmed();
  ::setenv("DBUS_SESSION_BUS_ADDRESS", printed.constData(), 1);
  return {};
}

bool wait_for_bus_name(const QString& name, int timeout_ms) {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  if (!bus) return false;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeout_ms) {
    if (bus->isServiceRegistered(name).value()) return true;
    QThread::msleep(10);
  }
  return false;
}

}  // namespace ui_bench
