/*
 * Blocks until a window reached over the D-Bus session bus shows a given text on its page, using a
 * Qt event loop. It subscribes to the window's Changed signal first and then reads the page once.
 * After that, PageWatch re-reads the page on each signal and ends the loop with 0 on a match or
 * kRefused when the read yields nothing. A service watcher and a single-shot timer end the loop
 * with kRefused when the window leaves the bus or the timeout passes. The code handed to
 * QCoreApplication::exit becomes what exec, and so this function, returns.
 */
#include "vantryctl_wait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>

#include "bridge_call.h"
#include "toolkit_qt/automation_names.h"

namespace vantryctl {

namespace names = toolkit_qt::automation_names;

namespace {

// The three outcomes of one page read: the text is there, it is not there yet, or the read itself
// produced no page.
enum class Look { kShown, kNotYet, kUnreadable };

// Reads the page each time the window announces a change and ends the
// event loop once the text shows or the page cannot be read.
class PageWatch : public QObject {
  Q_OBJECT

 public:
  PageWatch(QString application_id, QString text)
      : application_id_(std::move(application_id)), text_(std::move(text)) {}

  // Fetches the page through call with the "Show" method on every invocation. No page is cached,
  // so each answer reflects the window as it is now.
  Look look() const {
    const auto page = call(application_id_, "Show", {});
    if (!page) return Look::kUnreadable;
    return page->contains(text_) ? Look::kShown : Look::kNotYet;
  }

 public slots:
  // The signal's arguments are ignored: any Changed signal causes a full re-read, and a not-yet
  // result leaves the loop running.
  void changed(const QString&, const QString&, const QString&, bool) {
    switch (look()) {
      case Look::kShown:
        QCoreApplication::exit(0);
        break;
      case Look::kUnreadable:
        QCoreApplication::exit(kRefused);
        break;
      case Look::kNotYet:
        break;
    }
  }

 private:
  QString application_id_;
  QString text_;
};

}  // namespace

int wait_for_text(const QString& application_id, const QString& text,
                  std::chrono::milliseconds timeout) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus there is nothing to subscribe to or read, so the function refuses before
  // building any watcher.
  if (!bus.isConnected()) return refused(QStringLiteral("no session bus to reach Vantry on"));
  PageWatch watch(application_id, text);
  // Listening starts before the first look, so a change in between is not
  // missed.
  bus.connect(application_id, QString::fromLatin1(names::kObjectPath),
              QString::fromLatin1(names::kInterface), QStringLiteral("Changed"), &watch,
              SLOT(changed(QString, QString, QString, bool)));
  // Covers a text that already shows, or a window that cannot be read, without ever entering the
  // event loop.
  switch (watch.look()) {
    case Look::kShown:
      return 0;
    case Look::kUnreadable:
      return kRefused;
    case Look::kNotYet:
      break;
  }

  // Watches only for unregistration, so the window closing or dropping its bus name ends the wait.
  QDBusServiceWatcher gone(application_id, bus, QDBusServiceWatcher::WatchForUnregistration);
  QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, [] {
    refused(QStringLiteral("Vantry ended before the text appeared"));
    QCoreApplication::exit(kRefused);
  });
  // The lambda holds text by reference. The timer can only fire inside exec below, while this call
  // is still running. For example, a timeout of 2500 ms is reported as 2.5 seconds.
  QTimer::singleShot(timeout, [&text, timeout] {
    const double seconds = static_cast<double>(timeout.count()) / 1000.0;
    refused(QStringLiteral("\"%1\" did not appear within %2 seconds").arg(text).arg(seconds));
    QCoreApplication::exit(kRefused);
  });
  // Returns the code given to whichever exit call ends the loop: 0 from a matching read, kRefused
  // from a failed read, the timer or the service watcher.
  return QCoreApplication::exec();
}

}  // namespace vantryctl

#include "vantryctl_wait.moc"
