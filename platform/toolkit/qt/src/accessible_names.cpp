#include "accessible_names.h"

#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QPushButton>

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

}  // namespace

void name_shared_buttons(QWidget* content) {
  if (!content) return;
  QList<QPushButton*> buttons;
  QMap<QString, int> uses;
  for (QPushButton* button : content->findChildren<QPushButton*>()) {
    if (button->property("vantryRole").toString() == QLatin1String("segment")) continue;
    buttons.append(button);
    ++uses[shown_label(button)];
  }
  for (QPushButton* button : buttons) {
    const QString label = shown_label(button);
    if (uses.value(label) < 2 || button->accessibleName() != label) continue;
    QWidget* card = enclosing_card(button, content);
    const QString title = card ? card_title(card) : QString();
    if (!title.isEmpty() && title != label) button->setAccessibleName(label + ", " + title);
  }
}

}  // namespace toolkit_qt::detail
