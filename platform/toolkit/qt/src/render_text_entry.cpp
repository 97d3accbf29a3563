/*
 * Builds a single-line text field tied to a shared state: the field shows the state's text, user
 * edits are written back, and a refresh hook redraws it only when the state's revision has moved.
 * Return calls the press handler of a HandlerSlot owned by the edit.
 */
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>

#include "handler_slot.h"
#include "render_internal.h"
#include "value_sync.h"

namespace toolkit_qt::detail {

QWidget* build_text_entry(const toolkit::TextEntry& source) {
  auto* edit = new QLineEdit;
  edit->setObjectName(qt_text(source.id));
  edit->setAccessibleName(qt_text(source.label));
  edit->setPlaceholderText(qt_text(source.placeholder));
  edit->setMinimumWidth(220);
  if (source.secret) {
    edit->setEchoMode(QLineEdit::Password);
    // Neither copied out nor offered back by the input method.
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  }
  auto state = source.state;
  // Signals are blocked while the text is set, and an unchanged text is not set again.
  auto show = [edit](const toolkit::EnteredText& value) {
    const QSignalBlocker quiet(edit);
    const QString text = QString::fromStdString(value.text());
    if (edit->text() != text) edit->setText(text);
  };
  if (state) show(state->get());
  QObject::connect(edit, &QLineEdit::textEdited, edit, [state, show](const QString& text) {
    // When the state refuses the edit, the field goes back to the state's text.
    if (state && !state->set(toolkit::EnteredText(text.toStdString()))) show(state->get());
  });
  if (state) {
    // seen is shared by the refresh lambda's copies and holds the last revision shown.
    auto seen = std::make_shared<std::uint64_t>(state->revision());
    on_refresh(edit, [state, seen, show] {
      const std::uint64_t revision = state->revision();
      if (revision == *seen) return;
      *seen = revision;
      show(state->get());
    });
  }
  auto* handlers = new HandlerSlot(edit);
  QObject::connect(edit, &QLineEdit::returnPressed, handlers, [handlers] {
    if (handlers->press) handlers->press();
  });
  return edit;
}

}  // namespace toolkit_qt::detail
