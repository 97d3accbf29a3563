#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace toolkit_qt::detail {

// Makes Enter and keypad Enter press the focused button, switch or segment,
// as Space does; in a text or number field or a closed dropdown, they press
// the page's submit button ("{app}.{page}.submit") when it has one, as in a
// form. Lives as long as `parent`.
class EnterPresses : public QObject {
 public:
  explicit EnterPresses(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Keeps Escape from reaching the window's shortcuts while a popup (an open
// dropdown list) is shown: the key closes the list only and the page stays.
// The shortcut would see the key before the list does. Lives as long as
// `parent`.
class PopupEscape : public QObject {
 public:
  explicit PopupEscape(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Returns true when the control id names `role`: "{app}.{role}" or
// "{app}.{page}.{role}".
bool plays_role(const QString& id, const QString& role);
// Presses the first shown, enabled button in `content` whose control id
// plays `role`. Returns false when the page has none.
bool press_by_role(QWidget* content, const QString& role);

// Gives the window the keys every desktop user expects. Each presses the
// page's own control for it, else asks the program's command handler
// (toolkit/commands.h): Escape withdraws an open question or goes back,
// Alt+Left goes back, F5 and Ctrl+R refresh, Ctrl+P opens printing,
// Alt+Up and Alt+Down move the page under review earlier and later, Delete
// removes it; Ctrl+Q closes the window.
void install_shortcuts(QWidget& window, std::function<QWidget*()> content);

}  // namespace toolkit_qt::detail
