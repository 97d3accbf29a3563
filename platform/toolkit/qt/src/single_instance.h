#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <string>

class QWidget;

namespace toolkit_qt::detail {

// The desktop's standard interface of an application on the session bus
// (org.freedesktop.Application): launchers, D-Bus activation and a second
// start of the program call Activate to bring the window forward.
class ApplicationService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  explicit ApplicationService(QWidget& window);
  ~ApplicationService() override;

  // Exports the interface at the object path of `application_id`. Returns
  // null, quietly, when there is no session bus.
  static std::unique_ptr<ApplicationService> start(QWidget& window,
                                                   const std::string& application_id);

 public slots:
  void Activate(const QVariantMap& platform_data);
  void Open(const QStringList& uris, const QVariantMap& platform_data);
  void ActivateAction(const QString& action_name, const QVariantList& parameter,
                      const QVariantMap& platform_data);

 private:
  QWidget& window_;
  QString path_;
};

// The object path the desktop derives from an application id:
// "org.vantry.Vantry" -> "/org/vantry/Vantry".
QString application_object_path(const std::string& application_id);

// What a start of the program finds on the session bus.
enum class OtherInstance { kNone, kActivated, kUnanswered };

// Asks the program that owns `application_id` on the session bus, if any,
// to bring its window forward, passing on the desktop's startup token.
OtherInstance activate_other_instance(const std::string& application_id);
OtherInstance activate_other_instance(QDBusConnection bus, const std::string& application_id);

// The same over a connection of its own, closed again before it returns,
// for a start that has only a QCoreApplication so far: the application's
// shared connection is made later, by the QApplication that serves calls
// (one made under a QCoreApplication would never deliver them).
OtherInstance activate_other_instance_on_own_connection(const std::string& application_id);

}  // namespace toolkit_qt::detail
