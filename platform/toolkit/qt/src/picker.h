#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "scripted_picks.h"
#include "toolkit/portal.h"

namespace toolkit_qt::detail {

// Shows Qt's file dialog (PickerDialog) for a pick request. The dialog
// opens on the interface thread, window-modal and without blocking the
// event loop; its answer goes through the request's sender exactly once. A
// scripted answer for the request's kind is taken instead, later, through
// the event loop: a name to save under goes through the same question as a
// typed one when a file is there (the dialog then opens with that name). A
// scripted answer that arrives while a dialog of its kind is open answers
// that dialog.
class DialogPicker : public toolkit::portal::PickerService {
 public:
  explicit DialogPicker(QWidget* parent, std::shared_ptr<ScriptedPicks> scripted = nullptr);
  void pick(toolkit::portal::PickRequest request,
            toolkit::Sender<toolkit::portal::PickResult> reply) override;

 private:
  QPointer<QWidget> parent_;
  std::shared_ptr<ScriptedPicks> scripted_;
};

// Returns the dialog's name filters for a request, e.g.
// "Documents and images (*.pdf *.png)" and "All files (*)".
QStringList name_filters(const toolkit::portal::PickRequest& request);

}  // namespace toolkit_qt::detail
