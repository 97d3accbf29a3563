#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "toolkit_qt/automation.h"

namespace toolkit_qt {
class Host;
}

namespace toolkit_qt::detail {

// The automation bridge on the session bus. Calls arrive on the interface
// thread, like clicks; each answer is a value or a D-Bus error carrying the
// short failure text.
class AutomationService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.vantry.Automation1")

 public:
  explicit AutomationService(Host& host);
  ~AutomationService() override;

  // Publishes the bridge under the application id. Returns null, quietly,
  // when there is no session bus or the name cannot be had.
  static std::unique_ptr<AutomationService> start(Host& host, const std::string& application_id);

 public slots:
  QString Resources();
  QString InvokeResourceOperation(int kind, const QString& operation_type, const QString& payload);
  void Press(const QString& control_id, int occurrence);
  void Select(const QString& control_id, int index);
  QString Show();
  // Writes the window as it is now to `path` (absolute) as a PNG.
  void Screenshot(const QString& path);

 private:
  bool caller_allowed();
  bool arguments_fit(std::initializer_list<const QString*> arguments);
  void reply_error(const AutomationError& error);

  Host& host_;
  Automation automation_;
  QString service_name_;
};

}  // namespace toolkit_qt::detail
