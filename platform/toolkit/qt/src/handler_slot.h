#pragma once

#include <QObject>
#include <functional>
#include <string>

namespace toolkit_qt::detail {

// Holds what a control does when used, as a child of the control, so that a
// control kept for a newer tree acts for that tree: the handlers carry the
// messages of the tree they came from.
class HandlerSlot : public QObject {
  Q_OBJECT

 public:
  explicit HandlerSlot(QObject* control);

  // The slot of a control, or null when it has none.
  static HandlerSlot* of(QObject* control);

  std::function<void()> press;
  std::function<void(const std::string&)> choose;
  // A button of a drag group: what dropping another of the group on it does.
  std::function<void(const std::string&)> drop;
};

}  // namespace toolkit_qt::detail
