/*
 * Sends one blocking D-Bus method call on the session bus to an application id, at the automation
 * bridge's fixed object path and interface. Any failure is printed to stderr and gives an empty
 * optional. A success gives the reply's first argument as text, or an empty string when the reply
 * has no arguments.
 */
#include "bridge_call.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>

#include "toolkit_qt/automation_names.h"

namespace vantryctl {

namespace names = toolkit_qt::automation_names;

int refused(const QString& text) {
  std::fprintf(stderr, "vantryctl: %s\n", text.toLocal8Bit().constData());
  return kRefused;
}

std::optional<QString> call(const QString& application_id, const char* method,
                            const QVariantList& arguments) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    refused(QStringLiteral("no session bus to reach Vantry on"));
    return std::nullopt;
  }
  QDBusMessage request = QDBusMessage::createMethodCall(
      application_id, QString::fromLatin1(names::kObjectPath),
      QString::fromLatin1(names::kInterface), QString::fromLatin1(method));
  request.setArguments(arguments);
  const QDBusMessage reply = bus.call(request);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    // Either error name means nothing owns the application id on the bus, so the message names the
    // id instead of passing on the bus's own wording.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
      refused(
          QStringLiteral("Vantry is not running (no %1 on the session bus)").arg(application_id));
    } else {
      refused(reply.errorMessage());
    }
    return std::nullopt;
  }
  return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
}

}  // namespace vantryctl
