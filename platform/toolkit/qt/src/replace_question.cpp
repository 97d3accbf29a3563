/*
 * Shows a window-modal warning asking to replace an existing file, without blocking, and reports
 * the choice through a callback when the box finishes.
 */
#include "replace_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace toolkit_qt::detail {

QMessageBox* ask_to_replace(QWidget* parent, const QString& title, const QString& name,
                            std::function<void(bool replace)> answered) {
  auto* question =
      new QMessageBox(QMessageBox::Warning, title, QStringLiteral("%1 already exists.").arg(name),
                      QMessageBox::NoButton, parent);
  question->setInformativeText(QStringLiteral("Do you want to replace it?"));
  // The box deletes itself once closed.
  question->setAttribute(Qt::WA_DeleteOnClose);
  question->setWindowModality(Qt::WindowModal);
  QPushButton* replace = question->addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
  replace->setObjectName(QStringLiteral("replace"));
  QPushButton* cancel = question->addButton(QMessageBox::Cancel);
  cancel->setObjectName(QStringLiteral("cancel"));
  // Cancel is both default and escape button, so Enter or Escape declines.
  question->setDefaultButton(cancel);
  question->setEscapeButton(cancel);
  QObject::connect(question, &QMessageBox::finished, question,
                   [question, replace, answered = std::move(answered)](int) {
                     // True only when Replace was clicked; any other ending gives false.
                     answered(question->clickedButton() == replace);
                   });
  // open shows the box and returns at once, unlike exec.
  question->open();
  return question;
}

}  // namespace toolkit_qt::detail
