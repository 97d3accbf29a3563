#include "widgets/text_label.h"

#include <QEvent>

namespace toolkit_qt::detail {

TextLabel::TextLabel(const QString& text) : QLabel(text) {
  // Names from printers and files must never be read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

int TextLabel::heightForWidth(int width) const {
  for (const Remembered& entry : remembered_) {
    if (entry.width == width) return entry.height;
  }
  const int height = QLabel::heightForWidth(width);
  remembered_[next_] = {width, height};
  next_ = (next_ + 1) % kRemembered;
  return height;
}

void TextLabel::show_text(const QString& text) {
  if (text == this->text()) return;
  remembered_.fill({});
  setText(text);
}

void TextLabel::changeEvent(QEvent* event) {
  // A new text comes through show_text, which forgets the heights itself.
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
      remembered_.fill({});
      break;
    default:
      break;
  }
  QLabel::changeEvent(event);
}

}  // namespace toolkit_qt::detail
