#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <expected>
#include <functional>
#include <string>

#include "wait_events.h"

namespace desktop_test {

struct Outcome {
  int exit_code = -1;
  QString out;
  QString errors;
};

// How long a desktop test waits for what a window start brings on a loaded
// machine.
constexpr std::chrono::seconds kWaitLimit{90};

// A session bus of the test's own, started from a configuration file that
// may name a folder of service files, so that calls start programs the way
// a desktop session does.
class PrivateBus {
 public:
  PrivateBus() = default;
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Starts dbus-daemon; programs it starts see `environment`.
  std::expected<void, std::string> start(const QString& service_dir,
                                         const QProcessEnvironment& environment);
  QString address() const { return address_; }
  // The environment of clients: the given one with this bus as the session bus.
  QProcessEnvironment client_environment() const { return client_environment_; }
  QString folder() const { return directory_.path(); }

  // Runs a program to its end (up to the deadline) on this bus.
  Outcome run(const QString& program, const QStringList& arguments) const;
  // The same in another environment (say, client_environment() changed).
  Outcome run_in(const QProcessEnvironment& environment, const QString& program,
                 const QStringList& arguments) const;
  // The process id of the owner of a bus name, or 0.
  qint64 owner_pid(const QString& name) const;

 private:
  QTemporaryDir directory_;
  QProcess daemon_;
  QString address_;
  QProcessEnvironment client_environment_;
};

// dbus-monitor on a private bus, for seeing calls the test does not make.
class BusMonitor {
 public:
  ~BusMonitor();
  // Starts watching messages that match `rule`; fails when the monitor
  // does not come up.
  std::expected<void, std::string> start(const PrivateBus& bus, const QString& rule);
  // Whether what the monitor printed so far contains `text`.
  bool saw(const QString& text);
  QString output() const { return output_; }

 private:
  QProcess process_;
  QString output_;
};

}  // namespace desktop_test
