/*
 * Lets a second start of the program hand over to the running one on the session bus.
 * ApplicationService exports org.freedesktop.Application at the object path made from the
 * application id. Its Activate brings the window forward, while Open and ActivateAction answer
 * with a NotSupported error. activate_other_instance asks whether the id has an owner right now
 * and, if so, calls that owner's Activate with the launcher's startup tokens. The own-connection
 * variant does the same over a named connection that it closes before returning.
 */
#include "single_instance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QWidget>

namespace toolkit_qt::detail {

namespace {

constexpr const char* kInterface = "org.freedesktop.Application";
constexpr const char* kNotSupported = "org.freedesktop.DBus.Error.NotSupported";

// The tokens a launcher hands to the program it starts, so that the window
// manager lets the running window take the focus instead.
QVariantMap startup_platform_data() {
  // Each token goes in only when its environment variable is set and not empty; with neither set,
  // the map is empty.
  QVariantMap data;
  const QByteArray startup_id = qgetenv("DESKTOP_STARTUP_ID");
  if (!startup_id.isEmpty()) data.insert("desktop-startup-id", QString::fromUtf8(startup_id));
  const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
  if (!token.isEmpty()) data.insert("activation-token", QString::fromUtf8(token));
  return data;
}

}  // namespace

QString application_object_path(const std::string& application_id) {
  // The path gets a leading slash, dots become slashes and dashes become underscores: "a.b-c.App"
  // gives "/a/b_c/App".
  QString path = QStringLiteral("/") + QString::fromStdString(application_id);
  path.replace(QLatin1Char('.'), QLatin1Char('/'));
  path.replace(QLatin1Char('-'), QLatin1Char('_'));
  return path;
}

ApplicationService::ApplicationService(QWidget& window) : window_(window) {}

ApplicationService::~ApplicationService() {
  // path_ is set only after a registration succeeded, so a service whose start failed unregisters
  // nothing.
  if (!path_.isEmpty()) QDBusConnection::sessionBus().unregisterObject(path_);
}

std::unique_ptr<ApplicationService> ApplicationService::start(QWidget& window,
                                                              const std::string& application_id) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || application_id.empty()) return nullptr;
  auto service = std::make_unique<ApplicationService>(window);
  const QString path = application_object_path(application_id);
  // On failure the unique_ptr destroys the service with path_ still empty, and null is returned.
  if (!bus.registerObject(path, service.get(), QDBusConnection::ExportAllSlots)) return nullptr;
  service->path_ = path;
  return service;
}

void ApplicationService::Activate(const QVariantMap&) {
  window_.show();
  // Clears only the minimized bit, keeping states such as maximized, and adds active.
  window_.setWindowState((window_.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window_.raise();
  window_.activateWindow();
}

// The window opens no files or actions from outside; saying so is better
// than a silent success.
void ApplicationService::Open(const QStringList&, const QVariantMap&) {
  sendErrorReply(QString::fromLatin1(kNotSupported),
                 QStringLiteral("opening files is not offered"));
}

void ApplicationService::ActivateAction(const QString&, const QVariantList&, const QVariantMap&) {
  sendErrorReply(QString::fromLatin1(kNotSupported), QStringLiteral("no actions are offered"));
}

OtherInstance activate_other_instance(const std::string& application_id) {
  return activate_other_instance(QDBusConnection::sessionBus(), application_id);
}

OtherInstance activate_other_instance_on_own_connection(const std::string& application_id) {
  const QString name = QStringLiteral("vantry-hand-over");
  OtherInstance found = OtherInstance::kNone;
  {
    // The braces end this handle before disconnectFromBus, which only closes a connection once no
    // QDBusConnection refers to it any more.
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    found = activate_other_instance(bus, application_id);
  }
  QDBusConnection::disconnectFromBus(name);
  return found;
}

OtherInstance activate_other_instance(QDBusConnection bus, const std::string& application_id) {
  if (!bus.isConnected() || application_id.empty() || !bus.interface()) return OtherInstance::kNone;
  const QString name = QString::fromStdString(application_id);
  if (!bus.interface()->isServiceRegistered(name).value()) return OtherInstance::kNone;
  QDBusMessage request =
      QDBusMessage::createMethodCall(name, application_object_path(application_id),
                                     QString::fromLatin1(kInterface), QStringLiteral("Activate"));
  request.setArguments({startup_platform_data()});
  // Only an owner that is there now counts: a bus that would start the
  // program for this call would start us again.
  request.setAutoStartService(false);
  const QDBusMessage reply = bus.call(request);
  // Any error reply, a timeout included, means an owner exists but did not activate, which the
  // caller can tell apart from there being no owner at all.
  return reply.type() == QDBusMessage::ReplyMessage ? OtherInstance::kActivated
                                                    : OtherInstance::kUnanswered;
}

}  // namespace toolkit_qt::detail
