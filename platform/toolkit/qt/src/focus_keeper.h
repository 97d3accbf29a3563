#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <string>

class QWidget;

namespace toolkit_qt {
class Host;
}

namespace toolkit_qt::detail {

// Keeps keyboard focus where a keyboard user expects it across rebuilds: a
// rebuild of the same page keeps the focused control, a new page focuses its
// first control, and returning to a page focuses the control that led away
// from it.
class FocusKeeper : public QObject {
 public:
  explicit FocusKeeper(Host& host);

  // Returns the first control of `content` that takes focus from the Tab key.
  static QWidget* first_control(QWidget* content);

 private:
  // A control found again in a rebuilt page: its id and which of the
  // controls with that id it is, else its place among all controls.
  struct Mark {
    QString name;
    int occurrence = 0;
    int index = 0;
  };

  void note(QWidget* now);
  void after_render();
  void apply(std::optional<Mark> target, unsigned generation);
  static std::optional<Mark> mark_of(QWidget* content, QWidget* control);
  static QWidget* find(QWidget* content, const Mark& mark);

  Host& host_;
  bool rendering_ = false;
  unsigned generation_ = 0;
  std::string shown_key_;
  std::optional<Mark> current_;
  std::map<std::string, Mark> left_from_;
};

}  // namespace toolkit_qt::detail
