#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "scripted_picks.h"
#include "toolkit/portal.h"

namespace toolkit_qt::detail {

// Shows Qt's own file dialog for a pick request. The dialog opens on the
// interface thread, window-modal and without blocking the event loop; its
// answer goes through the request's sender exactly once. A scripted answer,
// when one is queued, is taken instead and sent the same way, later.
class DialogPicker : public toolkit::portal::PickerService {
 public:
  explicit DialogPicker(QWidget* parent, std::shared_ptr<ScriptedPicks> scripted = nullptr)
      : parent_(parent), scripted_(std::move(scripted)) {}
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
