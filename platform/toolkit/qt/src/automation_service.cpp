/*
 * Exposes Automation on the D-Bus session bus. `start` registers the object at a fixed path and
 * then claims the application id as bus name, undoing the object registration if the name is
 * unavailable. Each exported slot checks in turn that the caller runs as the same user and that
 * text arguments fit the size limit, and most then run the request inside `guarded`, so exceptions
 * become error replies. Errors go back under D-Bus error names mapped from AutomationError kinds.
 * Invoke and Press answer with a JSON summary of the page, and picker answers are queued into the
 * shared ScriptedPicks.
 */
#include "automation_service.h"

#include <unistd.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "automation_guard.h"
#include "screenshot.h"
#include "scripted_path.h"
#include "toolkit_qt/automation_names.h"
#include "toolkit_qt/host.h"

namespace toolkit_qt::detail {

namespace {

// InvalidArgument, and any value outside the enum, fall through to the InvalidArgument name after
// the switch.
const char* error_name(AutomationError::Kind kind) {
  switch (kind) {
    case AutomationError::Kind::NotHandled:
      return automation_names::kErrorNotHandled;
    case AutomationError::Kind::Failed:
      return automation_names::kErrorFailed;
    case AutomationError::Kind::NotFound:
      return automation_names::kErrorNotFound;
    case AutomationError::Kind::InvalidArgument:
      break;
  }
  return automation_names::kErrorInvalidArgument;
}

// The window's working directory is not the caller's, so only an absolute
// path names the file the caller means.
std::expected<void, AutomationError> check_absolute_path(const QString& path) {
  using Kind = AutomationError::Kind;
  if (path.isEmpty())
    return std::unexpected(AutomationError{Kind::InvalidArgument, "path is empty"});
  // size() counts UTF-16 units, and each unit takes at least one UTF-8 byte, so an overlong path
  // fails there before being encoded.
  if (static_cast<std::size_t>(path.size()) > kMaxPathBytes ||
      static_cast<std::size_t>(path.toUtf8().size()) > kMaxPathBytes) {
    return std::unexpected(AutomationError{Kind::InvalidArgument, "path is too long"});
  }
  if (!path.startsWith(QLatin1Char('/'))) {
    return std::unexpected(AutomationError{Kind::InvalidArgument, "path must be absolute"});
  }
  return {};
}

std::expected<PickerKind, AutomationError> picker_kind(const QString& picker) {
  // Only the exact lowercase words are accepted.
  if (picker == QLatin1String("open")) return PickerKind::kOpen;
  if (picker == QLatin1String("save")) return PickerKind::kSave;
  if (picker == QLatin1String("any")) return PickerKind::kAny;
  return std::unexpected(
      AutomationError{AutomationError::Kind::InvalidArgument, "picker must be open, save or any"});
}

}  // namespace

// The root is fetched from the host on every request, so a replaced root is seen. After a request,
// the host cycles but defers rendering until the reply has gone out.
AutomationService::AutomationService(Host& host, std::shared_ptr<ScriptedPicks> picks)
    : host_(host),
      automation_(
          [&host]() -> toolkit::Widget& { return host.root(); },
          // The answer reads the tree: the new page's widgets are
          // built right after it goes out.
          [&host] { host.run_cycle(toolkit::UpdateReason::Input, Host::Render::kAfterAnswer); }),
      picks_(std::move(picks)) {}

AutomationService::~AutomationService() {
  // An empty name means start did not finish, and start has already undone whatever it registered.
  if (service_name_.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(service_name_);
  bus.unregisterObject(QString::fromLatin1(automation_names::kObjectPath));
}

std::unique_ptr<AutomationService> AutomationService::start(Host& host,
                                                            const std::string& application_id,
                                                            std::shared_ptr<ScriptedPicks> picks) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a bus connection or an application id, no service is created and the window runs
  // without automation.
  if (!bus.isConnected() || application_id.empty()) return nullptr;
  auto service = std::make_unique<AutomationService>(host, std::move(picks));
  const QString path = QString::fromLatin1(automation_names::kObjectPath);
  // ExportAllSlots turns every public slot (Resources, Press, Set, ...) into a bus method, and
  // ExportAllSignals exports Changed.
  if (!bus.registerObject(path, service.get(),
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)) {
    return nullptr;
  }
  const QString name = QString::fromStdString(application_id);
  if (!bus.registerService(name)) {
    bus.unregisterObject(path);
    return nullptr;
  }
  // The name is stored only after both registrations succeed, so the destructor releases only what
  // was really held.
  service->service_name_ = name;
  return service;
}

// The session bus normally admits only its own user; a bus opened wider
// must still not let another user drive the window. Asking the bus for the
// caller's user is a round trip of its own, longer than most requests, so
// each connection is asked about once: the bus never gives a connection's
// unique name to another one.
bool AutomationService::caller_allowed() {
  // Direct C++ calls, not arriving through D-Bus, are allowed without a check.
  if (!calledFromDBus()) return true;
  const QString sender = message().service();
  if (allowed_senders_.contains(sender)) return true;
  QDBusConnectionInterface* bus = connection().interface();
  // Without a bus interface, the reply stays invalid and the caller is refused.
  const QDBusReply<uint> uid = bus ? bus->serviceUid(sender) : QDBusReply<uint>();
  if (uid.isValid() && uid.value() == static_cast<uint>(::geteuid())) {
    // Scripts that each start a client leave names behind; the set stays small.
    if (allowed_senders_.size() >= kRememberedSenders) allowed_senders_.clear();
    allowed_senders_.insert(sender);
    return true;
  }
  // The refusal goes out as the AccessDenied error, and the slot's own return value only fills its
  // signature.
  sendErrorReply(QString::fromLatin1(automation_names::kErrorAccessDenied),
                 QStringLiteral("not allowed"));
  return false;
}

bool AutomationService::arguments_fit(std::initializer_list<const QString*> arguments) {
  for (const QString* argument : arguments) {
    // Each UTF-16 unit needs at most three bytes in UTF-8.
    if (static_cast<std::size_t>(argument->size()) * 3 <= kMaxArgumentBytes) continue;
    if (static_cast<std::size_t>(argument->toUtf8().size()) <= kMaxArgumentBytes) continue;
    // The first argument that is too long sends the error reply and stops the check.
    reply_error({AutomationError::Kind::InvalidArgument, "argument is too long"});
    return false;
  }
  return true;
}

void AutomationService::reply_error(const AutomationError& error) {
  sendErrorReply(QString::fromLatin1(error_name(error.kind)), QString::fromStdString(error.text));
}

QString AutomationService::Resources() {
  if (!caller_allowed()) return {};
  const auto json = guarded([this] { return automation_.resources_json(); });
  if (!json) reply_error(json.error());
  // On failure, the error reply has already been sent, and the empty string only satisfies the
  // return type.
  return json ? QString::fromStdString(*json) : QString();
}

QString AutomationService::InvokeResourceOperation(int kind, const QString& operation_type,
                                                   const QString& payload) {
  if (!caller_allowed() || !arguments_fit({&operation_type, &payload})) return {};
  const auto result = guarded([&] {
    return automation_.invoke(kind, operation_type.toStdString(), payload.toStdString());
  });
  if (!result) {
    reply_error(result.error());
    return {};
  }
  // The summary is taken after invoke's update cycle, so it reflects the operation's outcome even
  // though the widgets are rebuilt only after the answer.
  return QString::fromStdString(summary_json(summarize(host_.root())));
}

QString AutomationService::Press(const QString& control_id, int occurrence) {
  if (!caller_allowed() || !arguments_fit({&control_id})) return {};
  if (auto result =
          guarded([&] { return automation_.press(control_id.toStdString(), occurrence); });
      !result) {
    reply_error(result.error());
    return {};
  }
  return QString::fromStdString(summary_json(summarize(host_.root())));
}

void AutomationService::announce_change(const PageSummary& summary) {
  const NoticeSummary none;
  // Without a notice, the empty default supplies empty title and detail, and its success flag.
  const NoticeSummary& notice = summary.notice ? *summary.notice : none;
  emit Changed(QString::fromStdString(summary.page_title), QString::fromStdString(notice.title),
               QString::fromStdString(notice.detail), notice.success);
}

void AutomationService::Select(const QString& control_id, int index) {
  if (!caller_allowed() || !arguments_fit({&control_id})) return;
  if (auto result = guarded([&] { return automation_.select(control_id.toStdString(), index); });
      !result)
    reply_error(result.error());
}

void AutomationService::Set(const QString& control_id, const QString& value) {
  if (!caller_allowed() || !arguments_fit({&control_id, &value})) return;
  if (auto result =
          guarded([&] { return automation_.set(control_id.toStdString(), value.toStdString()); });
      !result) {
    reply_error(result.error());
  }
}

// Same as AnswerPicker with the picker "any".
void AutomationService::ScriptPicker(const QString& kind, const QString& path) {
  AnswerPicker(QStringLiteral("any"), kind, path);
}

void AutomationService::AnswerPicker(const QString& picker, const QString& kind,
                                     const QString& path) {
  if (!caller_allowed() || !arguments_fit({&picker, &kind, &path})) return;
  // The text path goes on as its UTF-8 bytes, the form AnswerPickerBytes receives directly.
  answer_picker(picker, kind, path.toUtf8());
}

void AutomationService::AnswerPickerBytes(const QString& picker, const QString& kind,
                                          const QByteArray& path) {
  if (!caller_allowed() || !arguments_fit({&picker, &kind})) return;
  answer_picker(picker, kind, path);
}

void AutomationService::answer_picker(const QString& picker, const QString& kind,
                                      const QByteArray& path) {
  // Checks run in order (picker word, a queue to push to, then kind and path through
  // scripted_answer), and the first failure answers and stops.
  const auto which = picker_kind(picker);
  if (!which) {
    reply_error(which.error());
    return;
  }
  if (!picks_) {
    reply_error({AutomationError::Kind::Failed, "the file picker cannot be scripted here"});
    return;
  }
  auto answer = scripted_answer(kind.toStdString(), std::string_view(path.data(), path.size()));
  if (!answer) {
    reply_error(answer.error());
    return;
  }
  // Queues the answer for that picker kind in the ScriptedPicks shared with the code that opens
  // pickers.
  picks_->push(*which, std::move(*answer));
}

QString AutomationService::Show() {
  if (!caller_allowed()) return {};
  const auto page = guarded([this] { return automation_.show(); });
  if (!page) reply_error(page.error());
  return page ? QString::fromStdString(*page) : QString();
}

QString AutomationService::Summary() {
  if (!caller_allowed()) return {};
  // Reads the current tree's summary without running an update cycle.
  return QString::fromStdString(summary_json(summarize(host_.root())));
}

void AutomationService::Screenshot(const QString& path) {
  if (!caller_allowed()) return;
  // The path is checked before anything is written.
  if (auto checked = check_absolute_path(path); !checked) {
    reply_error(checked.error());
    return;
  }
  // Saves the host's frame, the whole window.
  if (!save_window(host_.frame(), path)) {
    reply_error(
        {AutomationError::Kind::Failed, "could not write the screenshot to " + path.toStdString()});
  }
}

}  // namespace toolkit_qt::detail
