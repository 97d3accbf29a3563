/*
 * Refreshes an already built Qt widget from a newer toolkit widget instead of rebuilding it.
 * update_in_place looks at the exact toolkit type of the fresh widget. For text, buttons, progress
 * bars and gaps it writes the new content into the matching Qt widget. Any other type, or a built
 * widget of an unexpected Qt class, returns false so the caller rebuilds. rebind_handlers
 * separately copies the fresh widget's callbacks into the HandlerSlot of the kept control, so a
 * kept control runs the newest handlers.
 */
#include "leaf_update.h"

#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <typeinfo>

#include "handler_slot.h"
#include "render_internal.h"
#include "toolkit/controls.h"
#include "toolkit/display.h"
#include "toolkit/layout.h"
#include "toolkit/text_entry.h"
#include "widgets/text_label.h"

namespace toolkit_qt::detail {

namespace {

// Matches the exact dynamic type only, not subclasses: a type derived from Text gets null here and
// so falls through to a rebuild.
template <typename T>
T* as(toolkit::Widget& widget) {
  return typeid(widget) == typeid(T) ? static_cast<T*>(&widget) : nullptr;
}

bool update_text(QWidget& built, const toolkit::Text& text) {
  auto* label = dynamic_cast<TextLabel*>(&built);
  if (!label) return false;
  label->show_text(qt_text(text.text));
  return true;
}

bool update_button(QWidget& built, const toolkit::Button& source) {
  auto* button = qobject_cast<QPushButton*>(&built);
  if (!button) return false;
  button->setText(button_text(source.label));
  button->setObjectName(qt_text(source.id));
  // The accessible name falls back to the visible label when no separate accessible label is set.
  button->setAccessibleName(
      qt_text(source.accessible_label.empty() ? source.label : source.accessible_label));
  return true;
}

bool update_progress(QWidget& built, const toolkit::ProgressBar& source) {
  auto* bar = qobject_cast<QProgressBar*>(&built);
  if (!bar) return false;
  show_progress(*bar, source);
  return true;
}

}  // namespace

bool update_in_place(QWidget& built, toolkit::Widget& fresh) {
  if (auto* text = as<toolkit::Text>(fresh)) return update_text(built, *text);
  if (auto* button = as<toolkit::Button>(fresh)) return update_button(built, *button);
  if (auto* bar = as<toolkit::ProgressBar>(fresh)) return update_progress(built, *bar);
  if (auto* gap = as<toolkit::Gap>(fresh)) {
    // A negative gap height is clamped to zero.
    built.setFixedHeight(std::max(0, gap->height));
    return true;
  }
  return false;
}

void rebind_handlers(QWidget& built, toolkit::Widget& fresh) {
  if (auto* button = as<toolkit::Button>(fresh)) {
    // A built control with no HandlerSlot keeps whatever handlers it had; nothing is reported.
    if (HandlerSlot* handlers = HandlerSlot::of(&built)) {
      handlers->press = button->handler;
      handlers->drop = button->on_drop;
    }
  } else if (auto* dropdown = as<toolkit::Dropdown>(fresh)) {
    if (HandlerSlot* handlers = HandlerSlot::of(&built)) handlers->choose = dropdown->on_change;
  } else if (auto* entry = as<toolkit::TextEntry>(fresh)) {
    if (HandlerSlot* handlers = HandlerSlot::of(&built)) handlers->press = entry->on_submit;
  } else if (auto* input = as<toolkit::TextInput>(fresh)) {
    if (HandlerSlot* handlers = HandlerSlot::of(&built)) handlers->choose = input->on_commit;
  }
}

}  // namespace toolkit_qt::detail
