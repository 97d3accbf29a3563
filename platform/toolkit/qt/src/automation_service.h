#pragma once

#include <QDBusContext>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <string>

#include "page_summary.h"
#include "scripted_picks.h"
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
  // Scripted picker answers go to `picks`; without it they are refused.
  AutomationService(Host& host, std::shared_ptr<ScriptedPicks> picks);
  ~AutomationService() override;

  // Publishes the bridge under the application id. Returns null, quietly,
  // when there is no session bus or the name cannot be had.
  static std::unique_ptr<AutomationService> start(Host& host, const std::string& application_id,
                                                  std::shared_ptr<ScriptedPicks> picks);

  // Sends Changed with the page's summary.
  void announce_change(const PageSummary& summary);

 signals:
  // What the page shows has changed: a new page, a new notice or new
  // content. The notice texts are empty when there is none.
  void Changed(const QString& page_title, const QString& notice_title, const QString& notice_detail,
               bool notice_success);

 public slots:
  QString Resources();
  // Both answer with the page's summary once the request was handled (see
  // summary_json): the page it led to, its notice, and whether background
  // work it started is still under way.
  QString InvokeResourceOperation(int kind, const QString& operation_type, const QString& payload);
  QString Press(const QString& control_id, int occurrence);
  void Select(const QString& control_id, int index);
  // Sets a number input, switch or dropdown from text: a number, "on" or
  // "off", or an option's value.
  void Set(const QString& control_id, const QString& value);
  // Answers the next file picker of either kind (see AnswerPicker).
  void ScriptPicker(const QString& kind, const QString& path);
  // Answers the open file picker of the given kind ("open", "save" or
  // "any"), or else the next one to open within half a minute on the page
  // shown now: kind "path" with an absolute path, "cancel" or "fail" (the
  // path is then ignored). One answer waits at a time; a new one replaces
  // it. A name to save under that would replace a file meets the same
  // question a user meets.
  void AnswerPicker(const QString& picker, const QString& kind, const QString& path);
  QString Show();
  // The page's summary alone, as Press answers it.
  QString Summary();
  // Writes the window as it is now to `path` (absolute) as a PNG.
  void Screenshot(const QString& path);

 private:
  bool caller_allowed();
  bool arguments_fit(std::initializer_list<const QString*> arguments);
  void reply_error(const AutomationError& error);

  static constexpr qsizetype kRememberedSenders = 64;

  Host& host_;
  Automation automation_;
  // Unique names of connections found to belong to this user.
  QSet<QString> allowed_senders_;
  std::shared_ptr<ScriptedPicks> picks_;
  QString service_name_;
};

}  // namespace toolkit_qt::detail
