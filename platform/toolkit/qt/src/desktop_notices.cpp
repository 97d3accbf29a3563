#include "desktop_notices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include "toolkit/desktop_notice.h"

namespace toolkit_qt::detail {

namespace {

// Sent without waiting for an answer: a desktop without a notification
// server, or a slow one, never holds the window.
void send_notice(const QString& title, const QString& body) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  call << QStringLiteral("Vantry") << 0u << QStringLiteral("org.vantry.Vantry") << title << body
       << QStringList() << QVariantMap() << -1;
  QDBusConnection::sessionBus().send(call);
}

}  // namespace

void install_desktop_notices() {
  toolkit::desktop::set_notify_hook([](const std::string& title, const std::string& body) {
    // The bus connection belongs to the interface thread.
    QMetaObject::invokeMethod(
        qApp,
        [title = QString::fromStdString(title), body = QString::fromStdString(body)] {
          send_notice(title, body);
        },
        Qt::AutoConnection);
  });
}

void remove_desktop_notices() { toolkit::desktop::set_notify_hook(nullptr); }

}  // namespace toolkit_qt::detail
