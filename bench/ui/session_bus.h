#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <expected>
#include <string>

namespace ui_bench {

// A session bus of the benchmark's own, so that the window it measures never
// meets another Vantry (or another run) on the user's bus. Started buses are
// stopped when the object goes.
class PrivateSessionBus {
 public:
  PrivateSessionBus() = default;
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  ~PrivateSessionBus();

  // Starts dbus-daemon and exports DBUS_SESSION_BUS_ADDRESS for this process
  // and its children. Call before the first use of the session bus.
  std::expected<void, std::string> start();

 private:
  QTemporaryDir directory_;
  QProcess daemon_;
};

// Waits until `name` has an owner on the session bus; false after
// `timeout_ms`.
bool wait_for_bus_name(const QString& name, int timeout_ms);

}  // namespace ui_bench
