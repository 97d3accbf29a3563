#include "picker.h"

#include <QApplication>
#include <QMimeDatabase>

#include "picker_dialog.h"

namespace toolkit_qt::detail {

namespace {

using toolkit::portal::PickRequest;
using toolkit::portal::PickResult;

PickerDialog* open_dialog(const PickRequest& request, toolkit::Sender<PickResult> reply,
                          QWidget* parent) {
  auto* dialog = new PickerDialog(request, std::move(reply), parent);
  dialog->open();
  return dialog;
}

// A scripted name to save under that would replace a file opens the dialog
// with that name and asks there, as a typed name would.
void deliver(const PickRequest& request, toolkit::Sender<PickResult> reply, PickResult answer,
             QWidget* parent) {
  const auto* chosen = std::get_if<toolkit::portal::Chosen>(&answer);
  if (!chosen || request.mode != PickRequest::Mode::Save) {
    reply.send(std::move(answer));
    return;
  }
  const auto path =
      toolkit::portal::with_added_extension(chosen->path, request.extension_when_none);
  if (!something_at(path)) {
    reply.send(toolkit::portal::Chosen{path});
    return;
  }
  open_dialog(request, std::move(reply), parent)->answer(std::move(answer));
}

// Gives a waiting scripted answer to an open dialog of its kind.
void answer_open_dialogs(ScriptedPicks& scripted) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<PickerDialog*>(widget);
    if (!dialog || !dialog->isVisible() || dialog->asking()) continue;
    if (auto answer = scripted.take(dialog->mode())) {
      dialog->answer(std::move(*answer));
      return;
    }
  }
}

}  // namespace

QStringList name_filters(const PickRequest& request) {
  QMimeDatabase mime_types;
  QStringList filters;
  for (const auto& filter : request.filters) {
    QStringList patterns;
    for (const auto& name : filter.mime_types) {
      const QMimeType type = mime_types.mimeTypeForName(QString::fromStdString(name));
      if (type.isValid()) patterns += type.globPatterns();
    }
    patterns.removeDuplicates();
    if (patterns.isEmpty()) continue;
    filters << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.name),
                                             patterns.join(' '));
  }
  if (request.include_all_files || filters.isEmpty()) filters << QStringLiteral("All files (*)");
  return filters;
}

DialogPicker::DialogPicker(QWidget* parent, std::shared_ptr<ScriptedPicks> scripted)
    : parent_(parent), scripted_(std::move(scripted)) {
  if (!scripted_) return;
  scripted_->set_listener([weak = std::weak_ptr<ScriptedPicks>(scripted_)] {
    // Automation calls arrive on the interface thread, but the dialogs are
    // looked at only once the call that gave the answer has returned.
    QMetaObject::invokeMethod(
        qApp,
        [weak] {
          if (auto scripted = weak.lock()) answer_open_dialogs(*scripted);
        },
        Qt::QueuedConnection);
  });
}

void DialogPicker::pick(PickRequest request, toolkit::Sender<PickResult> reply) {
  QPointer<QWidget> parent = parent_;
  if (auto answer = scripted_ ? scripted_->take(request.mode) : std::nullopt) {
    // Queued like the dialog, so the answer never arrives inside the update
    // that asked for it.
    QMetaObject::invokeMethod(
        qApp,
        [request = std::move(request), reply = std::move(reply), answer = std::move(*answer),
         parent]() mutable {
          deliver(request, std::move(reply), std::move(answer), parent.data());
        },
        Qt::QueuedConnection);
    return;
  }
  // Queued, so that the dialog never opens inside the root's update.
  QMetaObject::invokeMethod(
      qApp,
      [request = std::move(request), reply = std::move(reply), parent]() mutable {
        open_dialog(request, std::move(reply), parent.data());
      },
      Qt::QueuedConnection);
}

}  // namespace toolkit_qt::detail
