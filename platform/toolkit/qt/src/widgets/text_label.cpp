#include "widgets/text_label.h"

#include <QEvent>

namespace toolkit_qt::detail {

namespace {

// Runs longer than this without a break are given invisible break chances.
constexpr int kLongestRun = 16;

bool breaks_after(QChar c) {
  return c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
         c == QLatin1Char('/') || c == QLatin1Char('@');
}

}  // namespace

QString breakable(const QString& text) {
  // Line breaking only happens at spaces; a printer or file name is often one
  // long word, and a label that cannot break would widen the whole page.
  // Only such long words are touched.
  QString out;
  out.reserve(text.size() + text.size() / kLongestRun + 1);
  qsizetype word_start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !text.at(i).isSpace()) continue;
    const QStringView word = QStringView(text).mid(word_start, i - word_start);
    int run = 0;
    for (qsizetype k = 0; k < word.size(); ++k) {
      const QChar c = word.at(k);
      out.append(c);
      ++run;
      const bool inside = k + 1 < word.size() && word.size() > kLongestRun;
      if (inside && !c.isHighSurrogate() && (run >= kLongestRun || breaks_after(c))) {
        out.append(QChar(0x200B));
        run = 0;
      }
    }
    if (i < text.size()) out.append(text.at(i));
    word_start = i + 1;
  }
  return out;
}

TextLabel::TextLabel(const QString& text) {
  // Names from printers and files must never be read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  show_text(text);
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
  const QString shown = breakable(text);
  if (shown == this->text()) return;
  remembered_.fill({});
  setText(shown);
  // A screen reader reads the text without the break chances put into it.
  if (shown != text) {
    setAccessibleName(text);
    named_ = true;
  } else if (named_) {
    setAccessibleName(QString());
    named_ = false;
  }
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
