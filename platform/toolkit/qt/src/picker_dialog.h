#pragma once

#include <QFileDialog>
#include <QPointer>
#include <filesystem>
#include <string>

#include "toolkit/portal.h"

class QMessageBox;

namespace toolkit_qt::detail {

// Qt's file dialog for one pick request, answering through the request's
// sender exactly once (closing it without a choice is "cancelled"). A save
// dialog adds the request's extension to a name that has none before it
// checks for an existing file, and asks before replacing anything there,
// whatever it is (a read-only file too), so the answer is always a name the
// user confirmed. Deletes itself when closed.
class PickerDialog : public QFileDialog {
  Q_OBJECT

 public:
  PickerDialog(const toolkit::portal::PickRequest& request,
               toolkit::Sender<toolkit::portal::PickResult> reply, QWidget* parent);

  toolkit::portal::PickRequest::Mode mode() const { return mode_; }
  // Whether the replace question is open.
  bool asking() const { return !question_.isNull(); }

  // Takes a scripted answer as if the user had given it here: a name to
  // save under meets the same question about an existing file.
  void answer(toolkit::portal::PickResult result);
  // Answers with `path` once no file is there or the user agreed to replace it.
  void confirm(const std::filesystem::path& path);

  void accept() override;

 private:
  void finish(toolkit::portal::PickResult result);

  toolkit::portal::PickRequest::Mode mode_;
  std::string extension_;
  toolkit::Sender<toolkit::portal::PickResult> reply_;
  bool answered_ = false;
  QPointer<QMessageBox> question_;
};

// Whether anything at all is at `path` (a dangling link included).
bool something_at(const std::filesystem::path& path);

}  // namespace toolkit_qt::detail
