#include "picker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMimeDatabase>

namespace toolkit_qt::detail {

namespace {

using toolkit::portal::PickRequest;
using toolkit::portal::PickResult;

QFileDialog* make_dialog(const PickRequest& request, QWidget* parent) {
  auto* dialog = new QFileDialog(parent, QString::fromStdString(request.title));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  if (request.mode == PickRequest::Mode::Save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(QString::fromStdString(request.suggested_name));
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  if (!request.accept_label.empty()) {
    dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(request.accept_label));
  }
  const QStringList filters = name_filters(request);
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  return dialog;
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

void DialogPicker::pick(PickRequest request, toolkit::Sender<PickResult> reply) {
  if (auto answer = scripted_ ? scripted_->take() : std::nullopt) {
    // Queued like the dialog, so the answer never arrives inside the update
    // that asked for it.
    QMetaObject::invokeMethod(
        qApp, [answer = std::move(*answer), reply = std::move(reply)] { reply.send(answer); },
        Qt::QueuedConnection);
    return;
  }
  QPointer<QWidget> parent = parent_;
  // Queued, so that the dialog never opens inside the root's update.
  QMetaObject::invokeMethod(
      qApp,
      [request = std::move(request), reply = std::move(reply), parent] {
        QFileDialog* dialog = make_dialog(request, parent.data());
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, reply](int result) {
          const QStringList chosen = dialog->selectedFiles();
          if (result == QDialog::Accepted && !chosen.isEmpty()) {
            reply.send(toolkit::portal::Chosen{QFile::encodeName(chosen.front()).toStdString()});
          } else {
            reply.send(toolkit::portal::Cancelled{});
          }
        });
        dialog->open();
      },
      Qt::QueuedConnection);
}

}  // namespace toolkit_qt::detail
