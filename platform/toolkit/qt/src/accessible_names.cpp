#include "accessible_names.h"

#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSet>

namespace toolkit_qt::detail {

namespace {

QWidget* enclosing_card(QWidget* widget, QWidget* content) {
  for (QWidget* up = widget->parentWidget(); up && up != content; up = up->parentWidget()) {
    if (up->property("vantryRole").toString() == QLatin1String("card")) return up;
  }
  return nullptr;
}

// A card's title is its first heading, whether the card was made with a
// title or starts its content with one.
QString card_title(QWidget* card) {
  for (QLabel* label : card->findChildren<QLabel*>()) {
    if (label->property("vantryText").toString() != QLatin1String("heading")) continue;
    const QString name = label->accessibleName();
    return name.isEmpty() ? label->text() : name;
  }
  return {};
}

// The label a button shows, without the '&' doubling that keeps it from
// becoming a shortcut.
QString shown_label(const QPushButton* button) {
  return QString(button->text()).replace(QLatin1String("&&"), QLatin1String("&"));
}

// Gives a shared button inside a card the card's title beside its label.
void name_in_card(QPushButton* button, QWidget* content) {
  const QString label = shown_label(button);
  if (button->accessibleName() != label) return;
  QWidget* card = enclosing_card(button, content);
  const QString title = card ? card_title(card) : QString();
  if (!title.isEmpty() && title != label) button->setAccessibleName(label + ", " + title);
}

bool is_segment(const QPushButton* button) {
  return button->property("vantryRole").toString() == QLatin1String("segment");
}

}  // namespace

void name_shared_buttons(QWidget* content) {
  if (!content) return;
  QList<QPushButton*> buttons;
  QMap<QString, int> uses;
  for (QPushButton* button : content->findChildren<QPushButton*>()) {
    if (is_segment(button)) continue;
    buttons.append(button);
    ++uses[shown_label(button)];
  }
  for (QPushButton* button : buttons) {
    if (uses.value(shown_label(button)) >= 2) name_in_card(button, content);
  }
}

void name_row_buttons(QWidget* row, QWidget* other, QWidget* content) {
  if (!row || !other || !content) return;
  QSet<QString> labels;
  for (QPushButton* button : other->findChildren<QPushButton*>()) {
    if (!is_segment(button)) labels.insert(shown_label(button));
  }
  for (QPushButton* button : row->findChildren<QPushButton*>()) {
    if (!is_segment(button) && labels.contains(shown_label(button))) name_in_card(button, content);
  }
}

}  // namespace toolkit_qt::detail
