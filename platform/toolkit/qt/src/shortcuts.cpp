#include "shortcuts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <vector>

#include "toolkit/commands.h"

namespace toolkit_qt::detail {

namespace {

struct Command {
  std::vector<QKeySequence> keys;
  // The last part of the control id the keys press, the first role the page
  // has a control for; the program's own handler when it has none.
  std::vector<const char*> roles;
};

// Escape first withdraws a question open on the page ("Keep"), and only
// then goes back.
const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {{QKeySequence(Qt::Key_Escape)}, {"keep", "back"}},
      {{QKeySequence(Qt::ALT | Qt::Key_Left)}, {"back"}},
      {{QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}, {"refresh"}},
      {{QKeySequence(Qt::CTRL | Qt::Key_P)}, {"print"}},
      // Pages of a document move up and down the list, and go.
      {{QKeySequence(Qt::ALT | Qt::Key_Up)}, {"move-earlier"}},
      {{QKeySequence(Qt::ALT | Qt::Key_Down)}, {"move-later"}},
      {{QKeySequence(Qt::Key_Delete)}, {"delete-page"}},
  };
  return table;
}

void run(QWidget* content, const std::vector<const char*>& roles) {
  for (const char* role : roles) {
    if (press_by_role(content, QString::fromLatin1(role))) return;
  }
  for (const char* role : roles) {
    if (toolkit::run_command(role)) return;
  }
}

bool is_enter(const QKeyEvent& key) {
  const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         modifiers == Qt::NoModifier && !key.isAutoRepeat();
}

}  // namespace

EnterPresses::EnterPresses(QObject* parent) : QObject(parent) {
  // Keys go to the focused widget; only the application sees them all.
  if (qApp) qApp->installEventFilter(this);
}

// A field that takes typing or a choice; Enter there is meant for the
// page, as in a form.
QWidget* field_of(QObject* watched) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->hasFocus()) return nullptr;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) return spin;
  if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
      qobject_cast<QComboBox*>(widget))
    return widget;
  return nullptr;
}

bool EnterPresses::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  if (!is_enter(*static_cast<QKeyEvent*>(event))) return false;
  if (QWidget* field = field_of(watched)) {
    // A number typed but not yet taken counts, as it would on leaving.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->interpretText();
    return press_by_role(field->window(), QStringLiteral("submit"));
  }
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->hasFocus() || !button->isEnabled()) return false;
  button->click();
  return true;
}

PopupEscape::PopupEscape(QObject* parent) : QObject(parent) {
  if (qApp) qApp->installEventFilter(this);
}

bool PopupEscape::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Accepting the override hands the key to the focused widget, the list,
  // as an ordinary key press instead of a shortcut.
  if (key->key() == Qt::Key_Escape && QApplication::activePopupWidget()) event->accept();
  return false;
}

bool plays_role(const QString& id, const QString& role) {
  // "app.role" or "app.page.role". Ids made from a name ("app.page.open.NAME")
  // are longer and never match, whatever the name is.
  const QStringList parts = id.split(QLatin1Char('.'));
  return parts.size() >= 1 && parts.size() <= 3 && parts.back() == role;
}

bool press_by_role(QWidget* content, const QString& role) {
  if (!content) return false;
  for (QPushButton* button : content->findChildren<QPushButton*>()) {
    if (!plays_role(button->objectName(), role)) continue;
    if (!button->isVisible() || !button->isEnabled()) continue;
    button->click();
    return true;
  }
  return false;
}

void install_shortcuts(QWidget& window, std::function<QWidget*()> content) {
  new PopupEscape(&window);
  for (const Command& command : commands()) {
    for (const QKeySequence& keys : command.keys) {
      auto* shortcut = new QShortcut(keys, &window);
      QObject::connect(shortcut, &QShortcut::activated, &window,
                       [content, roles = command.roles] { run(content(), roles); });
    }
  }
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
  QObject::connect(quit, &QShortcut::activated, &window, [&window] { window.close(); });
}

}  // namespace toolkit_qt::detail
