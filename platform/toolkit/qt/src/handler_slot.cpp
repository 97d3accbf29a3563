/*
 * Gives a control one direct child, known by a fixed object name, that holds the handlers the
 * control runs when used.
 */
#include "handler_slot.h"

namespace toolkit_qt::detail {

namespace {
const QString kSlotName = QStringLiteral("vantryHandlers");
}  // namespace

HandlerSlot::HandlerSlot(QObject* control) : QObject(control) { setObjectName(kSlotName); }

HandlerSlot* HandlerSlot::of(QObject* control) {
  return control->findChild<HandlerSlot*>(kSlotName, Qt::FindDirectChildrenOnly);
}

}  // namespace toolkit_qt::detail
