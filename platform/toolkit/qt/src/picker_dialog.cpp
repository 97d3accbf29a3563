/*
 * Runs one non-native Qt file dialog per pick request and sends its single result through the
 * request's sender. The answered_ flag is shared by the finished handler, finish and confirm, so
 * whichever runs first sends the only reply. In save mode, accept hands the typed name, with the
 * extension added, to confirm. confirm checks the path and asks before replacing, and only then
 * does finish send the path and close the dialog. answer feeds a scripted result down the same
 * path.
 */
#include "picker_dialog.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "picker.h"
#include "replace_question.h"

namespace toolkit_qt::detail {

using toolkit::portal::PickRequest;
using toolkit::portal::PickResult;

bool something_at(const std::filesystem::path& path) {
  struct stat info {};
  // lstat checks the link itself rather than its target.
  return ::lstat(path.c_str(), &info) == 0;
}

PickerDialog::PickerDialog(const PickRequest& request, toolkit::Sender<PickResult> reply,
                           QWidget* parent)
    : QFileDialog(parent, QString::fromStdString(request.title)),
      mode_(request.mode),
      extension_(request.extension_when_none),
      reply_(std::move(reply)) {
  setOption(QFileDialog::DontUseNativeDialog);
  setAttribute(Qt::WA_DeleteOnClose);
  // Without a parent there is no window to block, so the dialog blocks the whole application
  // instead.
  setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  if (mode_ == PickRequest::Mode::Save) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    selectFile(QFile::decodeName(QByteArray::fromStdString(request.suggested_name)));
  } else {
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
  }
  if (!request.accept_label.empty())
    setLabelText(QFileDialog::Accept, QString::fromStdString(request.accept_label));
  const QStringList filters = name_filters(request);
  if (!filters.isEmpty()) setNameFilters(filters);
  // Runs on every close but does nothing once finish has replied. In save mode it always sends
  // Cancelled, because a confirmed save goes through finish, which sets answered_ first.
  connect(this, &QDialog::finished, this, [this](int result) {
    if (answered_) return;
    answered_ = true;
    const QStringList chosen = selectedFiles();
    if (result == QDialog::Accepted && mode_ == PickRequest::Mode::Open && !chosen.isEmpty()) {
      reply_.send(toolkit::portal::Chosen{QFile::encodeName(chosen.front()).toStdString()});
    } else {
      reply_.send(toolkit::portal::Cancelled{});
    }
  });
}

void PickerDialog::accept() {
  if (mode_ != PickRequest::Mode::Save) {
    QFileDialog::accept();
    return;
  }
  const QStringList chosen = selectedFiles();
  // With nothing selected, accepting does nothing and the dialog stays open.
  if (chosen.isEmpty()) return;
  // Qt's own handling moves into a chosen folder; its question about an
  // existing file would be about the name before the extension is added.
  if (QFileInfo(chosen.front()).isDir()) {
    QFileDialog::accept();
    return;
  }
  confirm(toolkit::portal::with_added_extension(QFile::encodeName(chosen.front()).toStdString(),
                                                extension_));
}

void PickerDialog::confirm(const std::filesystem::path& path) {
  // Ignored after a reply or while a replace question is open, so repeated accepts never stack
  // questions.
  if (answered_ || question_) return;
  if (!something_at(path)) {
    finish(toolkit::portal::Chosen{path});
    return;
  }
  const QString name = QFile::decodeName(QByteArray::fromStdString(path.filename().string()));
  // The question shows the dialog's title and only the file name. Refusing leaves the dialog open
  // for another name.
  question_ = ask_to_replace(this, windowTitle(), name, [this, path](bool replace) {
    // The question deletes itself later; asking again must not wait for that.
    question_ = nullptr;
    if (replace) finish(toolkit::portal::Chosen{path});
  });
}

void PickerDialog::answer(PickResult result) {
  if (auto* chosen = std::get_if<toolkit::portal::Chosen>(&result)) {
    // In open mode a scripted path is sent as given, without checking that anything is there.
    if (mode_ == PickRequest::Mode::Open) {
      finish(std::move(result));
      return;
    }
    const auto path = toolkit::portal::with_added_extension(chosen->path, extension_);
    // Shows the completed name in the dialog, so a replace question refers to what the user sees.
    selectFile(QFile::decodeName(QByteArray::fromStdString(path.string())));
    confirm(path);
    return;
  }
  finish(std::move(result));
}

void PickerDialog::finish(PickResult result) {
  if (answered_) return;
  answered_ = true;
  const bool chosen = std::holds_alternative<toolkit::portal::Chosen>(result);
  reply_.send(std::move(result));
  // done closes the dialog; the finished handler it triggers sees answered_ and sends nothing
  // more.
  done(chosen ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace toolkit_qt::detail
