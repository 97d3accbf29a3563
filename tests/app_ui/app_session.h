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

namespace app_ui {

// What a finished program left behind.
struct Outcome {
  int exit_code = -1;
  QString out;
  QString errors;
};

using Seconds = std::chrono::seconds;

// The real `vantry` window, offscreen, against the sandbox print system in
// this process's environment, on a session bus of its own (the window's bus
// name is fixed, so a shared bus would meet any other Vantry running). It is
// driven only through `vantryctl`; the window is killed when the session
// goes.
class AppSession {
 public:
  AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;
  ~AppSession();

  // Starts the bus and the window and waits until the window answers on
  // the bus and shows its dashboard.
  std::expected<void, std::string> start(Seconds timeout);

  // The window's process id, 0 when it is not running.
  qint64 pid() const { return window_.processId(); }
  // The address of the session's own bus.
  QString bus_address() const { return environment_.value("DBUS_SESSION_BUS_ADDRESS"); }

  // Runs vantryctl with the arguments against the window.
  Outcome ctl(const QStringList& arguments) const;

  // Polls `vantryctl show` until the page contains `text`; returns whether
  // it did before `timeout`. `last_page` receives the page read last.
  bool wait_for_page(const QString& text, Seconds timeout, QString* last_page = nullptr) const;

  // Polls `vantryctl show` until `holds` accepts the page; otherwise as
  // wait_for_page.
  bool wait_for_page_where(const std::function<bool(const QString&)>& holds, Seconds timeout,
                           QString* last_page = nullptr) const;

 private:
  std::expected<void, std::string> start_bus();

  QTemporaryDir directory_;
  QProcess bus_;
  QProcess window_;
  QProcessEnvironment environment_;
};

// Runs a program to its end (or kills it after `timeout`) in the given
// environment.
Outcome run_program(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment, Seconds timeout);

// The resource key of an identifier: its UTF-8 bytes as lowercase hex.
QString resource_key(const QString& identifier);

}  // namespace app_ui
